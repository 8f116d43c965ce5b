// Opens Kavlo's page and reads it as a user sees it: what its canvases show, its texts, and
// what it said along the way, recorded from before its first script runs.
import assert from "node:assert/strict";
import { launch } from "./browsers.mjs";
import * as rules from "./rules.mjs";
import { serve } from "./serve.mjs";

// A test file's site, served, and its browser; and their end.
export async function startSession(browserName, siteFolder, options = {}) {
  const site = await serve(siteFolder);
  return { site, browser: await launch(browserName, options) };
}
export async function endSession({ site, browser }) {
  await browser?.close();
  await site?.close();
}

// Before the page's own scripts: every caption the label shows, what the form holds when it
// first shows, and each announcement of the live region.
function watchFromTheStart() {
  const seen = { captions: [], atReveal: null, announcements: 0, arrivedWithWords: false, errors: [], blocked: [] };
  window.kavloSeen = seen;
  addEventListener("error", (event) => seen.errors.push(String(event.message)));
  addEventListener("unhandledrejection", (event) => seen.errors.push(String(event.reason)));
  // Whatever the page's policy refused: nothing it asks for may be refused.
  document.addEventListener("securitypolicyviolation", (event) => seen.blocked.push(`${event.effectiveDirective} ${event.blockedURI}`));
  new MutationObserver((records) => {
    for (const record of records) {
      const target = record.target;
      if (target.id === "lblChord" && record.type === "childList") {
        seen.captions.push([...record.addedNodes].map((node) => node.textContent).join(""));
      } else if (target.id === "chordSpoken" && record.type === "childList") {
        // The words that the region arrives with, put in by the parser, are no announcement:
        // WebKit may tell of them only after the first frame.
        if (record.removedNodes.length === 0 && !seen.arrivedWithWords) {
          seen.arrivedWithWords = true;
        } else {
          seen.announcements += 1;
        }
      } else if (target.id === "frmKavloG" && record.type === "attributes" && !target.classList.contains("loading") && !seen.atReveal) {
        const input = (id) => document.querySelector(`#${id} input`).value;
        seen.atReveal = {
          caption: document.getElementById("lblChord").textContent,
          root: input("cboRoot"),
          chord: input("cboChord"),
          register: document.getElementById("txtRoot").value,
          front: document.querySelector("[role=tab][aria-selected=true]")?.textContent,
          guitarHidden: document.getElementById("SSTab1-page1").hidden,
          loadingShown: !document.getElementById("starting").hidden,
        };
      }
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ["class"] });
  // What the page had fetched besides itself by the frame that first shows the form, which
  // comes once the parser has made the form's last part (a frame's callbacks run before its
  // paint).
  const firstFrame = () => {
    if (document.getElementById("SSTab1-page1") === null) {
      requestAnimationFrame(firstFrame);
    } else {
      seen.fetchedByFirstFrame = performance.getEntriesByType("resource").map((entry) => entry.name);
      // What the live region holds before the program runs, and how often it had changed.
      seen.spokenAtFirstFrame = document.getElementById("chordSpoken")?.textContent;
      seen.announcementsAtFirstFrame = seen.announcements;
    }
  };
  requestAnimationFrame(firstFrame);
}

// A new tab with the page loaded; its screen is the browser's own, so that a zoomed browser
// shows the page zoomed.
// Each of initScripts runs before the page's own, as a browser that lacks something would be.
// A viewport, where given, is set before the page opens.
export async function openKavlo(browser, url, options = {}) {
  // WebKit's web process now and then crashes while a page opens, on a busy machine: the browser
  // says so, and the page is opened once more. A page that crashes it every time still fails.
  const before = browser.crashes?.() ?? 0;
  try {
    return await openOnce(browser, url, options);
  } catch (error) {
    if (!(await browser.crashedSince?.(before, error))) {
      throw error;
    }
    process.stderr.write(`# WebKit's web process crashed while the page opened (${error.message || error}); opening it once more\n`);
    // The crash stopped that form, not the build: the next waits do not give up at once.
    cannotStart = null;
    return openOnce(browser, url, options);
  }
}

async function openOnce(browser, url, { initScripts = [], viewport = null }) {
  const page = await browser.newPage();
  if (viewport) {
    await page.setViewport(viewport);
  }
  for (const script of initScripts) {
    await page.evaluateOnNewDocument(script);
  }
  await page.evaluateOnNewDocument(watchFromTheStart);
  await page.goto(url, { waitUntil: "load" });
  await formShown(page);
  return { page };
}

// Waits until the form shows, and the canvases have taken their size in screen pixels from the
// first layout after Load. A page that says it cannot start fails at once with what it says,
// one that never shows its form fails after the page's wait, and once one has, every later wait of the run fails at once too: the build is broken, and
// waiting out each test's time for it would only make the run long.
let cannotStart = null;
export async function formShown(page) {
  if (cannotStart !== null) {
    throw new Error(`the page could not start earlier in this run: ${cannotStart}`);
  }
  const outcome = () => {
    const form = document.getElementById("frmKavloG");
    const starting = document.getElementById("starting");
    if (starting?.classList.contains("failed")) {
      return `failed: ${starting.textContent}`;
    }
    return form !== null && !form.classList.contains("loading") ? "shown" : "";
  };
  try {
    await page.waitForFunction(outcome);
  } catch (error) {
    cannotStart = `the form never showed (${error.message})`;
    throw new Error(`the page could not start: ${cannotStart}`);
  }
  const said = await page.evaluate(outcome);
  if (said !== "shown") {
    cannotStart = said;
    throw new Error(`the page could not start: ${said}`);
  }
  await frames(page, 2);
}

export const frames = (page, count) =>
  page.evaluate((n) => new Promise((done) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
    next();
  }), count);

// The texts the form holds, the page in front and what screen readers are told.
export const texts = (page) =>
  page.evaluate(() => ({
    caption: document.getElementById("lblChord").textContent,
    root: document.querySelector("#cboRoot input").value,
    chord: document.querySelector("#cboChord input").value,
    register: document.getElementById("txtRoot").value,
    spoken: document.getElementById("chordSpoken").textContent,
    announcements: window.kavloSeen.announcements,
    front: document.querySelector("[role=tab][aria-selected=true]").textContent,
    focus: document.activeElement?.closest("[id]")?.id ?? "",
    rootOpen: document.querySelector("#cboRoot [role=combobox]").getAttribute("aria-expanded"),
    chordOpen: document.querySelector("#cboChord [role=combobox]").getAttribute("aria-expanded"),
    errors: window.kavloSeen.errors,
    blocked: window.kavloSeen.blocked,
  }));

// The colours of the given canvas pixels of a page, as [r, g, b, alpha].
export const canvasPixels = (page, pageIndex, points) =>
  page.evaluate((index, points) => {
    const canvas = document.querySelector(`#SSTab1-page${index} canvas`);
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return points.map(([x, y]) => [...data.slice((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 4)]);
  }, pageIndex, points);

// The colours of screen pixels of the page's viewport, from a screenshot, as [r, g, b].
export async function screenPixels(page, points) {
  const shot = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (png, points) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return points.map(([x, y]) => [...data.slice((y * bitmap.width + x) * 4, (y * bitmap.width + x) * 4 + 3)]);
  }, shot, points);
}

// Where to look at each key and dot at 96 dpi, relative to the tab control: inside a
// sharp's visible strip, low in a natural, and above the string through a dot's middle.
export const keyPoints = rules.keyBoxes.map((box, k) => [rules.px(box.left) + 8, rules.px(box.top) + (rules.isSharp(k) ? 12 : 36)]);
export const dotPoints = rules.dotBoxes.map((box) => [rules.px(box.left) + 8, rules.px(box.top) + 4]);

export const piano = 0;
export const guitar = 1;
export const sameColour = (got, want) => got[0] === want[0] && got[1] === want[1] && got[2] === want[2];

// Every key of the Piano page or every dot of the Guitar page against the rules.
export async function expectPage(page, pageIndex, root, type, what) {
  const points = pageIndex === piano ? keyPoints : dotPoints;
  const want = pageIndex === piano ? rules.keyColours(root, type) : rules.dotColours(root, type);
  const got = await canvasPixels(page, pageIndex, points);
  const wrong = [];
  got.forEach((pixel, i) => {
    const ok = want[i] === null ? pixel[3] === 0 : pixel[3] === 255 && sameColour(pixel, want[i]);
    if (!ok) {
      wrong.push(`${pageIndex === piano ? "key" : "dot"} ${i}: ${pixel} instead of ${want[i] ?? "nothing"}`);
    }
  });
  assert.deepEqual(wrong, [], `${what}: ${root}${type.suffix}`);
}

export const optionOf = (page, list, index) => page.$(`#${list}-list [role=option]:nth-child(${index + 1})`);

// Picks an item with the mouse: the list's button, then the item.
export async function pickWithMouse(page, list, index) {
  await page.click(`#${list} button`);
  await (await optionOf(page, list, index)).click();
}

// The canvas pixel of each key or dot to look at on a screen with this ratio.
const scaledPoints = (boxes, ratio, inside) => boxes.map((box, i) => inside(box, i).map((value) => Math.round(value * ratio)));
export async function expectScaledPage(page, pageIndex, root, type, ratio) {
  const points =
    pageIndex === piano
      ? scaledPoints(rules.keyBoxes, ratio, (box, k) => [rules.px(box.left) + 8, rules.px(box.top) + (rules.isSharp(k) ? 12 : 36)])
      : scaledPoints(rules.dotBoxes, ratio, (box) => [rules.px(box.left) + 8, rules.px(box.top) + 4]);
  const want = pageIndex === piano ? rules.keyColours(root, type) : rules.dotColours(root, type);
  const got = await canvasPixels(page, pageIndex, points);
  const wrong = got.flatMap((pixel, i) => ((want[i] === null ? pixel[3] === 0 : pixel[3] === 255 && sameColour(pixel, want[i])) ? [] : [`${i}: ${pixel} instead of ${want[i]}`]));
  assert.deepEqual(wrong, [], `${root}${type.suffix} at ${ratio}`);
}

// Run before the page's own scripts: a browser that does not count a canvas's screen pixels,
// as WebKit does not; asking for the count throws, as it does there.
export function withoutDevicePixels() {
  delete ResizeObserverEntry.prototype.devicePixelContentBoxSize;
  const observe = ResizeObserver.prototype.observe;
  ResizeObserver.prototype.observe = function (target, options) {
    if (options?.box === "device-pixel-content-box") {
      throw new TypeError("device-pixel-content-box is not supported");
    }
    return observe.call(this, target, options);
  };
}
