// Whether this browser can run the form at all, checked before the page's first frame, and
// what the page says when it cannot; the form is then taken away, so that no dead controls
// are left. A program that did not arrive whole, or does not compile or start, is told by the
// page's watchdog (arriving/watchdog.js) once the page has loaded, as is a page cut short before
// this.
import { blockedByPolicy, moveTo, sentences, states } from "../arriving/startup.js";
import { fitToWindow } from "./screen_pixels.js";

// What the page cannot do without, each with a test of whether this browser has it.
const needs = [
  ["canvas pictures", () => typeof ImageData === "function" && typeof CanvasRenderingContext2D === "function" && typeof CanvasRenderingContext2D.prototype.putImageData === "function"],
  ["replacing children", () => typeof Element.prototype.replaceChildren === "function"],
  ["media queries", () => typeof matchMedia === "function"],
  ["animation frames", () => typeof requestAnimationFrame === "function"],
];

// A program that does not compile or start: the page says it did not arrive whole, or, where a
// policy of the host's refused it, names that as the cause.
export function broken(cause) {
  console.error(cause);
  moveTo(states.broken, blockedByPolicy() ? sentences.hostPolicy : sentences.broken);
}

// Before the first frame: the checks, the form's scale for a narrow window, and the program's
// compiling begun (compile), which goes on beside the frame. The page's markup already shows
// the form as Load leaves it; the program starts once that frame is out (start), and takes
// over the same elements.
export function arrive(compile, start) {
  if (typeof WebAssembly !== "object" || WebAssembly === null || typeof WebAssembly.Module !== "function") {
    moveTo(states.broken, sentences.noWebAssembly);
    return;
  }
  const lacking = needs.filter(([, present]) => !present()).map(([what]) => what);
  if (lacking.length > 0) {
    console.error(`missing: ${lacking.join(", ")}`);
    moveTo(states.broken, sentences.lacking);
    return;
  }
  moveTo(states.shown);
  compile();
  fitToWindow();
  afterFirstFrame(start);
}

// Runs once the next frame has been painted: a frame's callbacks run before its paint, and a
// task queued from one runs after it. A task of the user's priority comes first, before the
// page's own loading work (its fonts' decoding, its load event), where the browser has such
// priorities; a message's task comes next; a timer's may wait behind that work.
function afterFirstFrame(task) {
  requestAnimationFrame(() => {
    if (typeof globalThis.scheduler?.postTask === "function") {
      globalThis.scheduler.postTask(task, { priority: "user-blocking" });
      return;
    }
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      task();
    };
    channel.port2.postMessage(null);
  });
}
