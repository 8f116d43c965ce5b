// What the compiled form has said of the page, as plain data, and the one boundary that records
// it (window/web/page_side.hpp, `Module.boundary`). The build's pre-render (prerender.mjs) writes
// the model into the page's markup; the running page shows each change on its elements as it
// is recorded (boundary.js). Both therefore place, stack and order alike.

// A model with nothing said yet, over the form's list of controls (form_controls.js: its ids
// by name, and by the form's count).
export function formModel({ ids, controlIds }) {
  return {
    ids,
    controlIds,
    places: {}, // each control's box, by id, in CSS pixels
    captionPoints: 0,
    pageSize: { width: 0, height: 0 }, // each page's canvas covers all of the tab control
    stripHeight: 0,
    texts: {},
    names: {}, // what screen readers hear a control described as
    items: {}, // each list's items, { text, spokenName }
    front: 0, // the tab control's page in front
    caption: { text: "", rootLength: 0, spokenName: "" },
    // Each page's keys or dots by index, in the order the form added them: that order is
    // their stacking, bottom first.
    shapes: [new Map(), new Map()],
  };
}

// The ids of what a control's place places: the chord in words lies over the caption.
export const placedWith = (model, id) => (id === model.ids.lblChord ? [id, "chordSpoken"] : [id]);

// A page's shapes in their reading order (keys in pitch order, dots string by string from the
// low E), which screen readers follow; each keeps its stacking for what lies under a pointer.
export const inReadingOrder = (shapes) => [...shapes.values()].sort((a, b) => a.readingPlace - b.readingPlace);

// The boundary over a model: each call of the form's is recorded, then handed, by control id
// and with what the model worked out, to the same call of `show`, where it has one.
export function recordingBoundary(model, show) {
  const id = (control) => model.controlIds[control];
  return {
    place(control, left, top, width, height) {
      const place = { left, top, width, height };
      model.places[id(control)] = place;
      show.place?.(id(control), place);
    },
    captionSize(points) {
      model.captionPoints = points;
      show.captionSize?.(points);
    },
    sizePages(width, height, stripHeight) {
      model.pageSize = { width, height };
      model.stripHeight = stripHeight;
      show.sizePages?.(width, height, stripHeight);
    },
    setText(control, text) {
      model.texts[id(control)] = text;
      show.setText?.(id(control), text);
    },
    describe(control, text) {
      model.names[id(control)] = text;
      show.describe?.(id(control), text);
    },
    appendItem(list, text, spokenName) {
      (model.items[id(list)] ??= []).push({ text, spokenName });
      show.appendItem?.(id(list), text, spokenName);
    },
    // The form picks an item as the user does: its text goes into the field, then Click.
    clickItem(list, index) {
      const items = model.items[id(list)] ?? [];
      if (index >= 0 && index < items.length) {
        model.texts[id(list)] = items[index].text;
        show.clickItem?.(id(list), index);
      }
    },
    showPage(index) {
      model.front = index;
      show.showPage?.(index);
    },
    setCaption(text, rootLength, spokenName) {
      model.caption = { text, rootLength, spokenName };
      show.setCaption?.(model.caption);
    },
    // A shape comes with its place in the reading order and its box; it is shown before the
    // next in that order (null for none yet).
    addShape(pageIndex, index, readingPlace, left, top, width, height) {
      const shapes = model.shapes[pageIndex];
      const stacking = shapes.get(index)?.stacking ?? shapes.size;
      const shape = { index, readingPlace, stacking, left, top, width, height, name: "", drawn: false };
      // The next in the reading order: the one with the least place after this one's.
      let next = null;
      for (const other of shapes.values()) {
        if (other.readingPlace > readingPlace && other.index !== index && (next === null || other.readingPlace < next.readingPlace)) {
          next = other;
        }
      }
      shapes.set(index, shape);
      show.addShape?.(pageIndex, shape, next?.index ?? null);
    },
    showShape(pageIndex, index, drawn, name) {
      const shape = model.shapes[pageIndex].get(index);
      Object.assign(shape, { drawn, name });
      show.showShape?.(pageIndex, shape);
    },
    repaint(pageIndex) {
      show.repaint?.(pageIndex);
    },
  };
}
