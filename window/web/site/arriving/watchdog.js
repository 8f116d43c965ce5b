// The page's watchdog, first in the file: a program that has not started once the page has
// arrived, whole or cut short, says so in words, instead of "Kavlo is loading…" for ever. Some
// engines never end the load of a page whose connection broke before its end; there the notice
// says, after a while, that the page may never come.
import { formArrived, formOnItsWay, moveTo, sentences, states } from "./startup.js";

// The page's own script is written in the syntax of 2022 (private methods, static fields),
// which a browser cannot be asked whether it parses. Every engine that has Array's "at"
// (Chrome 92, Firefox 90, Safari 15.4) parses it; one without it cannot have run the page,
// and is told to update, not to reload.
const parsesThePage = () => typeof Array.prototype.at === "function";

// Long enough for a page on a slow link to arrive, short enough that a form shown but not
// yet working does not look alive for long without a word.
const slowAfterMs = 3000;

export function watch() {
  // Whether the page is still loading or only its load never ends (an engine that has parsed
  // all it got from a broken connection), a form not yet started says so.
  const slowly = setTimeout(() => {
    if (formOnItsWay()) {
      moveTo(states.slow);
    }
  }, slowAfterMs);

  // By the page's load, the form's script has run and found the form shown, unless it did not
  // arrive whole; once shown, it starts the program after the first frame, and says itself
  // when that fails.
  addEventListener(
    "load",
    () => {
      clearTimeout(slowly);
      if (!formArrived()) {
        moveTo(states.broken, parsesThePage() ? sentences.broken : sentences.lacking);
      }
    },
    { once: true },
  );
}
