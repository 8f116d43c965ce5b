// What the user did while the page arrived (arriving/early_input.js), done to the form in order once it
// has started, as if it came just then: a press or a wheel step on the control it landed on
// (the page's markup shows the form before its program works, and the form may have been
// scaled to a narrow window since), a key in the field that now has the focus.
import { elements } from "./page_elements.js";

// The control of the form a pointer landed on, or null where it landed outside the form.
const under = (event) => (event.target instanceof Element && elements.form.contains(event.target) ? event.target : null);

// The form's stops in the tab order, as the browser walks them.
const tabStops = () =>
  [...elements.form.querySelectorAll("input, button, [tabindex]")].filter((element) => element.tabIndex >= 0 && !element.disabled && element.checkVisibility?.({ visibilityProperty: true }) !== false && element.getClientRects().length > 0);

function moveFocus(backwards) {
  const stops = tabStops();
  const at = stops.indexOf(document.activeElement);
  const next = at < 0 ? (backwards ? stops.length - 1 : 0) : at + (backwards ? -1 : 1);
  stops[next]?.focus();
}

// A key, or pasted text, writes into a field there, as typing does, with the field's input
// event.
function edit(field, text, from, to, inputType) {
  field.setRangeText(text, from, to, "end");
  field.dispatchEvent(new InputEvent("input", { bubbles: true, inputType, data: inputType === "insertText" ? text : null }));
}

function write(field, text) {
  edit(field, text, field.selectionStart ?? field.value.length, field.selectionEnd ?? field.value.length, "insertText");
}

function typeInto(field, key) {
  const start = field.selectionStart ?? field.value.length;
  const end = field.selectionEnd ?? start;
  if (key === "Backspace") {
    edit(field, "", start !== end ? start : Math.max(0, start - 1), end, "deleteContentBackward");
  } else if (key === "Delete") {
    edit(field, "", start, start !== end ? end : Math.min(field.value.length, end + 1), "deleteContentForward");
  } else {
    write(field, key);
  }
}

const inField = () => (document.activeElement?.matches("input:not([hidden])") ? document.activeElement : null);

const writes = (event) => !event.altKey && (event.key.length === 1 || event.key === "Backspace" || event.key === "Delete");

function replay(event) {
  if (event.type === "pointerdown") {
    const target = under(event);
    if (target === null) {
      return;
    }
    const init = { bubbles: true, cancelable: true, composed: true, clientX: event.clientX, clientY: event.clientY, button: event.button, buttons: event.buttons };
    target.dispatchEvent(new PointerEvent("pointerdown", { ...init, pointerType: event.pointerType, pointerId: event.pointerId, isPrimary: event.isPrimary }));
    const mouseDown = new MouseEvent("mousedown", init);
    target.dispatchEvent(mouseDown);
    // A press focuses what it lands on, unless the page's handler kept the focus where it was.
    const focusable = target.closest("input, button, [tabindex]");
    if (!mouseDown.defaultPrevented && focusable !== null && focusable.tabIndex >= -1) {
      focusable.focus();
    }
    target.dispatchEvent(new MouseEvent("mouseup", init));
    target.dispatchEvent(new MouseEvent("click", init));
  } else if (event.type === "wheel") {
    under(event)?.dispatchEvent(new WheelEvent("wheel", { bubbles: true, cancelable: true, clientX: event.clientX, clientY: event.clientY, deltaX: event.deltaX, deltaY: event.deltaY, deltaMode: event.deltaMode }));
  } else if (event.type === "text") {
    const field = inField();
    if (field !== null && event.text !== "") {
      write(field, event.text);
    }
  } else if (event.key === "Tab") {
    moveFocus(event.shiftKey);
  } else {
    const target = document.activeElement ?? document.body;
    const press = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, key: event.key, code: event.code, altKey: event.altKey, shiftKey: event.shiftKey });
    if (target.dispatchEvent(press) && target === inField() && writes(event)) {
      typeInto(target, event.key);
    }
  }
}

// Takes what came early.
export function replayEarlyInput(events) {
  events.forEach(replay);
}
