// Kavlo's site in a real browser: one file that carries everything, its policy, how it says
// that it loads or cannot start, the browser features it can do without, a page opened from a
// file, and the installed page used offline and replaced by a new build.
//   node site_test.mjs chromium|firefox|webkit SITE_FOLDER
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { launch } from "./browsers.mjs";
import { serve } from "./serve.mjs";
import * as rules from "./rules.mjs";
import { endSession, expectPage, expectScaledPage, formShown, frames, guitar, openKavlo, piano, pickWithMouse, startSession, texts } from "./kavlo_page.mjs";

const [browserName, siteArgument] = process.argv.slice(2);
const siteFolder = resolve(siteArgument);
const chromium = browserName === "chromium";
const webkit = browserName === "webkit";
const buildSite = new URL("../../window/web/build_site.py", import.meta.url).pathname;
let site;
let browser;

before(async () => ({ site, browser } = await startSession(browserName, siteFolder)));
after(() => endSession({ site, browser }));

// What the page says when it cannot start, as a user must read it.
const sentences = {
  broken: "Kavlo could not start: its program did not arrive whole, or this browser could not compile it. Reload the page to try again.",
  noWebAssembly: "Kavlo cannot start: WebAssembly is switched off or not supported in this browser. Switch it on, or open Kavlo in another browser.",
  lacking: "Kavlo cannot start: this browser lacks something the page needs. Update the browser, or open Kavlo in another one.",
};

const inlineParts = (html, element) => [...html.matchAll(new RegExp(`<${element}>([\\s\\S]*?)</${element}>`, "g"))].map((found) => found[1]);
const cspHash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
const policyOf = (html) => {
  const content = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)[1];
  return Object.fromEntries(content.split(";").map((part) => part.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));
};

// A copy of the site to change; served, it is { folder, site }, removed by the test's end.
async function siteCopy(t, change = async () => {}) {
  const folder = await mkdtemp(join(tmpdir(), "kavlo-site-"));
  await cp(siteFolder, folder, { recursive: true });
  await change(folder);
  const copy = await serve(folder);
  t.after(async () => {
    await copy.close();
    await rm(folder, { recursive: true, force: true });
  });
  return { folder, site: copy };
}

// The page's own script changed, and its policy told the script's new hash, as a build would.
async function changeScript(folder, change) {
  const file = join(folder, "index.html");
  const html = await readFile(file, "utf8");
  const [script] = inlineParts(html, "script");
  const changed = change(script);
  await writeFile(file, html.replace(script, () => changed).replace(cspHash(script), cspHash(changed)));
}

test("the served page carries everything, and says it is loading before its script runs", async () => {
  const html = await (await fetch(site.url)).text();
  // One style and one script, both inside; nothing else that a first paint would wait for.
  const [style, ...moreStyles] = inlineParts(html, "style");
  const [script, ...moreScripts] = inlineParts(html, "script");
  assert.deepEqual([moreStyles, moreScripts], [[], []]);
  assert.doesNotMatch(html, /<script[^>]*\ssrc=|<link[^>]*rel="(stylesheet|preload|modulepreload)"/);
  assert.match(style, /url\("data:font\/woff2;base64,/, "the caption's font is inside");
  assert.match(script, /data:application\/octet-stream;base64,AGFzbQ/, "the program is inside");
  // Its policy runs exactly that script and that style, compiles the program, and takes the
  // font and icon from inside the page.
  const policy = policyOf(html);
  assert.deepEqual(policy["script-src"].sort(), [cspHash(script), "'wasm-unsafe-eval'"].sort());
  assert.deepEqual(policy["style-src"], [cspHash(style)]);
  assert.deepEqual(policy["font-src"], ["data:"]);
  assert.ok(policy["img-src"].includes("data:"));
  assert.deepEqual(policy["default-src"], ["'self'"]);

  // The markup as a browser has it before any script runs.
  const page = await browser.newPage();
  await page.goto("about:blank");
  const markup = await page.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, "text/html");
    const starting = doc.getElementById("starting");
    return {
      lang: doc.documentElement.lang,
      title: doc.title,
      starting: starting.textContent,
      startingHidden: starting.hidden,
      formLoading: doc.getElementById("frmKavloG").classList.contains("loading"),
      startingFirst: doc.body.firstElementChild === starting,
      manifest: doc.querySelector("link[rel=manifest]")?.getAttribute("href"),
    };
  }, html);
  assert.deepEqual(markup, { lang: "en", title: "Kavlo", starting: "Kavlo is loading…", startingHidden: false, formLoading: true, startingFirst: true, manifest: "manifest.webmanifest" });
  await page.close();
});

// WebDriver waits for a page's load before it answers, so a page caught half arrived is left
// to the two browsers driven through their own protocols.
test("a page that arrives slowly shows at once that it is loading, then the form", { skip: webkit && "WebDriver answers only once a page has loaded" }, async () => {
  const page = await browser.newPage();
  const started = Date.now();
  const arriving = page.goto(`${site.url}?kavlo-test-pause=2500`, { waitUntil: "load" });
  const seen = await page.waitForFunction(
    () => {
      const starting = document.getElementById("starting");
      return starting && starting.getBoundingClientRect().height > 0 && !document.getElementById("frmKavloG") && starting.textContent;
    },
    { polling: 20, timeout: 5000 },
  );
  const after = Date.now() - started;
  assert.equal(await seen.jsonValue(), "Kavlo is loading…");
  assert.ok(after < 1000, `the loading sign shows within a second: ${after} ms`);
  await arriving;
  await page.waitForFunction(() => document.getElementById("starting").hidden && !document.getElementById("frmKavloG").classList.contains("loading"));
  await frames(page, 2);
  await expectPage(page, guitar, "C", rules.chordTypes[0], "once the page has arrived");
  await page.close();
});

// Each way the page cannot start, made as the browser or the network makes it, with the sentence
// the user reads; the form is gone, so that nothing dead is left to click.
const failures = [
  {
    what: "WebAssembly switched off",
    sentence: sentences.noWebAssembly,
    initScripts: [() => delete globalThis.WebAssembly],
  },
  {
    what: "a browser without ImageData",
    sentence: sentences.lacking,
    initScripts: [() => delete globalThis.ImageData],
  },
  {
    what: "a program that did not arrive whole",
    sentence: sentences.broken,
    change: (folder) => changeScript(folder, (script) => script.replace(/(base64,AGFzbQ[A-Za-z0-9+/]{64})[A-Za-z0-9+/=]+/, "$1")),
  },
  {
    what: "a program the browser cannot compile",
    sentence: sentences.broken,
    change: (folder) => changeScript(folder, (script) => script.replace(/base64,AGFzbQ[A-Za-z0-9+/]{400}/, (start) => start.slice(0, -200) + "A".repeat(200))),
  },
];
for (const failure of failures) {
  test(`${failure.what}: the page says so in words and shows no form`, async (t) => {
    const { site: served } = failure.change ? await siteCopy(t, failure.change) : { site };
    const page = await browser.newPage();
    t.after(() => page.close());
    for (const script of failure.initScripts ?? []) {
      await page.evaluateOnNewDocument(script);
    }
    await page.goto(served.url, { waitUntil: "load" });
    await page.waitForFunction(() => document.getElementById("starting").classList.contains("failed"));
    const shown = await page.evaluate(() => {
      const starting = document.getElementById("starting");
      return { text: starting.textContent, visible: starting.getBoundingClientRect().height > 0 && !starting.hidden, form: document.getElementById("frmKavloG") !== null };
    });
    assert.deepEqual(shown, { text: failure.sentence, visible: true, form: false });
  });
}

// Where a browser lacks a refinement, the page does without it: every feature it may lack,
// taken away before the page starts, and the pictures still land on whole screen pixels.
const refinements = [
  {
    what: "the device-pixel size of a canvas",
    // WebKit has none of its own; elsewhere it is taken away, and asking for it throws as it
    // does in WebKit.
    initScripts: webkit
      ? []
      : [
          () => {
            delete ResizeObserverEntry.prototype.devicePixelContentBoxSize;
            const observe = ResizeObserver.prototype.observe;
            ResizeObserver.prototype.observe = function (target, options) {
              if (options?.box === "device-pixel-content-box") {
                throw new TypeError("device-pixel-content-box is not supported");
              }
              return observe.call(this, target, options);
            };
          },
        ],
  },
  { what: "ResizeObserver", initScripts: [() => delete globalThis.ResizeObserver] },
  { what: "service workers", initScripts: [() => delete Navigator.prototype.serviceWorker] },
  {
    what: "MediaQueryList's addEventListener",
    initScripts: [
      () => Object.defineProperty(MediaQueryList.prototype, "addEventListener", { value: undefined }),
    ],
  },
];

for (const refinement of refinements) {
  for (const ratio of [1, webkit ? 2 : 1.25]) {
    test(`without ${refinement.what}, at ${ratio * 100} %, the page starts and paints on whole screen pixels`, async (t) => {
      const screen = ratio === 1 ? browser : await launch(browserName, { scale: ratio });
      let page;
      t.after(() => (screen === browser ? page?.close() : screen.close()));
      ({ page } = await openKavlo(screen, site.url, { initScripts: refinement.initScripts }));
      if (webkit && refinement.initScripts.length === 0) {
        assert.equal(await page.evaluate(() => "devicePixelContentBoxSize" in ResizeObserverEntry.prototype), false, "WebKit lacks it of its own");
      }
      const canvas = await page.$eval("#SSTab1-page1 canvas", (c) => [c.width, c.height]);
      assert.deepEqual(canvas, [Math.round(345 * ratio), Math.round(193 * ratio)], "a canvas pixel for each screen pixel");
      await expectScaledPage(page, guitar, "C", rules.chordTypes[0], ratio);
      await pickWithMouse(page, "cboRoot", 4);
      await pickWithMouse(page, "cboChord", 3);
      await expectScaledPage(page, guitar, "G", rules.chordTypes[3], ratio);
      // The page behind is brought up to date when shown, by the keyboard too.
      await page.click("#SSTab1-tab1");
      await page.keyboard.press("ArrowLeft");
      await frames(page, 2);
      assert.deepEqual(await page.$eval("#SSTab1-page0 canvas", (c) => [c.width, c.height]), canvas);
      await expectScaledPage(page, piano, "G", rules.chordTypes[3], ratio);
      const now = await texts(page);
      assert.equal(now.caption, "G7");
      assert.deepEqual(now.errors, []);
    });
  }
}

test("opened from a file, the page works and keeps nothing for offline use", async (t) => {
  const page = await browser.newPage();
  t.after(() => page.close());
  await page.goto(`file://${join(siteFolder, "index.html")}`, { waitUntil: "load" });
  await formShown(page);
  await expectPage(page, guitar, "C", rules.chordTypes[0], "from a file");
  await pickWithMouse(page, "cboRoot", 1);
  await pickWithMouse(page, "cboChord", 5);
  await expectPage(page, guitar, "D", rules.chordTypes[5], "from a file");
  const kept = await page.evaluate(async () => {
    const workers = navigator.serviceWorker ? await navigator.serviceWorker.getRegistrations().catch(() => []) : [];
    return { workers: workers.length, caption: document.getElementById("lblChord").textContent, starting: document.getElementById("starting").hidden };
  });
  assert.deepEqual(kept, { workers: 0, caption: "Dm7", starting: true });
});

test("the manifest names Kavlo, opens as an app, and has its icons drawn at 192 and 512 pixels", async (t) => {
  const { page } = await openKavlo(browser, site.url);
  t.after(() => page.close());
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector("link[rel=manifest]");
    const found = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of found.icons) {
      const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
      icons.push({ sizes: icon.sizes, type: icon.type, drawn: `${bitmap.width}x${bitmap.height}` });
    }
    return { name: found.name, display: found.display, start: found.start_url, icons };
  });
  assert.deepEqual(manifest, {
    name: "Kavlo",
    display: "standalone",
    start: "./",
    icons: [
      { sizes: "192x192", type: "image/png", drawn: "192x192" },
      { sizes: "512x512", type: "image/png", drawn: "512x512" },
    ],
  });
  if (chromium) {
    const session = await page.createCDPSession();
    await session.send("Page.enable");
    // The worker has to be there for an install; the browser tells what else it misses.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
  }
});

// The worker's cache, once it has taken the page over.
const keptCaches = (page) =>
  page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return (await caches.keys()).filter((name) => name.startsWith("kavlo-"));
  });
const versionOf = async (folder) => (await readFile(join(folder, "sw.js"), "utf8")).match(/^const version = "([^"]+)";$/m)[1];

test("kept on the first visit, the page starts and picks offline; a new build replaces the old", async (t) => {
  const { folder, site: first } = await siteCopy(t);
  const port = first.port;
  const page = await browser.newPage();
  t.after(() => page.close());
  await page.goto(first.url, { waitUntil: "load" });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  const firstBuild = `kavlo-${await versionOf(folder)}`;
  assert.deepEqual(await keptCaches(page), [firstBuild]);

  // The server stopped: the next visit starts from what the worker kept.
  await first.close();
  await page.goto(first.url, { waitUntil: "load" });
  await formShown(page);
  await expectPage(page, guitar, "C", rules.chordTypes[0], "offline");
  await pickWithMouse(page, "cboRoot", 4);
  await pickWithMouse(page, "cboChord", 3);
  await expectPage(page, guitar, "G", rules.chordTypes[3], "picked offline");
  assert.equal(await page.$eval("#lblChord", (label) => label.textContent), "G7");

  // A new build on the same address: the next visit fetches it and drops the old build's
  // cache; the visit after shows it.
  const index = join(folder, "index.html");
  await writeFile(index, (await readFile(index, "utf8")).replace('name="description" content="', 'name="description" content="New build. '));
  execFileSync("/usr/bin/python3", [buildSite, "--stamp", folder]);
  const newBuild = `kavlo-${await versionOf(folder)}`;
  assert.notEqual(newBuild, firstBuild, "a new build names a new cache");
  const second = await serve(folder, { port });
  t.after(() => second.close());
  await page.goto(second.url, { waitUntil: "load" });
  await page.waitForFunction(
    async (name) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === name;
    },
    { timeout: 10000, polling: 50 },
    newBuild,
  );
  await page.goto(second.url, { waitUntil: "load" });
  assert.match(await page.$eval('meta[name="description"]', (meta) => meta.content), /^New build\. /);
  assert.deepEqual(await keptCaches(page), [newBuild]);
});
