// What the compiled form asks of the page (window/web/page_side.hpp, `Module.boundary`): it
// places and names the controls, fills and picks the lists, and tells the caption and the
// pages' shapes; what the refresh reads of the page comes with each Click (program_link.js).

// Pages whose shapes changed; each is painted once, when the outermost of the form's handlers
// returns (a Click nested in Load is painted with the rest of Load).
const outOfDate = new Set();
let saidOnReturn = null; // the chord in words, once the handlers return

function bdi(text) {
  const run = document.createElement("bdi");
  run.textContent = text;
  return run;
}

const boundary = {
  nameControls(ids) {
    controls = ids.map(controlFor);
  },
  place(control, left, top, width, height) {
    const { element, placed } = controls[control];
    if (element === formElement) {
      formWidth = width;
    }
    for (const { style } of placed) {
      style.left = `${left}px`;
      style.top = `${top}px`;
      style.width = `${width}px`;
      style.height = `${height}px`;
    }
  },
  captionSize: (points) => (label.style.fontSize = `${points}pt`),
  sizePages(width, height, stripHeight) {
    Object.assign(pageSize, { width, height });
    formElement.style.setProperty("--strip-height", `${stripHeight}px`);
  },
  setText: (control, text) => controls[control].setText(text),
  describe: (control, text) => controls[control].describe(text),
  appendItem: (list, text, spokenName) => controls[list].list.appendItem(text, spokenName),
  clickItem: (list, index) => controls[list].list.click(index),
  showPage: (index) => tabControl.select(index),

  // The caption as typed; the root and the suffix each a run of its own, so that a
  // right-to-left root keeps the suffix on its right.
  setCaption(caption, rootLength, spokenName) {
    if (rootLength > 0 && rootLength < caption.length) {
      label.replaceChildren(bdi(caption.slice(0, rootLength)), bdi(caption.slice(rootLength)));
    } else {
      label.replaceChildren(bdi(caption));
    }
    // Told once the form's handlers are done (run): what screen readers hear is where the
    // form ends up, not a chord it passes through on the way, as Load's first refresh.
    saidOnReturn = spokenName;
  },

  // Each key and dot is a graphic for screen readers, at its place on the page; the page's
  // markup brings them, placed by its style. They come bottom first; screen readers meet them
  // in their reading order (keys in pitch order, dots string by string from the low E), while
  // each keeps its place in the stacking for what lies under a finger or pointer.
  addShape(pageIndex, index, readingPlace, left, top, width, height) {
    const shapes = pages[pageIndex].shapes;
    const holder = pages[pageIndex].element.querySelector(".shapes");
    let shape = holder.querySelector(`:scope > [data-shape="${index}"]`);
    if (shape === null) {
      shape = document.createElement("div");
      shape.setAttribute("role", "img");
      shape.dataset.shape = index;
      const after = [...shapes.values()].filter((other) => Number(other.dataset.reading) > readingPlace).sort((a, b) => a.dataset.reading - b.dataset.reading)[0];
      holder.insertBefore(shape, after ?? null);
    }
    shape.style.cssText = `left:${left}px;top:${top}px;width:${width}px;height:${height}px;z-index:${shapes.size}`;
    shape.dataset.reading = readingPlace;
    shapes.set(index, shape);
  },
  // The name says what the shape shows now: "E, octave 1, chord tone".
  showShape(pageIndex, index, drawn, name) {
    const shape = pages[pageIndex].shapes.get(index);
    shape.hidden = !drawn;
    shape.setAttribute("aria-label", name);
  },
  repaint: (pageIndex) => outOfDate.add(pageIndex),
};
