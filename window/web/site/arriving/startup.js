// The page's start-up, one state at a time, and the one place that moves it on. Both of the
// page's scripts move it, the early one in the page's head and the page's own at its end, so
// the state lives on the page itself, where each finds it:
//   arriving  the page is on its way: the notice says "Kavlo is loading…";
//   shown     the form's markup and script have arrived and this browser can run it: the form
//             shows as Load leaves it, its program not yet started;
//   slow      still arriving a while after it began: the notice says so below the form, which
//             stays and keeps what the user does;
//   started   the program runs the form, and the notice has gone;
//   broken    it cannot start: the form has gone, and the notice says why. Nothing follows.
import { ids } from "kavlo-generated/form_controls.js";

export const states = Object.freeze({ arriving: "arriving", shown: "shown", slow: "slow", started: "started", broken: "broken" });

export const sentences = Object.freeze({
  broken: "Kavlo could not start: its program did not arrive whole, or this browser could not compile it. Reload the page to try again.",
  slow: "Kavlo is still arriving: the connection is slow, or it broke. If nothing changes soon, reload the page to try again.",
  noWebAssembly: "Kavlo cannot start: WebAssembly is switched off or not supported in this browser. Switch it on, or open Kavlo in another browser.",
  lacking: "Kavlo cannot start: this browser lacks something the page needs. Update the browser, or open Kavlo in another one.",
  hostPolicy: "Kavlo cannot start: the site's host adds a security policy of its own that blocks Kavlo's program. Whoever publishes Kavlo must let the host serve the page without a policy of its own.",
});

// Which states each one may move to.
const next = {
  arriving: [states.shown, states.slow, states.started, states.broken],
  shown: [states.slow, states.started, states.broken],
  slow: [states.started, states.broken],
  started: [],
  broken: [],
};

const root = () => document.documentElement;
const form = () => document.getElementById(ids.frmKavloG);

export const startupState = () => root().dataset.startup ?? states.arriving;

// The state put on the page as the early script first runs: until then, the page's style takes
// it for a page whose scripts its own policy refused.
export function begin() {
  root().dataset.startup = startupState();
}

// Whether the form's markup and script arrived, though the page may since have been slow.
export const formArrived = () => form()?.hasAttribute("data-arrived") ?? false;

// Whether the form is still on its way: its markup coming or shown, its program not started.
export const formOnItsWay = () => ![states.started, states.broken].includes(startupState()) && (form() !== null || document.readyState === "loading");

// The loading notice, made where the page was cut before it.
function notice() {
  let starting = document.getElementById("starting");
  if (starting === null) {
    starting = document.createElement("p");
    starting.id = "starting";
    starting.className = "notice";
    starting.setAttribute("role", "status");
    // Before the page's body has arrived (a stall in its head), the notice goes first in the
    // page itself.
    (document.body ?? document.documentElement).prepend(starting);
  }
  return starting;
}

// Moves the start-up on, where the state it is in allows it, and shows the new state: the
// form's "loading" while its program has not started, the notice's words and look. A broken
// page's sentence says why. Whether it moved.
export function moveTo(state, sentence = sentences.broken) {
  // The form's markup and script have arrived, though the page may have been slow by then.
  if (state === states.shown && startupState() !== states.broken) {
    form().setAttribute("data-arrived", "");
  }
  if (!next[startupState()].includes(state)) {
    return false;
  }
  root().dataset.startup = state;
  if (state === states.slow) {
    const starting = notice();
    starting.textContent = sentences.slow;
    starting.classList.add("slow");
  } else if (state === states.started) {
    // The markup's hidden, there for a host that runs no style of the page, goes too.
    form().hidden = false;
    form().classList.remove("loading");
    const starting = notice();
    starting.classList.remove("slow");
    starting.hidden = true;
  } else if (state === states.broken) {
    form()?.remove();
    const starting = notice();
    starting.textContent = sentence;
    starting.hidden = false;
    starting.classList.remove("slow");
    starting.classList.add("failed");
  }
  return true;
}

// Whether a security policy refused to compile the program: the page's own allows it, so the
// host added a policy of its own. (A page cut short is refused its cut inline parts, whose
// hashes no longer match: that is no host's doing.) Kept on the page, where both scripts see
// it; a refusal told after the page has said it is broken still names the cause.
export const blockedByPolicy = () => root().hasAttribute("data-policy-refused");
export function watchForPolicy() {
  document.addEventListener("securitypolicyviolation", (event) => {
    if (event.blockedURI !== "wasm-eval" && event.blockedURI !== "eval") {
      return;
    }
    root().setAttribute("data-policy-refused", "");
    if (startupState() === states.broken) {
      notice().textContent = sentences.hostPolicy;
    }
  });
}
