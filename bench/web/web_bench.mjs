// Kavlo's page in Debian's Chromium and Firefox, measured: the first paint that shows the form
// against a floor page, the time to the first pick a user can make, the time from a pick to its
// painted frame, and the site's weight.
//   node web_bench.mjs SITE_FOLDER [ROUNDS [SAMPLES.json]]
// Prints "name value" lines; figures for Firefox carry the prefix "firefox_". SAMPLES.json gets
// each visit's counts and wall clock for bench/figures.py: in Chromium, the main thread's CPU
// time before the first paint that shows the form, by phase, from the trace; in both browsers,
// the elements made by script before that paint, the style and layout passes that script
// forced (Chromium), the WebAssembly compiled synchronously, and the first paint's time in ABBA
// pairs.
//
// The floor is a single-file static copy of the form after Load: the same style and font, the
// icon, both pages' pictures as images, no program and no policy. Each visit is a first visit in
// a browser context of its own, Kavlo's and the floor's taken in turn. In Chromium the first
// paint is read from the browser's trace (the Paint Timing API rounds to 4 ms); a paint before
// the form shows (a loading sign) does not count. Firefox has no such trace: its figures are
// the Paint Timing API's.
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch } from "../../tests/web/browsers.mjs";
import { serve } from "../../tests/web/serve.mjs";
import { phases, phasesBetween } from "./trace_phases.mjs";

const [siteFolder, roundsText = "21", samplesFile = null] = process.argv.slice(2);
const rounds = Number(roundsText);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const formShown = () => !document.getElementById("frmKavloG")?.classList.contains("loading") && document.getElementById("starting")?.hidden;

// The floor, made from the page as Kavlo leaves it after Load, with both pages painted.
async function writeFloor(browser, url, folder) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(formShown);
  await page.click("#SSTab1-tab0");
  await page.click("#SSTab1-tab1");
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const html = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    const canvases = document.querySelectorAll("canvas");
    copy.querySelectorAll("canvas").forEach((canvas, i) => {
      const picture = document.createElement("img");
      picture.src = canvases[i].toDataURL("image/png");
      picture.alt = "";
      picture.setAttribute("style", "position:absolute;left:0;top:0;width:100%;height:100%");
      canvas.replaceWith(picture);
    });
    copy.querySelectorAll("script, meta[http-equiv], link[rel=manifest]").forEach((node) => node.remove());
    copy.querySelectorAll("input").forEach((input, i) => input.setAttribute("value", document.querySelectorAll("input")[i].value));
    return `<!DOCTYPE html>\n${copy.outerHTML}`;
  });
  await writeFile(join(folder, "floor.html"), html);
  await page.close();
}

// From a trace: the first paint that shows the form, as { ms after navigation, ts }: the main
// thread's first Paint once the form has been parsed (the page's firstContentfulPaint comes
// with the frame's presentation, after what the main thread did next).
function tracedPaint(events, markName) {
  const navigation = events.find((event) => event.name === "navigationStart" && event.args?.data?.isLoadingMainFrame && event.args.data.documentLoaderURL?.startsWith("http"));
  const mark = events.find((event) => event.name === markName);
  const paint = events.filter((event) => event.name === "Paint" && event.pid === navigation.pid && event.ts >= mark.ts).sort((a, b) => a.ts - b.ts)[0];
  return { ms: (paint.ts - navigation.ts) / 1000, ts: paint.ts, since: navigation.ts };
}

// Counted in the page from its first script on, up to the frame that first shows the form
// (the animation frame callbacks of a frame run before its paint): the elements that script
// made, and the bytes of WebAssembly compiled while the page waited.
function countUntilShown() {
  const counts = { elementsMade: 0, wasmBytesCompiledAtOnce: 0 };
  const made = Document.prototype.createElement;
  Document.prototype.createElement = function (...args) {
    counts.elementsMade += 1;
    return made.apply(this, args);
  };
  WebAssembly.Module = new Proxy(WebAssembly.Module, {
    construct(target, args) {
      counts.wasmBytesCompiledAtOnce += args[0]?.byteLength ?? 0;
      return Reflect.construct(target, args);
    },
  });
  // The form shows once the parser has made its last part: Kavlo's page carries it in its
  // markup, as the floor does. The mark tells the trace which paint is the form's.
  let parsed = false;
  new MutationObserver((_, observer) => {
    if (!parsed && document.getElementById("SSTab1-page1") !== null) {
      parsed = true;
      performance.mark("kavlo-form-shown");
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true });
  const look = () => {
    if (parsed) {
      window.kavloCountsAtFirstPaint = { ...counts };
      window.kavloFirstFrame = performance.now();
    } else {
      requestAnimationFrame(look);
    }
  };
  requestAnimationFrame(look);
}

// One first visit: the first paint showing the form, and where asked, the first pick a user can
// make, the driver pressing the keys from the moment the document commits, taken from the frame
// that first shows the form.
async function visit(browser, url, options) {
  // A visit whose driver call the browser loses (a click that times out while the page is
  // still arriving; a frame Firefox reports detached) is made again, up to three times.
  for (let attempt = 1; ; ++attempt) {
    try {
      return await visitOnce(browser, url, options);
    } catch (error) {
      if (attempt === 3) throw error;
      console.error(`a visit was lost and is made again: ${error.message}`);
    }
  }
}

async function visitOnce(browser, url, { chromium, pick = false, mark = "kavlo-form-shown" }) {
  const context = await browser.createBrowserContext();
  try {
    return await visitIn(context, url, { chromium, pick, mark });
  } finally {
    await context.close().catch(() => {});
  }
}

async function visitIn(context, url, { chromium, pick, mark }) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    // The first pick: the caption shows another chord than C major once the form works.
    new MutationObserver(() => {
      const form = document.getElementById("frmKavloG");
      const caption = document.getElementById("lblChord")?.textContent;
      const working = form !== null && !form.classList.contains("loading");
      if (window.kavloFirstPick === undefined && working && caption !== undefined && caption !== "C") {
        window.kavloFirstPick = performance.now();
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await page.evaluateOnNewDocument(countUntilShown);
  // Whether a press on the field and then a key came while the page was still arriving, for
  // the page to keep and hand to the program as it starts.
  await page.evaluateOnNewDocument(() => {
    const arriving = () => document.documentElement.dataset.startup !== "started";
    new MutationObserver(() => (window.kavloStarted ??= arriving() ? undefined : performance.now())).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-startup"] });
    addEventListener("pointerdown", () => (window.kavloPressWhileArriving ||= arriving()), { capture: true });
    addEventListener("keydown", () => (window.kavloKeyWhileArriving ||= arriving() && window.kavloPressWhileArriving === true), { capture: true });
  });
  // A visit for the first pick is not traced: its times are the page's own, from the frame
  // that first shows the form to the pick.
  const traced = chromium && !pick;
  if (traced) {
    await page.tracing.start({ categories: ["toplevel", "loading", "devtools.timeline", "disabled-by-default-devtools.timeline", "blink.user_timing", "v8", "v8.wasm", "blink"] });
  }
  const arriving = page.goto(url, { waitUntil: "load" });
  let picked;
  if (pick) {
    // A click on the root list's field and a Down, again until one has come while the page
    // arrived, or is a pick; then no more, as a user presses once: a flood of input from the
    // driver would itself hold the page's start back.
    let kept = false;
    for (let tries = 0; tries < 1000 && picked === undefined && !kept; ++tries) {
      await page.mouse.click(28, 18);
      await page.keyboard.press("ArrowDown");
      ({ picked, kept } = await page.evaluate(() => ({ picked: window.kavloFirstPick, kept: window.kavloKeyWhileArriving === true })).catch(() => ({ picked: undefined, kept: false })));
    }
    if (picked === undefined) {
      await page.waitForFunction(() => window.kavloFirstPick !== undefined);
      picked = await page.evaluate(() => window.kavloFirstPick);
    }
  }
  await arriving;
  await page.waitForFunction(formShown);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  let paint;
  let work = null;
  let started;
  if (pick) {
    [paint, started] = await page.evaluate(() => [window.kavloFirstFrame, window.kavloStarted]);
  } else if (traced) {
    const events = JSON.parse(new TextDecoder().decode(await page.tracing.stop())).traceEvents;
    const traced = tracedPaint(events, mark);
    paint = traced.ms;
    work = phasesBetween(events, traced.since, traced.ts);
  } else {
    paint = await page.evaluate(() => performance.getEntriesByName("first-contentful-paint")[0]?.startTime);
  }
  const counts = await page.evaluate(() => window.kavloCountsAtFirstPaint);
  return { paint, pick: picked, started, work, counts };
}

// A pick with a real key press, from the key's event to the end of its handling (the refresh
// and the repaint of the page's canvas), and to the frame that follows.
async function picksToFrames(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(formShown);
  await page.evaluate(() => {
    window.pickTimes = [];
    addEventListener(
      "keydown",
      (event) => {
        const pick = { handled: 0, frame: 0, start: event.timeStamp };
        window.pickTimes.push(pick);
        // The frame this rendering step paints holds the new picture.
        requestAnimationFrame(() => (pick.frame = performance.now() - pick.start));
      },
      { capture: true },
    );
    addEventListener("keydown", (event) => (window.pickTimes.at(-1).handled = performance.now() - event.timeStamp));
  });
  await page.click("#cboChord input");
  for (let root = 0; root < 12; ++root) {
    for (let chord = 0; chord < 17; ++chord) {
      await page.keyboard.press("ArrowDown");
    }
    for (let chord = 0; chord < 17; ++chord) {
      await page.keyboard.press("ArrowUp");
    }
  }
  await new Promise((done) => setTimeout(done, 100));
  const picks = await page.evaluate(() => window.pickTimes);
  await page.close();
  return picks;
}

async function measure(name, folder, site) {
  const chromium = name === "chromium";
  const browser = await launch(name);
  const prefix = chromium ? "" : `${name}_`;
  try {
    await writeFloor(browser, site.url, folder);
    const visits = { kavlo: [], floor: [] };
    const firstPicks = [];
    await visit(browser, site.url, { chromium }); // the browser warmed up once
    for (let round = 0; round < rounds; ++round) {
      const [first, second] = round % 2 === 0 ? ["kavlo", "floor"] : ["floor", "kavlo"];
      for (const which of [first, second]) {
        const url = which === "kavlo" ? site.url : `${site.url}floor.html`;
        visits[which].push(await visit(browser, url, { chromium, mark: "kavlo-form-shown" }));
      }
    }
    const kavlo = visits.kavlo.map((v) => v.paint);
    const floor = visits.floor.map((v) => v.paint);
    samples.push(...countsOf(name, visits));
    walls.push({ front: `Web, ${name}`, measure: "first paint showing the form", pairs: kavlo.map((k, i) => [k, floor[i]]), goal: 1.1 });
    for (let round = 0; round < rounds; ++round) {
      const { paint, pick, started } = await visit(browser, site.url, { chromium, pick: true, mark: "kavlo-form-shown" });
      firstPicks.push({ paint, pick, started });
    }
    const picks = await picksToFrames(browser, site.url);
    const kavloMs = median(kavlo);
    const floorMs = median(floor);
    console.log(`${prefix}startup_kavlo_ms ${kavloMs.toFixed(1)}`);
    console.log(`${prefix}startup_floor_ms ${floorMs.toFixed(1)}`);
    console.log(`${prefix}startup_difference_ms ${(kavloMs - floorMs).toFixed(1)}`);
    console.log(`${prefix}startup_ratio ${(kavloMs / floorMs).toFixed(3)}`);
    const picked = firstPicks.filter((visit) => visit.pick !== undefined);
    console.log(`${prefix}first_pick_ms ${median(picked.map((visit) => visit.pick)).toFixed(1)}`);
    console.log(`${prefix}first_pick_after_first_paint_ms ${median(picked.map((visit) => visit.pick - visit.paint)).toFixed(1)}`);
    console.log(`${prefix}first_picks_measured ${picked.length}`);
    console.log(`${prefix}started_after_first_paint_ms ${median(picked.map((visit) => visit.started - visit.paint)).toFixed(1)}`);
    console.log(`${prefix}pick_handled_ms ${median(picks.map((p) => p.handled)).toFixed(3)}`);
    console.log(`${prefix}pick_to_frame_ms ${median(picks.map((p) => p.frame)).toFixed(2)}`);
    console.log(`${prefix}picks_measured ${picks.length}`);
    console.log(`${prefix}picks_painted_in_next_frame ${picks.filter((p) => p.frame > 0 && p.handled < p.frame).length}`);
  } finally {
    await browser.close();
  }
}

// The counts of the visits, Kavlo's against the floor's, for bench/figures.py.
const samples = [];
const walls = [];
function countsOf(name, visits) {
  const front = `Web, ${name}`;
  const series = (measure, unit, value, goal) => ({ front, measure, unit, kavlo: visits.kavlo.map(value), floor: visits.floor.map(value), ...(goal ? { goal } : {}) });
  const counts = [];
  if (name === "chromium") {
    counts.push(series("main-thread CPU before the first paint", "ms", (v) => v.work.cpuMs.total, 1.1));
    for (const phase of phases) {
      counts.push(series(`- of it ${phase}`, "ms", (v) => v.work.cpuMs[phase]));
    }
    counts.push(series("style passes forced by script", "", (v) => v.work.forcedStyle));
    counts.push(series("layout passes forced by script", "", (v) => v.work.forcedLayout));
  }
  counts.push(series("elements made by script before the first paint", "", (v) => v.counts?.elementsMade ?? 0));
  counts.push(series("WebAssembly bytes compiled synchronously", "bytes", (v) => v.counts?.wasmBytesCompiledAtOnce ?? 0));
  return counts;
}

// The site and its floor, served as a static host serves them.
const folder = await mkdtemp(join(tmpdir(), "kavlo-bench-"));
await cp(siteFolder, folder, { recursive: true });
const site = await serve(folder, { testHooks: false });
try {
  await measure("chromium", folder, site);
  if (!process.env.KAVLO_BENCH_CHROMIUM_ONLY) await measure("firefox", folder, site);
} finally {
  await site.close();
  await rm(folder, { recursive: true });
}

// The whole site, each file compressed as a web server sends it.
const files = await readdir(siteFolder);
let weight = 0;
for (const file of files) {
  weight += gzipSync(await readFile(join(siteFolder, file)), { level: 9 }).length;
}
console.log(`site_weight_KiB ${(weight / 1024).toFixed(1)}`);
console.log(`site_files ${files.length}`);
if (samplesFile !== null) {
  await writeFile(samplesFile, JSON.stringify({ counts: samples, wall: walls }, null, 1));
}
