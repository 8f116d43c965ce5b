// The page's state while its program starts and runs, in one object: every module of the page
// reads and changes it here, and none keeps a copy. The start-up's own state lives on the page
// (arriving/startup.js), where the early script sees it too.
import { ids } from "kavlo-generated/form_controls.js";

const byId = (id) => document.getElementById(id);

export const elements = Object.freeze({
  form: byId(ids.frmKavloG),
  label: byId(ids.lblChord),
  // The chord in words, a live region over the caption, where browse mode and say-all find it.
  spoken: byId("chordSpoken"),
});

export const state = {
  program: null, // the compiled form, linked (program_link.js), once it runs
  controls: [], // the form's controls, by their places in its list (controls.js)
  tabControl: null,
  lists: new Map(), // each ComboBox by its element
  pages: [], // the tab control's pages, each with its canvas and shapes
  pageSize: { width: 0, height: 0 }, // each page's canvas covers all of the tab control
  formWidth: 0, // in CSS pixels, as the form placed itself
  fit: 1, // the form's scale to fit a narrow window
  // How deep the page is in the form's handlers; once the outermost returns, the pages out of
  // date are painted and the chord said on return is told, once each (kavlo.js).
  running: 0,
  outOfDate: new Set(),
  saidOnReturn: null,
  lineColour: null, // the page's text colour for the lines, as 0xRRGGBB, once read
  countsScreenPixels: false, // whether the browser counts each canvas's screen pixels itself
};
