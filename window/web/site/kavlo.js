// The page's side of the form frmKavloG: it makes the controls work and paints what the
// compiled form (createForm, with its program inside) draws. The form keeps the keys and dots;
// the texts stay in the controls here. The page's markup already shows C major as Load leaves
// it; this runs at the end of the page, and starts the program once that first frame is out.

const byId = (id) => document.getElementById(id);
const formElement = byId("frmKavloG");
const starting = byId("starting");

// What the page says when the form cannot work; the form is then taken away, so that no dead
// controls are left. A program that did not arrive whole, or does not compile, is told by the
// page's watchdog (starting.js) once the page has loaded, as is a page cut short before this.
const sentences = {
  noWebAssembly: "Kavlo cannot start: WebAssembly is switched off or not supported in this browser. Switch it on, or open Kavlo in another browser.",
  lacking: "Kavlo cannot start: this browser lacks something the page needs. Update the browser, or open Kavlo in another one.",
};

// What the page cannot do without, each with a test of whether this browser has it.
const needs = [
  ["canvas pictures", () => typeof ImageData === "function" && typeof CanvasRenderingContext2D === "function" && typeof CanvasRenderingContext2D.prototype.putImageData === "function"],
  ["replacing children", () => typeof Element.prototype.replaceChildren === "function"],
  ["media queries", () => typeof matchMedia === "function"],
  ["animation frames", () => typeof requestAnimationFrame === "function"],
];

function fail(sentence, cause) {
  formElement.remove();
  starting.textContent = sentence;
  starting.classList.add("failed");
  if (cause !== undefined) {
    console.error(cause);
  }
}

let program = null; // the compiled form's exports, once it runs
const pages = [];

// The lists raise Click on a pick, also inside Load.
let tabControl;
let lists;
const label = byId("lblChord");
const spoken = byId("chordSpoken");
const txtRoot = byId("txtRoot");
const cmdShow = byId("cmdShow");

// The page's text colour as the browser resolves it, for the strings and frets, as 0xRRGGBB;
// read again when the colour scheme changes. The controls' edges must show against the page:
// where the browser's button border is the page's own background (WebKitGTK's is), the grey of
// disabled text draws them instead. Both are read together when the program first paints,
// after the page's first frame, which the page's markup and style draw without them.
let lineColour = null;
function pageTextColour() {
  if (lineColour === null) {
    const form = getComputedStyle(formElement);
    const [r, g, b] = form.color.match(/\d+/g).map(Number);
    lineColour = (r << 16) | (g << 8) | b;
    if (getComputedStyle(pages[0].frame).borderTopColor === form.backgroundColor) {
      document.documentElement.style.setProperty("--edge", "GrayText");
    }
  }
  return lineColour;
}

// The tab control's pages in CSS pixels: each page's canvas covers all of the tab control.
const pageSize = { width: 0, height: 0 };

// In a window narrower than the form (a phone, or a desktop zoomed to 400 %), the whole form
// scales down to fit, with no sideways scrolling; above the form's width nothing changes.
let formWidth = 0;
let fit = 1;
function fitToWindow() {
  // The window's width is read only where the form may not fit: reading it makes the browser
  // lay out the page at once, which a media query's answer does not.
  const narrow = formWidth > 0 && matchMedia(`(max-width: ${formWidth - 1}px)`).matches;
  const room = narrow ? document.documentElement.clientWidth : formWidth;
  const wanted = room > 0 && room < formWidth ? room / formWidth : 1;
  if (wanted !== fit) {
    fit = wanted;
    formElement.style.zoom = fit === 1 ? "" : String(fit);
    // Where the engine tells no new size of a canvas for a new zoom (WebKit), this does.
    if (pages.length > 0 && running === 0) {
      measureAll();
    }
  }
}

// Screen pixels to one of the form's CSS pixels.
const screenRatio = () => (window.devicePixelRatio || 1) * fit;

// Paints a page in front at the screen's pixels; a page behind is painted when it is shown.
// Every key and dot lands on whole pixels whatever told the canvas its size.
function paint(index) {
  const page = pages[index];
  if (page.element.hidden) {
    page.stale = true;
    return;
  }
  const ratio = screenRatio();
  const width = page.width || Math.round(pageSize.width * ratio);
  const height = page.height || Math.round(pageSize.height * ratio);
  if (page.canvas.width !== width || page.canvas.height !== height) {
    page.canvas.width = width;
    page.canvas.height = height;
  }
  // The screen's ratio where the canvas covers as many pixels as it says; otherwise, as an
  // emulated screen may have it, the canvas's own.
  const scale = agree(width, pageSize.width * ratio) ? ratio : width / pageSize.width;
  const pointer = program.paint(index, width, height, scale, pageTextColour());
  const pixels = new Uint8ClampedArray(program.memory().buffer, pointer, width * height * 4);
  page.context.putImageData(new ImageData(pixels, width, height), 0, 0);
  page.stale = false;
  page.firstPicture?.remove();
  page.firstPicture = null;
}

// Pages whose shapes changed; each is painted once, when the outermost of the form's handlers
// returns (a Click nested in Load is painted with the rest of Load).
const outOfDate = new Set();
let saidOnReturn = null; // the chord in words, once the handlers return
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
    // A plain live region rather than a status, which browse mode reads as "status bar"
    // without its words; written only when the words change.
    if (saidOnReturn !== null && spoken.textContent !== saidOnReturn) {
      spoken.textContent = saidOnReturn;
    }
    saidOnReturn = null;
  }
}

function bdi(text) {
  const run = document.createElement("bdi");
  run.textContent = text;
  return run;
}

// The controls that hold a text, by their names on the form; made once the lists and the tab
// control are.
let textControls = null;
function makeTextControls() {
  const describePage = (index) => (text) => tabControl.page(index).setAttribute("aria-description", text);
  const list = (name) => ({ get: () => lists[name].text, set: (text) => (lists[name].text = text), describe: (text) => (lists[name].name = text) });
  return {
    cboRoot: list("cboRoot"),
    cboChord: list("cboChord"),
    txtRoot: { get: () => txtRoot.value, set: (text) => (txtRoot.value = text) },
    frmKavloG: { set: (text) => (document.title = text) },
    "SSTab1-tab0": { set: (text) => (tabControl.tab(0).textContent = text), describe: describePage(0) },
    "SSTab1-tab1": { set: (text) => (tabControl.tab(1).textContent = text), describe: describePage(1) },
    cmdShow: { set: (text) => (cmdShow.textContent = text) },
    lblChord: { set: (text) => (label.textContent = text) },
  };
}

// What the compiled form asks of the page (window/web/page_side.hpp).
const page = {
  place(control, left, top, width, height) {
    if (control === formElement.id) {
      formWidth = width;
    }
    // The chord in words lies over the caption, where browse mode and say-all find it.
    const elements = control === label.id ? [label, spoken] : [byId(control)];
    for (const { style } of elements) {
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
  text: (control) => textControls[control].get(),
  setText: (control, text) => textControls[control].set(text),
  describe: (control, text) => textControls[control].describe(text),
  appendItem: (list, text, spokenName) => lists[list].appendItem(text, spokenName),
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
    // Told once the form's handlers are done (run): what screen readers hear is where the
    // form ends up, not a chord it passes through on the way, as Load's first refresh.
    saidOnReturn = spokenName;
  },

  // Each key and dot is a graphic for screen readers, at its place on the page; the page's
  // markup brings them, placed by its style. They come bottom first; screen readers meet them
  // in their reading order (keys in pitch order, dots string by string from the low E), while
  // each keeps its place in the stacking for what lies under a finger or pointer.
  addShape(pageIndex, index, readingPlace, left, top, width, height, name) {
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
    shape.setAttribute("aria-label", name);
    shape.dataset.reading = readingPlace;
    shapes.set(index, shape);
  },
  showShape(pageIndex, index, drawn, state) {
    const shape = pages[pageIndex].shapes.get(index);
    shape.hidden = !drawn;
    shape.setAttribute("aria-description", state);
  },
  repaint: (pageIndex) => outOfDate.add(pageIndex),

  // A text of the compiled form's memory, code unit by code unit.
  textAt(pointer, length) {
    const units = new Uint16Array(program.memory().buffer, pointer, length);
    let text = "";
    for (let start = 0; start < units.length; start += 8192) {
      text += String.fromCharCode.apply(null, units.subarray(start, start + 8192));
    }
    return text;
  },
};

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
  const page = pages[index];
  if (width === 0 || height === 0) {
    return;
  }
  if (page.stale || width !== page.canvas.width || height !== page.canvas.height) {
    page.width = width;
    page.height = height;
    paint(index);
  }
}

// How many screen pixels each canvas covers, from its CSS size and the screen's ratio. Where
// the browser counts them itself and its count agrees, its count stands; where it does not
// (an emulated screen, a browser without the count), this one does.
let countsScreenPixels = false;
function measureAll() {
  const ratio = window.devicePixelRatio || 1;
  pages.forEach((page, index) => {
    // A form scaled to fit is measured by its scale: engines disagree on whether a box's
    // rectangle counts the form's zoom.
    const box = fit === 1 ? page.canvas.getBoundingClientRect() : { width: pageSize.width * fit, height: pageSize.height * fit };
    const width = Math.round(box.width * ratio);
    const height = Math.round(box.height * ratio);
    const agrees = agree(width, page.canvas.width) && agree(height, page.canvas.height);
    if (!(countsScreenPixels && agrees && !page.stale)) {
      resized(index, width, height);
    }
  });
}

// A new zoom or screen gives the canvases a new size in screen pixels. The browser's exact
// count of them is a refinement: where it lacks it, or ResizeObserver itself, the CSS size and
// the screen's ratio tell, measured again whenever the ratio changes.
function watchScreen() {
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

// The compiled form's exports, each by what it does.
function bind(module) {
  return {
    create: module._kavlo_create,
    load: module._kavlo_load,
    click: { cboRoot: module._kavlo_cboRoot_click, cboChord: module._kavlo_cboChord_click, cmdShow: module._kavlo_cmdShow_click },
    paint: module._kavlo_paint,
    memory: () => module.HEAPU8,
  };
}

// Once the form shows, the site is kept for visits without the network; not from a file, where
// browsers keep nothing.
function keepForOffline() {
  if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) {
    return;
  }
  const register = () => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch((error) => console.warn("Kavlo is not kept for offline use:", error));
  if (document.readyState === "complete") {
    register();
  } else {
    addEventListener("load", register, { once: true });
  }
}

// Before the first frame: whether this browser can run the form at all, and the form's scale
// for a narrow window. The page's markup already shows the form as Load leaves it; the program
// starts once that frame is out, and takes over the same elements.
function arrive() {
  if (typeof WebAssembly !== "object" || WebAssembly === null || typeof WebAssembly.Module !== "function") {
    fail(sentences.noWebAssembly);
    return;
  }
  const lacking = needs.filter(([, present]) => !present()).map(([what]) => what);
  if (lacking.length > 0) {
    fail(sentences.lacking, `missing: ${lacking.join(", ")}`);
    return;
  }
  formElement.setAttribute("data-arrived", "");
  formWidth = Number(formElement.dataset.width) || 0;
  fitToWindow();
  afterFirstFrame(start);
}

// A program that does not compile or start leaves the page's watchdog (starting.js) to say so.
function broken(cause) {
  console.error(cause);
  document.dispatchEvent(new Event("kavlo-broken"));
}

function start() {
  let ready = false;
  const module = { page, onRuntimeInitialized: () => (ready = true) };
  try {
    createForm(module).catch?.(() => {});
  } catch (error) {
    broken(error);
    return;
  }
  if (!ready) {
    broken("Kavlo's program did not start");
    return;
  }
  program = bind(module);

  tabControl = new TabControl(byId("SSTab1"), () => {
    if (running === 0 && pages.length > 0) {
      measureAll();
    }
  });
  const handle = (control) => () => run(() => program.click[control]());
  lists = {
    cboRoot: new ComboBox(byId("cboRoot"), handle("cboRoot")),
    cboChord: new ComboBox(byId("cboChord"), handle("cboChord")),
  };
  cmdShow.addEventListener("click", handle("cmdShow"));
  textControls = makeTextControls();
  // Each page's canvas has exactly as many pixels as the screen pixels it covers.
  [0, 1].forEach((index) => {
    const element = tabControl.page(index);
    const canvas = element.querySelector("canvas");
    const firstPicture = element.querySelector(".first-picture");
    pages.push({ element, frame: element.querySelector(".frame"), canvas, context: canvas.getContext("2d"), shapes: new Map(), width: 0, height: 0, stale: true, firstPicture });
  });

  // The form's Load, over the controls as the page's markup made them: both lists filled and
  // C major drawn, now in the screen's own pixels.
  run(() => {
    program.create();
    fitToWindow();
    program.load();
  });
  formElement.classList.remove("loading");
  starting.hidden = true;
  watchScreen();
  // What came before the form could take it (early_input.js), now taken in order, in one go:
  // the pages are painted, and the chord told, once, for where it ends.
  document.dispatchEvent(new CustomEvent("kavlo-started", { detail: (events) => run(() => replayEarlyInput(events)) }));
  keepForOffline();
}

// Runs once the next frame has been painted: a frame's callbacks run before its paint, and a
// task queued from one runs after it. A message's task comes at once; a timer's may wait behind
// the page's loading work.
function afterFirstFrame(task) {
  requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      task();
    };
    channel.port2.postMessage(null);
  });
}



arrive();
