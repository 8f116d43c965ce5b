// What the user does while the page arrives: a click, a touch, a key, a wheel step or a paste
// before the form's program has started is kept, and handed in order to the form once it has
// ("kavlo-started", page/replay.js). The form's markup shows before its program works; nothing
// done to it in between is lost.
import { formOnItsWay } from "./startup.js";

// While the page arrives, no field takes the focus (a press waits for the form), so text comes
// only as keys or pasted.
const kinds = ["pointerdown", "wheel", "keydown", "paste"];

// The key presses the page leaves to the browser: its own shortcuts.
const browsersOwn = (event) => event.ctrlKey || event.metaKey || event.key === "F5" || event.key === "F11" || event.key === "F12";

export function keepEarlyInput() {
  const early = [];
  // Kept while the form is on its way; not once it shows, nor once the page has said that it
  // cannot start.
  function keep(event) {
    // Only the primary button presses, picks and switches, as on the desktop: another
    // button's press is left to the browser (its menu), not kept.
    const otherButton = event.type === "pointerdown" && event.button !== 0;
    if (!event.isTrusted || !formOnItsWay() || otherButton || (event.type === "keydown" && browsersOwn(event))) {
      return;
    }
    event.preventDefault();
    // What a paste brings is there only while its event lasts.
    early.push(event.type === "paste" ? { type: "text", text: event.clipboardData?.getData("text/plain") ?? "" } : event);
  }
  for (const kind of kinds) {
    addEventListener(kind, keep, { capture: true, passive: false });
  }

  document.addEventListener(
    "kavlo-started",
    (event) => {
      for (const kind of kinds) {
        removeEventListener(kind, keep, { capture: true });
      }
      event.detail(early.splice(0));
    },
    { once: true },
  );
}
