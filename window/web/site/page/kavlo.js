// The page's side of the form frmKavloG: it starts the compiled form (createForm, with its
// program inside) over the controls of the page's markup, runs its handlers, and paints what it
// draws. The markup already shows C major as Load leaves it; this runs at the end of the page,
// has the program compiled off the main thread while the first frame is made, and starts it
// once that frame is out (arrival.js).
import createForm from "kavlo-generated/form.mjs";
import programText from "kavlo-generated/form.wasm";
import { ids } from "kavlo-generated/form_controls.js";
import { moveTo, states } from "../arriving/startup.js";
import { ComboBox } from "../widgets/combobox.js";
import { TabControl } from "../widgets/tabs.js";
import { arrive, broken } from "./arrival.js";
import { boundary } from "./boundary.js";
import { takeControls } from "./controls.js";
import { compiledProgram, linkProgram } from "./program_link.js";
import { replayEarlyInput } from "./replay.js";
import { fitToWindow, measureAll, paint, watchScreen } from "./screen_pixels.js";
import { elements, state } from "./state.js";

const byId = (id) => document.getElementById(id);

// Runs a handler of the form's; once the outermost returns, the pages whose shapes changed are
// painted and the chord in words is written, once each.
function run(handler) {
  state.running += 1;
  try {
    handler();
  } finally {
    state.running -= 1;
  }
  if (state.running === 0) {
    state.outOfDate.forEach(paint);
    state.outOfDate.clear();
    // A plain live region rather than a status, which browse mode reads as "status bar"
    // without its words; written only when the words change.
    if (state.saidOnReturn !== null && elements.spoken.textContent !== state.saidOnReturn) {
      elements.spoken.textContent = state.saidOnReturn;
    }
    state.saidOnReturn = null;
  }
}

// Once the form shows, the site is kept for visits without the network; not from a file, where
// browsers keep nothing.
function keepForOffline() {
  if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) {
    return;
  }
  const register = () => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch((error) => console.warn("Kavlo is not kept for offline use:", error));
  if (document.readyState === "complete") {
    register();
  } else {
    addEventListener("load", register, { once: true });
  }
}

// The lists, the tab control and the pages' canvases over the markup's elements, then the
// form's controls as the form counts them.
function takeMarkup() {
  const { program } = state;
  state.tabControl = new TabControl(byId(ids.SSTab1), () => {
    if (state.running === 0 && state.pages.length > 0) {
      measureAll();
    }
  });
  // A Click brings the lists' texts as they are then.
  const [rootElement, chordElement] = [byId(ids.cboRoot), byId(ids.cboChord)];
  const handle = (click) => () => run(() => click(state.lists.get(rootElement).text, state.lists.get(chordElement).text));
  state.lists.set(rootElement, new ComboBox(rootElement, handle(program.click.cboRoot)));
  state.lists.set(chordElement, new ComboBox(chordElement, handle(program.click.cboChord)));
  byId(ids.cmdShow).addEventListener("click", handle(program.click.cmdShow));
  // Each page's canvas has exactly as many pixels as the screen pixels it covers.
  [0, 1].forEach((index) => {
    const element = state.tabControl.page(index);
    const canvas = element.querySelector("canvas");
    const firstPicture = element.querySelector(".first-picture");
    state.pages.push({ element, frame: element.querySelector(".frame"), canvas, context: canvas.getContext("2d"), shapes: new Map(), width: 0, height: 0, stale: true, firstPicture });
  });
  takeControls();
}

// The program, from the base64 that the page's script carries, by the browser's own decoder
// where it has one; a text cut short or changed on the way is no base64 or no program.
function programBytes() {
  if (typeof Uint8Array.fromBase64 === "function") {
    return Uint8Array.fromBase64(programText);
  }
  const text = atob(programText);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) {
    bytes[i] = text.charCodeAt(i);
  }
  return bytes;
}

// Compiled off the page's main thread while the first frame is made, then started from the
// compiled module once that frame is out.
let compiling = null;
function compile() {
  try {
    compiling = WebAssembly.compile(programBytes());
  } catch (error) {
    compiling = Promise.reject(error);
  }
  compiling.catch(() => {});
}

function start() {
  compiling.then(startCompiledProgram, broken);
}

function startCompiledProgram(compiled) {
  let ready = false;
  const module = { boundary, ...compiledProgram(compiled), onRuntimeInitialized: () => (ready = true) };
  try {
    createForm(module).catch?.(() => {});
  } catch (error) {
    broken(error);
    return;
  }
  if (!ready) {
    broken("Kavlo's program did not start");
    return;
  }
  state.program = linkProgram(module);
  takeMarkup();

  // The form's Load, over the controls as the page's markup made them: both lists filled and
  // C major drawn, now in the screen's own pixels.
  try {
    run(() => {
      state.program.create();
      fitToWindow();
      state.program.load();
    });
  } catch (error) {
    broken(error);
    return;
  }
  moveTo(states.started);
  watchScreen();
  // What came before the form could take it (arriving/early_input.js), now taken in order, in
  // one go: the pages are painted, and the chord told, once, for where it ends.
  document.dispatchEvent(new CustomEvent("kavlo-started", { detail: (events) => run(() => replayEarlyInput(events)) }));
  keepForOffline();
}

arrive(compile, start);
