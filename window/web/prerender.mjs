// Runs the compiled form's creation and Load once, at build time, and writes what they leave
// on the page: the controls' places, texts and names, the lists' items, the tab in front, the
// shapes of both pages, and the picture of the page in front. The built page carries all of it
// in its markup and style, so that its first frame shows the form at once; the program then
// takes over the same elements.
//   node prerender.mjs PROGRAM PROGRAM.wasm CONTROLS OUT.json
// PROGRAM is the compiled form (form.mjs) and PROGRAM.wasm its program, reached as the page
// reaches them (site/page/program_link.js); CONTROLS the form's list of controls
// (form_controls.js). The items, the caption's runs and the shapes are made into markup by the
// page's own module (site/widgets/elements.js), as the running page makes them into elements.
import { readFileSync, writeFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { deflateSync } from "node:zlib";
import { formModel, inReadingOrder, placedWith, recordingBoundary } from "./site/page/form_model.js";
import { compiledProgram, linkProgram } from "./site/page/program_link.js";
import { attributesMarkup, captionRuns, chordInWords, escapeMarkup as html, item, shape as shapeElement, tabLook, toMarkup } from "./site/widgets/elements.js";

const [programPath, wasmPath, controlsPath, outPath] = process.argv.slice(2);
if (!programPath || !wasmPath || !controlsPath || !outPath) {
  console.error("usage: node prerender.mjs PROGRAM PROGRAM.wasm CONTROLS OUT.json");
  process.exit(2);
}
const { default: createForm } = await import(pathToFileURL(programPath));
const { ids, controlIds } = await import(pathToFileURL(controlsPath));

// What the form says is recorded, as the running page records it; a pick of the form's raises
// Click with the lists' texts, as the page's lists do.
const model = formModel({ ids, controlIds });
let program;
const boundary = recordingBoundary(model, {
  clickItem: (list) => program.click[list](model.texts[ids.cboRoot] ?? "", model.texts[ids.cboChord] ?? ""),
});

let ready = false;
const module = { boundary, ...compiledProgram(new WebAssembly.Module(readFileSync(wasmPath))), onRuntimeInitialized: () => (ready = true) };
createForm(module);
if (!ready) {
  console.error("prerender.mjs: the program did not start");
  process.exit(1);
}
program = linkProgram(module);
program.create();
program.load();

// The page in front as the program paints it at one screen pixel to a CSS pixel, in two
// layers: what has colours of its own, and where the lines go, which take the page's text
// colour as the browser gives it (the lines are what changes between two line colours).
function pictureOf(index) {
  const { width, height } = model.pageSize;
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

const box = ({ left, top, width, height }) => `left:${left}px;top:${top}px;width:${width}px;height:${height}px`;

const captionMarkup = ({ text, rootLength }) => captionRuns(text, rootLength).map(toMarkup).join("");

const itemsMarkup = (list) => model.items[list].map(({ text, spokenName }, index) => toMarkup(item(`${list}-list`, index, text, spokenName))).join("");

// Shapes in their reading order; their stacking is the style's.
const shapesMarkup = (pageIndex) => inReadingOrder(model.shapes[pageIndex]).map((shape) => toMarkup(shapeElement(shape.index, shape.drawn, shape.name))).join("");

function style(picture) {
  const rules = [];
  for (const [control, place] of Object.entries(model.places)) {
    rules.push(`${placedWith(model, control).map((id) => `#${id}`).join(", ")} { ${box(place)} }`);
  }
  rules.push(`#${ids.lblChord} { font-size: ${model.captionPoints}pt }`);
  rules.push(`#${ids.frmKavloG} { --strip-height: ${model.stripHeight}px }`);
  model.shapes.forEach((shapes, pageIndex) => {
    for (const shape of shapes.values()) {
      rules.push(`#${ids.SSTab1}-page${pageIndex} [data-shape="${shape.index}"] { ${box(shape)}; z-index: ${shape.stacking} }`);
    }
  });
  const { width, height } = model.pageSize;
  rules.push(`.first-picture { width: ${width}px; height: ${height}px; background: url("${picture.colours}") }`);
  rules.push(`.first-picture::after { -webkit-mask-image: url("${picture.lines}"); mask-image: url("${picture.lines}") }`);
  return rules.join("\n");
}

const { front, texts, names } = model;
const values = {
  title: html(texts[ids.frmKavloG] ?? ""),
  width: String(model.places[ids.frmKavloG].width),
  [`${ids.cboRoot}.name`]: html(names[ids.cboRoot]),
  [`${ids.cboRoot}.text`]: html(texts[ids.cboRoot]),
  [`${ids.cboRoot}.items`]: itemsMarkup(ids.cboRoot),
  [`${ids.cboChord}.name`]: html(names[ids.cboChord]),
  [`${ids.cboChord}.text`]: html(texts[ids.cboChord]),
  [`${ids.cboChord}.items`]: itemsMarkup(ids.cboChord),
  lblChord: captionMarkup(model.caption),
  spoken: toMarkup(chordInWords(model.caption.spokenName)),
  txtRoot: html(texts[ids.txtRoot]),
  cmdShow: html(texts[ids.cmdShow] ?? ""),
  style: style(pictureOf(front)),
};
const tabs = [ids.pianoTab, ids.guitarTab];
for (const index of [0, 1]) {
  const isFront = index === front;
  values[`tab${index}`] = html(texts[tabs[index]] ?? "");
  values[`tab${index}.state`] = attributesMarkup(tabLook(isFront)).trim();
  // The panel is named by its tab's caption itself, not through the tab: screen readers' say-all
  // then reads the tab in front as a tab, not as the name of what follows it.
  values[`page${index}.name`] = html(texts[tabs[index]] ?? "");
  values[`page${index}.description`] = html(names[tabs[index]] ?? "");
  values[`page${index}.hidden`] = isFront ? "" : "hidden";
  values[`page${index}.picture`] = isFront ? '<div class="first-picture" aria-hidden="true"></div>' : "";
  values[`page${index}.shapes`] = shapesMarkup(index);
}
writeFileSync(outPath, JSON.stringify(values, null, 1));
