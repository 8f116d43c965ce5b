// Kavlo's page in Debian's Chromium, measured: start-up against a floor page with the same
// controls and no program, the time from a pick to its painted frame, and the page's weight.
//   node web_bench.mjs SITE_FOLDER [ROUNDS]
// Prints "name value" lines.
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch } from "../../tests/web/browsers.mjs";
import { serve } from "../../tests/web/serve.mjs";

const [siteFolder, roundsText = "21"] = process.argv.slice(2);
const rounds = Number(roundsText);
const folder = await mkdtemp(join(tmpdir(), "kavlo-bench-"));
await cp(siteFolder, folder, { recursive: true });
const site = await serve(folder);
const browser = await launch("chromium");

// The floor: the page as Kavlo leaves it after Load, its controls with their places, texts and
// items, saved as plain HTML with the same stylesheet and no program (no scripts, empty
// canvases).
{
  const page = await browser.newPage();
  await page.goto(site.url, { waitUntil: "load" });
  await page.waitForFunction(() => !document.getElementById("frmKavloG").classList.contains("loading"));
  const html = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    copy.querySelectorAll("script, link[rel=modulepreload], link[rel=preload][as=fetch]").forEach((node) => node.remove());
    copy.querySelectorAll("input").forEach((input, i) => input.setAttribute("value", document.querySelectorAll("input")[i].value));
    return `<!DOCTYPE html>\n${copy.outerHTML}`;
  });
  await writeFile(join(folder, "floor.html"), html);
  await page.close();
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Navigation to the first frame with content: for Kavlo, the frame that shows C major, as
// the form shows nothing before its Load has drawn it. Each load a first visit, in a
// browser context of its own with nothing cached.
async function firstFrame(path) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(site.url + path, { waitUntil: "load" });
  const time = await page.evaluate(() => new Promise((done) => {
    const look = () => {
      const paint = performance.getEntriesByName("first-contentful-paint")[0];
      paint ? done(paint.startTime) : requestAnimationFrame(look);
    };
    look();
  }));
  await context.close();
  return time;
}

const kavlo = [];
const floor = [];
await firstFrame("index.html"); // the browser warmed up once
for (let round = 0; round < rounds; ++round) {
  floor.push(await firstFrame("floor.html"));
  kavlo.push(await firstFrame("index.html"));
}

// A pick with a real key press: from the key's event to the end of its handling (the refresh
// and the repaint of the page's canvas), and to the frame that follows.
const page = await browser.newPage();
await page.goto(site.url, { waitUntil: "load" });
await page.waitForFunction(() => !document.getElementById("frmKavloG").classList.contains("loading"));
await page.evaluate(() => {
  window.pickTimes = [];
  addEventListener("keydown", (event) => {
    const pick = { handled: 0, frame: 0, start: event.timeStamp };
    window.pickTimes.push(pick);
    requestAnimationFrame(() => {
      // The frame this rendering step paints holds the new picture.
      pick.frame = performance.now() - pick.start;
    });
  }, { capture: true });
  addEventListener("keydown", (event) => {
    window.pickTimes.at(-1).handled = performance.now() - event.timeStamp;
  });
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
const pagePicked = await page.evaluate(() => document.getElementById("lblChord").textContent);

// Everything the page loads, each file compressed as a web server sends it.
let weight = 0;
const loaded = [...new Set(site.requests)].filter((path) => path !== "/floor.html" && path !== "/index.html");
for (const path of loaded) {
  const file = join(folder, path === "/" ? "index.html" : path);
  const body = await readFile(file);
  weight += path.endsWith(".woff2") ? body.length : gzipSync(body, { level: 9 }).length;
}

await browser.close();
site.close();
await rm(folder, { recursive: true });

const kavloMs = median(kavlo);
const floorMs = median(floor);
console.log(`startup_kavlo_ms ${kavloMs.toFixed(1)}`);
console.log(`startup_floor_ms ${floorMs.toFixed(1)}`);
console.log(`startup_ratio ${(kavloMs / floorMs).toFixed(3)}`);
console.log(`pick_handled_ms ${median(picks.map((p) => p.handled)).toFixed(3)}`);
console.log(`pick_to_frame_ms ${median(picks.map((p) => p.frame)).toFixed(2)}`);
console.log(`picks_measured ${picks.length}`);
console.log(`picks_painted_in_next_frame ${picks.filter((p) => p.frame > 0 && p.handled < p.frame).length}`);
console.log(`page_weight_KiB ${(weight / 1024).toFixed(1)}`);
console.log(`page_files ${loaded.length}`);
console.log(`last_caption ${pagePicked}`);
