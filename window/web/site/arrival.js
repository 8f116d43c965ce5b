// Whether this browser can run the form at all, checked before the page's first frame, and
// what the page says when it cannot; the form is then taken away, so that no dead controls
// are left. A program that did not arrive whole, or does not compile or start, is told by the
// page's watchdog (starting.js) once the page has loaded, as is a page cut short before this.

const byId = (id) => document.getElementById(id);
const formElement = byId("frmKavloG");
const starting = byId("starting");

const sentences = {
  noWebAssembly: "Kavlo cannot start: WebAssembly is switched off or not supported in this browser. Switch it on, or open Kavlo in another browser.",
  lacking: "Kavlo cannot start: this browser lacks something the page needs. Update the browser, or open Kavlo in another one.",
};

// What the page cannot do without, each with a test of whether this browser has it.
const needs = [
  ["canvas pictures", () => typeof ImageData === "function" && typeof CanvasRenderingContext2D === "function" && typeof CanvasRenderingContext2D.prototype.putImageData === "function"],
  ["replacing children", () => typeof Element.prototype.replaceChildren === "function"],
  ["media queries", () => typeof matchMedia === "function"],
  ["animation frames", () => typeof requestAnimationFrame === "function"],
];

function fail(sentence, cause) {
  formElement.remove();
  starting.textContent = sentence;
  starting.classList.add("failed");
  if (cause !== undefined) {
    console.error(cause);
  }
}

// A program that does not compile or start leaves the page's watchdog to say so.
function broken(cause) {
  console.error(cause);
  document.dispatchEvent(new Event("kavlo-broken"));
}

// Before the first frame: the checks, and the form's scale for a narrow window. The page's
// markup already shows the form as Load leaves it; the program starts once that frame is out
// (start), and takes over the same elements.
function arrive() {
  if (typeof WebAssembly !== "object" || WebAssembly === null || typeof WebAssembly.Module !== "function") {
    fail(sentences.noWebAssembly);
    return;
  }
  const lacking = needs.filter(([, present]) => !present()).map(([what]) => what);
  if (lacking.length > 0) {
    fail(sentences.lacking, `missing: ${lacking.join(", ")}`);
    return;
  }
  formElement.setAttribute("data-arrived", "");
  formWidth = Number(formElement.dataset.width) || 0;
  fitToWindow();
  afterFirstFrame(start);
}

// Runs once the next frame has been painted: a frame's callbacks run before its paint, and a
// task queued from one runs after it. A message's task comes at once; a timer's may wait behind
// the page's loading work.
function afterFirstFrame(task) {
  requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      task();
    };
    channel.port2.postMessage(null);
  });
}
