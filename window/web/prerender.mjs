// Runs the compiled form's creation and Load once, at build time, and writes what they leave
// on the page: the controls' places, texts and names, the lists' items, the tab in front, the
// shapes of both pages, and the picture of the page in front. The built page carries all of it
// in its markup and style, so that its first frame shows the form at once; the program then
// takes over the same elements.
//   node prerender.mjs PROGRAM OUT.json
// PROGRAM is the compiled form (form.js), reached as the page reaches it (site/program_link.js);
// the boundary here follows site/boundary.js call by call. Every control that the form names
// must be in the page's markup (site/index.html): a name that is not fails the build.
import { readFileSync, writeFileSync } from "node:fs";
import vm from "node:vm";
import { deflateSync } from "node:zlib";

const [programPath, outPath] = process.argv.slice(2);
if (!programPath || !outPath) {
  console.error("usage: node prerender.mjs PROGRAM OUT.json");
  process.exit(2);
}
const site = new URL("site/", import.meta.url);
const markup = readFileSync(new URL("index.html", site), "utf8");

const state = {
  places: {},
  captionPoints: 0,
  pageSize: { width: 0, height: 0 },
  stripHeight: 0,
  texts: { cboRoot: "", cboChord: "", txtRoot: "" },
  names: {},
  items: { cboRoot: [], cboChord: [] },
  front: 0,
  caption: { text: "", rootLength: 0 },
  shapes: [new Map(), new Map()],
};

let program;
let ids = []; // the controls as the form names them
const click = (list) => program.click[list](state.texts.cboRoot, state.texts.cboChord);
const boundary = {
  nameControls(names) {
    const missing = names.filter((id) => !markup.includes(`id="${id}"`));
    if (missing.length > 0) {
      console.error(`prerender.mjs: the form names controls that index.html lacks: ${missing.join(", ")}`);
      process.exit(1);
    }
    ids = names;
  },
  place(control, left, top, width, height) {
    state.places[ids[control]] = { left, top, width, height };
  },
  captionSize: (points) => (state.captionPoints = points),
  sizePages(width, height, stripHeight) {
    state.pageSize = { width, height };
    state.stripHeight = stripHeight;
  },
  setText: (control, text) => (state.texts[ids[control]] = text),
  describe: (control, text) => (state.names[ids[control]] = text),
  appendItem: (list, text, spokenName) => state.items[ids[list]].push({ text, spokenName }),
  clickItem(list, index) {
    const items = state.items[ids[list]];
    if (index >= 0 && index < items.length) {
      state.texts[ids[list]] = items[index].text;
      click(ids[list]);
    }
  },
  showPage: (index) => (state.front = index),
  setCaption: (text, rootLength, spokenName) => (state.caption = { text, rootLength, spokenName }),
  addShape(pageIndex, index, readingPlace, left, top, width, height) {
    state.shapes[pageIndex].set(index, { index, readingPlace, left, top, width, height, name: "", drawn: false });
  },
  showShape(pageIndex, index, drawn, name) {
    Object.assign(state.shapes[pageIndex].get(index), { drawn, name });
  },
  repaint: () => {},
};

const context = vm.createContext({ console, WebAssembly, TextDecoder, Uint8Array, Uint16Array, Int32Array, atob, setTimeout, clearTimeout });
vm.runInContext(readFileSync(programPath, "utf8"), context);
vm.runInContext(readFileSync(new URL("program_link.js", site), "utf8"), context);
let ready = false;
const module = { boundary, onRuntimeInitialized: () => (ready = true) };
context.createForm(module);
if (!ready) {
  console.error("prerender.mjs: the program did not start");
  process.exit(1);
}
program = context.linkProgram(module);
program.create();
program.load();

// The page in front as the program paints it at one screen pixel to a CSS pixel, in two
// layers: what has colours of its own, and where the lines go, which take the page's text
// colour as the browser gives it (the lines are what changes between two line colours).
function pictureOf(index) {
  const { width, height } = state.pageSize;
  const paint = (rgb) => Uint8Array.from(program.paint(index, width, height, 1, rgb));
  const black = paint(0x000000);
  const white = paint(0xffffff);
  const colours = Uint8Array.from(black);
  const lines = new Uint8Array(width * height * 4);
  for (let i = 0; i < black.length; i += 4) {
    if (black[i] !== white[i] || black[i + 1] !== white[i + 1] || black[i + 2] !== white[i + 2]) {
      colours.fill(0, i, i + 4);
      lines.set([0, 0, 0, 255], i);
    }
  }
  return { colours: png(width, height, colours), lines: png(width, height, lines) };
}

// An RGBA picture as a PNG file, as a data: URL.
function png(width, height, rgba) {
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) {
    rows[y * (width * 4 + 1)] = 0;
    Buffer.from(rgba.buffer, y * width * 4, width * 4).copy(rows, y * (width * 4 + 1) + 1);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const file = Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header), chunk("IDAT", deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
  return `data:image/png;base64,${file.toString("base64")}`;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

const html = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
const box = ({ left, top, width, height }) => `left:${left}px;top:${top}px;width:${width}px;height:${height}px`;

// The caption as the page's setCaption writes it: root and suffix each a run of their own.
function captionMarkup({ text, rootLength }) {
  const runs = rootLength > 0 && rootLength < text.length ? [text.slice(0, rootLength), text.slice(rootLength)] : [text];
  return runs.map((run) => `<bdi>${html(run)}</bdi>`).join("");
}

const itemsMarkup = (list) =>
  state.items[list]
    .map(({ text, spokenName }, index) => `<li role="option" id="${list}-list-${index}" aria-selected="false" translate="no"${spokenName !== text ? ` aria-label="${html(spokenName)}"` : ""}>${html(text)}</li>`)
    .join("");

// Shapes in their reading order, each stacked by the order the form gave them.
function shapesMarkup(pageIndex) {
  return [...state.shapes[pageIndex].values()]
    .sort((a, b) => a.readingPlace - b.readingPlace)
    .map((shape) => `<div role="img" data-shape="${shape.index}" aria-label="${html(shape.name)}"${shape.drawn ? "" : " hidden"}></div>`)
    .join("");
}

function style(picture) {
  const rules = [];
  for (const [control, place] of Object.entries(state.places)) {
    rules.push(`#${control}${control === "lblChord" ? ", #chordSpoken" : ""} { ${box(place)} }`);
  }
  rules.push(`#lblChord { font-size: ${state.captionPoints}pt }`);
  rules.push(`#frmKavloG { --strip-height: ${state.stripHeight}px }`);
  state.shapes.forEach((shapes, pageIndex) => {
    [...shapes.values()].forEach((shape, stacking) => {
      rules.push(`#SSTab1-page${pageIndex} [data-shape="${shape.index}"] { ${box(shape)}; z-index: ${stacking} }`);
    });
  });
  const { width, height } = state.pageSize;
  rules.push(`.first-picture { width: ${width}px; height: ${height}px; background: url("${picture.colours}") }`);
  rules.push(`.first-picture::after { -webkit-mask-image: url("${picture.lines}"); mask-image: url("${picture.lines}") }`);
  return rules.join("\n");
}

const front = state.front;
const values = {
  title: html(state.texts.frmKavloG ?? ""),
  width: String(state.places.frmKavloG.width),
  "cboRoot.name": html(state.names.cboRoot),
  "cboRoot.text": html(state.texts.cboRoot),
  "cboRoot.items": itemsMarkup("cboRoot"),
  "cboChord.name": html(state.names.cboChord),
  "cboChord.text": html(state.texts.cboChord),
  "cboChord.items": itemsMarkup("cboChord"),
  lblChord: captionMarkup(state.caption),
  spoken: html(state.caption.spokenName),
  txtRoot: html(state.texts.txtRoot),
  cmdShow: html(state.texts.cmdShow ?? ""),
  style: style(pictureOf(front)),
};
for (const index of [0, 1]) {
  const isFront = index === front;
  values[`tab${index}`] = html(state.texts[`SSTab1-tab${index}`] ?? "");
  values[`tab${index}.state`] = `aria-selected="${isFront}" tabindex="${isFront ? 0 : -1}"`;
  values[`page${index}.description`] = html(state.names[`SSTab1-tab${index}`] ?? "");
  values[`page${index}.hidden`] = isFront ? "" : "hidden";
  values[`page${index}.picture`] = isFront ? '<div class="first-picture" aria-hidden="true"></div>' : "";
  values[`page${index}.shapes`] = shapesMarkup(index);
}
writeFileSync(outPath, JSON.stringify(values, null, 1));
