// The form's items, the caption's runs and the pages' shapes as the page's elements, each made
// here alone: as elements by the running page, and as markup by the build's pre-render
// (window/web/prerender.mjs), which writes the form into the page as Load leaves it. An element
// is described as { tag, attributes, text }; an attribute that is null is absent.

// An item of a list: its text, and for screen readers its name in words where that differs.
export const item = (listId, index, text, spokenName) => ({
  tag: "li",
  attributes: { role: "option", id: `${listId}-${index}`, "aria-selected": "false", translate: "no", "aria-label": spokenName !== text ? spokenName : null },
  text,
});

// The caption as typed, the root and the suffix each a run of its own, so that a
// right-to-left root keeps the suffix on its right.
export function captionRuns(caption, rootLength) {
  const runs = rootLength > 0 && rootLength < caption.length ? [caption.slice(0, rootLength), caption.slice(rootLength)] : [caption];
  return runs.map((text) => ({ tag: "bdi", attributes: {}, text }));
}

// The chord in words, a paragraph of its own, made anew for each chord: Orca keeps what it read of
// a line until an object on it changes, and in Chromium a live region's new text is no such
// change, so browse mode would read the chord read before; a new paragraph is a new object.
export const chordInWords = (words) => ({ tag: "p", attributes: {}, text: words });

// A key or dot is a graphic for screen readers, whose name says what it shows now: "E, octave
// 1, chord tone". One that is not drawn is hidden.
export const shapeLook = (drawn, name) => ({ "aria-label": name, hidden: drawn ? null : "" });
export const shape = (index, drawn, name) => ({ tag: "div", attributes: { role: "img", "data-shape": String(index), ...shapeLook(drawn, name) }, text: "" });

// A tab of the tab control, in front or behind: only the tab in front is in the tab order.
export const tabLook = (front) => ({ "aria-selected": String(front), tabindex: front ? "0" : "-1" });

export function setAttributes(element, attributes) {
  for (const [name, value] of Object.entries(attributes)) {
    if (value === null) {
      element.removeAttribute(name);
    } else {
      element.setAttribute(name, value);
    }
  }
}

export function toElement(document, { tag, attributes, text }) {
  const element = document.createElement(tag);
  setAttributes(element, attributes);
  element.textContent = text;
  return element;
}

const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// Attributes as markup, each after a space.
export const attributesMarkup = (attributes) =>
  Object.entries(attributes)
    .filter(([, value]) => value !== null)
    .map(([name, value]) => (value === "" && name === "hidden" ? " hidden" : ` ${name}="${escaped(value)}"`))
    .join("");

export const toMarkup = ({ tag, attributes, text }) => `<${tag}${attributesMarkup(attributes)}>${escaped(text)}</${tag}>`;

export { escaped as escapeMarkup };
