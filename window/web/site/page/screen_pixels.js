// The pages' canvases at the screen's own pixels: how many screen pixels each covers, at
// every zoom, screen and colour scheme, and the painting of a page into them; and the form
// scaled down to fit a window narrower than itself.

import { ids } from "kavlo-generated/form_controls.js";
import { model } from "./boundary.js";
import { handlerRun } from "./handler_run.js";
import { elements, pages } from "./page_elements.js";
import { program } from "./program.js";

let lineColour = null; // the page's text colour for the lines, as 0xRRGGBB, once read
let fit = 1; // the form's scale to fit a narrow window
let countsScreenPixels = false; // whether the browser counts each canvas's screen pixels itself
// Each page's canvas as last measured in screen pixels, and whether it shows what is up to date.
const measures = [0, 1].map(() => ({ width: 0, height: 0, stale: true, painted: false }));

// The form's width in CSS pixels as the form placed itself, or before that as the markup has it.
const formWidth = () => model.places[ids.frmKavloG]?.width ?? (Number(elements.form.dataset.width) || 0);

// The page's text colour as the browser resolves it, for the strings and frets, as 0xRRGGBB;
// read again when the colour scheme changes. The controls' edges must show against the page:
// where the browser's button border is the page's own background (WebKitGTK's is), the grey of
// disabled text draws them instead. Both are read together when the program first paints,
// after the page's first frame, which the page's markup and style draw without them.
function pageTextColour() {
  if (lineColour === null) {
    const form = getComputedStyle(elements.form);
    const [r, g, b] = form.color.match(/\d+/g).map(Number);
    lineColour = (r << 16) | (g << 8) | b;
    if (getComputedStyle(pages[0].frame).borderTopColor === form.backgroundColor) {
      document.documentElement.style.setProperty("--edge", "GrayText");
    }
  }
  return lineColour;
}

// In a window narrower than the form (a phone, or a desktop zoomed to 400 %), the whole form
// scales down to fit, with no sideways scrolling; above the form's width nothing changes.
export function fitToWindow() {
  // The window's width is read only where the form may not fit: reading it makes the browser
  // lay out the page at once, which a media query's answer does not.
  const width = formWidth();
  const narrow = width > 0 && matchMedia(`(max-width: ${width - 1}px)`).matches;
  const room = narrow ? document.documentElement.clientWidth : width;
  const wanted = room > 0 && room < width ? room / width : 1;
  if (wanted !== fit) {
    fit = wanted;
    elements.form.style.zoom = wanted === 1 ? "" : String(wanted);
    // Touch targets keep their size in the window's pixels, not the form's.
    elements.form.style.setProperty("--fit", String(wanted));
    // Where the engine tells no new size of a canvas for a new zoom (WebKit), this does.
    if (pages.length > 0 && handlerRun.idle) {
      measureAll();
    }
  }
}

// Screen pixels to one of the form's CSS pixels.
const screenRatio = () => (window.devicePixelRatio || 1) * fit;

// Paints a page in front at the screen's pixels; a page behind is painted when it is shown.
// Every key and dot lands on whole pixels whatever told the canvas its size.
export function paint(index) {
  const { pageSize } = model;
  const page = pages[index];
  const measure = measures[index];
  if (page.element.hidden) {
    measure.stale = true;
    return;
  }
  const ratio = screenRatio();
  const width = measure.width || Math.round(pageSize.width * ratio);
  const height = measure.height || Math.round(pageSize.height * ratio);
  if (page.canvas.width !== width || page.canvas.height !== height) {
    page.canvas.width = width;
    page.canvas.height = height;
  }
  // The screen's ratio where the canvas covers as many pixels as it says; otherwise, as an
  // emulated screen may have it, the canvas's own.
  const scale = agree(width, pageSize.width * ratio) ? ratio : width / pageSize.width;
  const pixels = program.paint(index, width, height, scale, pageTextColour());
  page.context.putImageData(new ImageData(pixels, width, height), 0, 0);
  measure.stale = false;
  // The markup's picture of the page, shown until the program's own is there.
  if (!measure.painted) {
    page.element.querySelector(".first-picture")?.remove();
    measure.painted = true;
  }
}

// A change of a media query, also where the browser has only the older way to hear of it.
function onMediaChange(query, listener) {
  const list = matchMedia(query);
  if (typeof list.addEventListener === "function") {
    list.addEventListener("change", listener, { once: true });
  } else {
    const once = () => {
      list.removeListener(once);
      listener();
    };
    list.addListener(once);
  }
}

// Two counts of screen pixels agree when they differ by a pixel at most: browsers snap a box to
// whole pixels by where it lies, not only by its size.
const agree = (a, b) => Math.abs(a - b) <= 1;

// A page's canvas now covers this many screen pixels; a page behind the other covers none.
function resized(index, width, height) {
  const { canvas } = pages[index];
  const measure = measures[index];
  if (width === 0 || height === 0) {
    return;
  }
  if (measure.stale || width !== canvas.width || height !== canvas.height) {
    measure.width = width;
    measure.height = height;
    paint(index);
  }
}

// How many screen pixels each canvas covers, from its CSS size and the screen's ratio. Where
// the browser counts them itself and its count agrees, its count stands; where it does not
// (an emulated screen, a browser without the count), this one does.
export function measureAll() {
  const { pageSize } = model;
  const ratio = window.devicePixelRatio || 1;
  pages.forEach((page, index) => {
    // A form scaled to fit is measured by its scale: engines disagree on whether a box's
    // rectangle counts the form's zoom.
    const box = fit === 1 ? page.canvas.getBoundingClientRect() : { width: pageSize.width * fit, height: pageSize.height * fit };
    const width = Math.round(box.width * ratio);
    const height = Math.round(box.height * ratio);
    const agrees = agree(width, page.canvas.width) && agree(height, page.canvas.height);
    if (!(countsScreenPixels && agrees && !measures[index].stale)) {
      resized(index, width, height);
    }
  });
}

// A new zoom or screen gives the canvases a new size in screen pixels. The browser's exact
// count of them is a refinement: where it lacks it, or ResizeObserver itself, the CSS size and
// the screen's ratio tell, measured again whenever the ratio changes.
export function watchScreen() {
  addEventListener("resize", fitToWindow);
  if (typeof ResizeObserver === "function") {
    const observer = new ResizeObserver((entries) => {
      // The content box is the form's own CSS pixels, before the form's scale to fit.
      const ratio = screenRatio();
      for (const entry of entries) {
        const index = pages.findIndex((p) => p.canvas === entry.target);
        // The browser's own count of screen pixels, where it has one that agrees with its
        // ratio; an emulated screen may count CSS pixels there instead.
        const box = entry.devicePixelContentBoxSize?.[0];
        const width = Math.round(entry.contentRect.width * ratio);
        const height = Math.round(entry.contentRect.height * ratio);
        const exact = box !== undefined && agree(box.inlineSize, width) && agree(box.blockSize, height);
        countsScreenPixels ||= exact;
        resized(index, exact ? box.inlineSize : width, exact ? box.blockSize : height);
      }
    });
    for (const page of pages) {
      try {
        observer.observe(page.canvas, { box: "device-pixel-content-box" });
      } catch {
        observer.observe(page.canvas);
      }
    }
  } else {
    addEventListener("resize", measureAll);
    measureAll();
  }
  const watchRatio = () =>
    onMediaChange(`(resolution: ${window.devicePixelRatio || 1}dppx)`, () => {
      measureAll();
      watchRatio();
    });
  watchRatio();
  // A new colour scheme gives the lines a new colour.
  const watchScheme = () =>
    onMediaChange("(prefers-color-scheme: dark)", () => {
      lineColour = null;
      document.documentElement.style.removeProperty("--edge");
      pages.forEach((_, i) => paint(i));
      watchScheme();
    });
  watchScheme();
}

