// The page's elements that the form and its handlers reach. The few that the page needs before
// its program runs are found at once; the rest are taken over from the markup once it runs
// (takeMarkup): the lists and the tab control as widgets, the pages' canvases, and the form's
// controls by id, each with what the form's calls do to it. Each is made here alone, and only
// read elsewhere.
import { controlIds, ids } from "kavlo-generated/form_controls.js";
import { ComboBox } from "../widgets/combobox.js";
import { TabControl } from "../widgets/tabs.js";

const byId = (id) => document.getElementById(id);

export const elements = Object.freeze({
  form: byId(ids.frmKavloG),
  label: byId(ids.lblChord),
  // The chord in words, a live region over the caption, where browse mode and say-all find it.
  spoken: byId("chordSpoken"),
});

export let tabControl = null;
// The tab control's pages, each with its canvas.
export const pages = [];
// The form's controls by id: what the form may do to each (place it, give it a text, describe
// it to screen readers), and the list or the tab where it is one.
export const controls = new Map();
const lists = new Map(); // each list's ComboBox by its element

// Takes over the markup's elements. Each list's Click and the button's are handed to onClick
// with the lists' texts as they are then; onShown hears of a page brought to the front.
export function takeMarkup({ onClick, onShown }) {
  tabControl = new TabControl(byId(ids.SSTab1), onShown);
  const [rootElement, chordElement] = [byId(ids.cboRoot), byId(ids.cboChord)];
  const clicked = (name) => () => onClick(name, lists.get(rootElement).text, lists.get(chordElement).text);
  lists.set(rootElement, new ComboBox(rootElement, clicked(ids.cboRoot)));
  lists.set(chordElement, new ComboBox(chordElement, clicked(ids.cboChord)));
  byId(ids.cmdShow).addEventListener("click", clicked(ids.cmdShow));
  [0, 1].forEach((index) => {
    const element = tabControl.page(index);
    const canvas = element.querySelector("canvas");
    pages.push({ element, frame: element.querySelector(".frame"), canvas, context: canvas.getContext("2d"), shapes: element.querySelector(".shapes") });
  });
  for (const id of controlIds) {
    controls.set(id, controlFor(id));
  }
}

// A control of the markup, with what the form's calls do to it.
function controlFor(id) {
  const element = byId(id);
  if (element === null) {
    throw new Error(`the page has no control "${id}" that the form names`);
  }
  const list = lists.get(element);
  const tab = element.getAttribute("role") === "tab" ? [0, 1].find((index) => tabControl.tab(index) === element) : undefined;
  return {
    element,
    setText(text) {
      if (list !== undefined) {
        list.text = text;
      } else if (element === elements.form) {
        document.title = text;
      } else if (element instanceof HTMLInputElement) {
        element.value = text;
      } else {
        element.textContent = text;
      }
    },
    describe(text) {
      if (list !== undefined) {
        list.name = text;
      } else if (tab !== undefined) {
        tabControl.page(tab).setAttribute("aria-description", text);
      } else {
        element.setAttribute("aria-description", text);
      }
    },
    list,
  };
}
