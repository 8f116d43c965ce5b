// What the compiled form asks of the page (window/web/page_side.hpp, `Module.boundary`): it
// places and names the controls, fills and picks the lists, and tells the caption and the
// pages' shapes; what the refresh reads of the page comes with each Click (program_link.js).
import { captionRuns, setAttributes, shape as shapeElement, shapeLook, toElement } from "../widgets/elements.js";
import { elements, state } from "./state.js";

export const boundary = {
  place(control, left, top, width, height) {
    const { element, placed } = state.controls[control];
    if (element === elements.form) {
      state.formWidth = width;
    }
    for (const { style } of placed) {
      style.left = `${left}px`;
      style.top = `${top}px`;
      style.width = `${width}px`;
      style.height = `${height}px`;
    }
  },
  captionSize: (points) => (elements.label.style.fontSize = `${points}pt`),
  sizePages(width, height, stripHeight) {
    Object.assign(state.pageSize, { width, height });
    elements.form.style.setProperty("--strip-height", `${stripHeight}px`);
  },
  setText: (control, text) => state.controls[control].setText(text),
  describe: (control, text) => state.controls[control].describe(text),
  appendItem: (list, text, spokenName) => state.controls[list].list.appendItem(text, spokenName),
  clickItem: (list, index) => state.controls[list].list.click(index),
  showPage: (index) => state.tabControl.select(index),

  setCaption(caption, rootLength, spokenName) {
    elements.label.replaceChildren(...captionRuns(caption, rootLength).map((run) => toElement(document, run)));
    // Told once the form's handlers are done (kavlo.js): what screen readers hear is where the
    // form ends up, not a chord it passes through on the way, as Load's first refresh.
    state.saidOnReturn = spokenName;
  },

  // Each key and dot at its place on the page; the page's markup brings them, placed by its
  // style. They come bottom first; screen readers meet them in their reading order (keys in
  // pitch order, dots string by string from the low E), while each keeps its place in the
  // stacking for what lies under a finger or pointer.
  addShape(pageIndex, index, readingPlace, left, top, width, height) {
    const shapes = state.pages[pageIndex].shapes;
    const holder = state.pages[pageIndex].element.querySelector(".shapes");
    let shape = holder.querySelector(`:scope > [data-shape="${index}"]`);
    if (shape === null) {
      shape = toElement(document, shapeElement(index, false, ""));
      const after = [...shapes.values()].filter((other) => Number(other.dataset.reading) > readingPlace).sort((a, b) => a.dataset.reading - b.dataset.reading)[0];
      holder.insertBefore(shape, after ?? null);
    }
    shape.style.cssText = `left:${left}px;top:${top}px;width:${width}px;height:${height}px;z-index:${shapes.size}`;
    shape.dataset.reading = readingPlace;
    shapes.set(index, shape);
  },
  showShape(pageIndex, index, drawn, name) {
    setAttributes(state.pages[pageIndex].shapes.get(index), shapeLook(drawn, name));
  },
  repaint: (pageIndex) => state.outOfDate.add(pageIndex),
};
