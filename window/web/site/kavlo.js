// The page's side of the form frmKavloG: it makes the controls work and paints what the
// compiled form (form.js, form.wasm) draws. The form keeps the keys and dots; the texts stay
// in the controls here.
import createForm from "./form.js";
import { ComboBox } from "./combobox.js";
import { TabControl } from "./tabs.js";

const byId = (id) => document.getElementById(id);
const formElement = byId("frmKavloG");
const tabControl = new TabControl(byId("SSTab1"));
const label = byId("lblChord");
const spoken = byId("chordSpoken");
const txtRoot = byId("txtRoot");
const cmdShow = byId("cmdShow");

let program = null;

// The lists raise Click on a pick, also inside Load.
const handle = (handler) => () => run(() => program[handler]());
const lists = [
  new ComboBox(byId("cboRoot"), handle("_kavlo_cboRoot_click")),
  new ComboBox(byId("cboChord"), handle("_kavlo_cboChord_click")),
];
cmdShow.addEventListener("click", handle("_kavlo_cmdShow_click"));

// Each page's canvas has exactly as many pixels as the screen pixels it covers, so that every
// key and dot lands on whole pixels at any zoom.
const pages = [0, 1].map((index) => {
  const element = tabControl.page(index);
  const canvas = element.querySelector("canvas");
  return { element, canvas, context: canvas.getContext("2d"), shapes: new Map(), width: 0, height: 0, stale: true };
});

// The page's text colour as the browser resolves it, for the strings and frets, as 0xRRGGBB;
// read again when the colour scheme changes.
let lineColour = null;
function pageTextColour() {
  if (lineColour === null) {
    const [r, g, b] = getComputedStyle(formElement).color.match(/\d+/g).map(Number);
    lineColour = (r << 16) | (g << 8) | b;
  }
  return lineColour;
}

// Paints a page in front at the screen's pixels; a page behind is painted when it is shown.
function paint(index) {
  const page = pages[index];
  if (page.element.hidden) {
    page.stale = true;
    return;
  }
  const ratio = window.devicePixelRatio || 1;
  // Until the browser has said how many screen pixels the canvas covers, its CSS size tells.
  const width = page.width || Math.round(pageSize.width * ratio);
  const height = page.height || Math.round(pageSize.height * ratio);
  if (page.canvas.width !== width || page.canvas.height !== height) {
    page.canvas.width = width;
    page.canvas.height = height;
  }
  const pointer = program._kavlo_paint(index, width, height, ratio, pageTextColour());
  const pixels = new Uint8ClampedArray(program.HEAPU8.buffer, pointer, width * height * 4);
  page.context.putImageData(new ImageData(pixels, width, height), 0, 0);
  page.stale = false;
}

const describePage = (index) => (text) => tabControl.page(index).setAttribute("aria-description", text);
// Controls by the numbers the compiled form gives them: their text, and what screen readers
// are told of them.
const textControls = [
  { get: () => lists[0].text, set: (text) => (lists[0].text = text), describe: (text) => (lists[0].name = text) },
  { get: () => lists[1].text, set: (text) => (lists[1].text = text), describe: (text) => (lists[1].name = text) },
  { get: () => txtRoot.value, set: (text) => (txtRoot.value = text) },
  { set: (text) => (document.title = text) },
  { set: (text) => (tabControl.tab(0).textContent = text), describe: describePage(0) },
  { set: (text) => (tabControl.tab(1).textContent = text), describe: describePage(1) },
  { set: (text) => (cmdShow.textContent = text) },
  { set: (text) => (label.textContent = text) },
];

// A text of the compiled form's memory, code unit by code unit.
function textAt(pointer, length) {
  const units = program.HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length);
  let text = "";
  for (let start = 0; start < units.length; start += 8192) {
    text += String.fromCharCode.apply(null, units.subarray(start, start + 8192));
  }
  return text;
}

function storeText(text) {
  const pointer = program._kavlo_text_buffer(text.length) >> 1;
  const units = program.HEAPU16;
  for (let i = 0; i < text.length; ++i) {
    units[pointer + i] = text.charCodeAt(i);
  }
}

function bdi(text) {
  const run = document.createElement("bdi");
  run.textContent = text;
  return run;
}

// The tab control's pages in CSS pixels: each page's canvas covers all of the tab control.
const pageSize = { width: 0, height: 0 };

const formSide = {
  place(control, left, top, width, height) {
    const style = byId(control).style;
    style.left = `${left}px`;
    style.top = `${top}px`;
    style.width = `${width}px`;
    style.height = `${height}px`;
  },
  sizePages(width, height, stripHeight) {
    Object.assign(pageSize, { width, height });
    formElement.style.setProperty("--strip-height", `${stripHeight}px`);
  },
  text: (control) => textControls[control].get(),
  setText: (control, text) => textControls[control].set(text),
  describe: (control, text) => textControls[control].describe(text),
  appendItem: (list, text) => lists[list].appendItem(text),
  clickItem: (list, index) => lists[list].click(index),
  showPage: (index) => tabControl.select(index),

  // The caption as typed; the root and the suffix each a run of its own, so that a
  // right-to-left root keeps the suffix on its right.
  setCaption(caption, rootLength, spokenName) {
    if (rootLength > 0 && rootLength < caption.length) {
      label.replaceChildren(bdi(caption.slice(0, rootLength)), bdi(caption.slice(rootLength)));
    } else {
      label.replaceChildren(bdi(caption));
    }
    if (spoken.textContent !== spokenName) {
      spoken.textContent = spokenName;
    }
  },

  // Each key and dot is a graphic for screen readers, at its place on the page.
  addShape(page, index, left, top, width, height, name) {
    const shape = document.createElement("div");
    shape.setAttribute("role", "img");
    shape.setAttribute("aria-label", name);
    shape.style.cssText = `left:${left}px;top:${top}px;width:${width}px;height:${height}px`;
    pages[page].element.querySelector(".shapes").append(shape);
    pages[page].shapes.set(index, shape);
  },
  showShape(page, index, drawn, state) {
    const shape = pages[page].shapes.get(index);
    shape.hidden = !drawn;
    shape.setAttribute("aria-description", state);
  },
  repaint: (page) => outOfDate.add(page),
};

// Pages whose shapes changed; each is painted once, when the outermost of the form's handlers
// returns (a Click nested in Load is painted with the rest of Load).
const outOfDate = new Set();
let running = 0;
function run(handler) {
  running += 1;
  try {
    handler();
  } finally {
    running -= 1;
  }
  if (running === 0) {
    outOfDate.forEach(paint);
    outOfDate.clear();
  }
}

function watchScreen() {
  // A new zoom or screen gives the canvases a new size in screen pixels.
  const observer = new ResizeObserver((entries) => {
    for (const entry of entries) {
      const page = pages.find((p) => p.canvas === entry.target);
      const size = entry.devicePixelContentBoxSize?.[0];
      const ratio = window.devicePixelRatio || 1;
      const width = size ? size.inlineSize : Math.round(entry.contentRect.width * ratio);
      const height = size ? size.blockSize : Math.round(entry.contentRect.height * ratio);
      if (width === 0 || height === 0) {
        continue; // a page behind the other
      }
      if (page.stale || width !== page.canvas.width || height !== page.canvas.height) {
        page.width = width;
        page.height = height;
        paint(pages.indexOf(page));
      }
    }
  });
  for (const page of pages) {
    observer.observe(page.canvas, { box: "device-pixel-content-box" });
  }
  // A new colour scheme gives the lines a new colour.
  matchMedia("(prefers-color-scheme: dark)").addEventListener("change", () => {
    lineColour = null;
    pages.forEach((_, i) => paint(i));
  });
}

async function start() {
  program = await createForm();
  program.form = formSide;
  program.textAt = textAt;
  program.storeText = storeText;
  // The form's Load: both lists filled and C major drawn before the form first shows.
  run(() => {
    program._kavlo_create();
    program._kavlo_load();
  });
  watchScreen();
  formElement.classList.remove("loading");
}

start().catch((error) => {
  formElement.classList.remove("loading");
  formElement.replaceChildren();
  const notice = document.createElement("p");
  notice.className = "notice";
  notice.textContent = "Kavlo cannot start: this browser did not run its program.";
  document.body.append(notice);
  console.error(error);
});
