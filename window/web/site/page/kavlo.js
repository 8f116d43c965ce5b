// The page's side of the form frmKavloG: it starts the compiled form (createForm, with its
// program inside) over the controls of the page's markup, runs its handlers, and paints what it
// draws. The markup already shows C major as Load leaves it; this runs at the end of the page,
// has the program compiled off the main thread while the first frame is made, and starts it
// once that frame is out (arrival.js).
import { moveTo, states } from "../arriving/startup.js";
import { chordInWords, toElement } from "../widgets/elements.js";
import { arrive, broken } from "./arrival.js";
import { handlerRun } from "./handler_run.js";
import { elements, takeMarkup } from "./page_elements.js";
import { program, startProgram } from "./program.js";
import { replayEarlyInput } from "./replay.js";
import { fitToWindow, measureAll, paint, watchScreen } from "./screen_pixels.js";

// Runs a handler of the form's; once the outermost returns, the pages whose shapes changed are
// painted and the chord in words is written, once each.
function run(handler) {
  const left = handlerRun.run(handler);
  if (left === null) {
    return;
  }
  left.pages.forEach(paint);
  // A plain live region rather than a status, which browse mode reads as "status bar"
  // without its words; written only when the words change.
  if (left.words !== null && elements.spoken.textContent !== left.words) {
    elements.spoken.replaceChildren(toElement(document, chordInWords(left.words)));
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

// The program, from the base64 that the page carries in a block of data before its script, by
// the browser's own decoder where it has one; a text cut short or changed on the way is no
// base64 or no program.
function programBytes() {
  const programText = document.getElementById("kavloProgram")?.textContent ?? "";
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
  try {
    startProgram(compiled);
  } catch (error) {
    broken(error);
    return;
  }
  // The lists, the tab control and the pages' canvases over the markup's elements. A Click
  // brings the lists' texts as they are then; a page brought to the front outside the form's
  // handlers is measured, so painted.
  takeMarkup({
    onClick: (name, rootText, chordText) => run(() => program.click[name](rootText, chordText)),
    onShown: () => handlerRun.idle && measureAll(),
  });

  // The form's Load, over the controls as the page's markup made them, then what came before
  // the form could take it (arriving/early_input.js), taken in order: all in one run, so that
  // the pages are painted in the screen's own pixels, and the chord told, once, for where it
  // ends, and a pick made early is not held back by a painting of C major.
  try {
    run(() => {
      program.create();
      fitToWindow();
      program.load();
      document.dispatchEvent(new CustomEvent("kavlo-started", { detail: replayEarlyInput }));
    });
  } catch (error) {
    broken(error);
    return;
  }
  moveTo(states.started);
  watchScreen();
  // In a task of its own, so that the frame that shows the form at work, and an early pick, is
  // not held back by it.
  setTimeout(keepForOffline, 0);
}

arrive(compile, start);
