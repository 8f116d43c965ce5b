// What the compiled form asks of the running page: the form's model (form_model.js) records each
// call, and its change is shown here on the page's elements; what the refresh reads of the page
// comes with each Click (program_link.js).
import * as formControls from "kavlo-generated/form_controls.js";
import { captionRuns, setAttributes, shape as shapeElement, shapeLook, toElement } from "../widgets/elements.js";
import { formModel, placedWith, recordingBoundary } from "./form_model.js";
import { handlerRun } from "./handler_run.js";
import { controls, elements, pages, tabControl } from "./page_elements.js";

export const model = formModel(formControls);

// Each page's keys or dots as elements, by index. The page's markup brings them, placed by its
// style, and they are found once; a shape that it lacks is made where it reads.
let shapeElements = null;
const shapesOf = (pageIndex) => (shapeElements ??= pages.map(({ shapes }) => new Map([...shapes.children].map((element) => [Number(element.dataset.shape), element]))))[pageIndex];

const show = {
  place(id, { left, top, width, height }) {
    for (const placed of placedWith(model, id)) {
      Object.assign(document.getElementById(placed).style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    }
  },
  captionSize: (points) => (elements.label.style.fontSize = `${points}pt`),
  sizePages: (width, height, stripHeight) => elements.form.style.setProperty("--strip-height", `${stripHeight}px`),
  setText: (id, text) => controls.get(id).setText(text),
  describe: (id, text) => controls.get(id).describe(text),
  appendItem: (id, text, spokenName) => controls.get(id).list.appendItem(text, spokenName),
  clickItem: (id, index) => controls.get(id).list.click(index),
  showPage: (index) => tabControl.select(index),
  setCaption({ text, rootLength, spokenName }) {
    elements.label.replaceChildren(...captionRuns(text, rootLength).map((run) => toElement(document, run)));
    handlerRun.sayOnReturn(spokenName);
  },
  addShape(pageIndex, { index, stacking, left, top, width, height }, nextInReading) {
    const shapes = shapesOf(pageIndex);
    let element = shapes.get(index);
    if (element === undefined) {
      element = toElement(document, shapeElement(index, false, ""));
      pages[pageIndex].shapes.insertBefore(element, shapes.get(nextInReading) ?? null);
      shapes.set(index, element);
    }
    element.style.cssText = `left:${left}px;top:${top}px;width:${width}px;height:${height}px;z-index:${stacking}`;
  },
  showShape: (pageIndex, { index, drawn, name }) => setAttributes(shapesOf(pageIndex).get(index), shapeLook(drawn, name)),
  repaint: (pageIndex) => handlerRun.repaint(pageIndex),
};

export const boundary = recordingBoundary(model, show);
