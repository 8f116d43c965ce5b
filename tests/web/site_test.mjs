// Kavlo's site in a real browser: one file that carries everything, its policy, how it says
// that it loads or cannot start, the browser features it can do without, a page opened from a
// file, and the installed page used offline and replaced by a new build.
//   node site_test.mjs chromium|firefox|webkit SITE_FOLDER
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before } from "node:test";
import { test } from "./shard.mjs";
import assert from "node:assert/strict";
import { launch } from "./browsers.mjs";
import { serve } from "./serve.mjs";
import * as rules from "./rules.mjs";
import { endSession, expectPage, expectScaledPage, formShown, frames, guitar, openKavlo, piano, pickWithMouse, startSession, texts, withoutDevicePixels } from "./kavlo_page.mjs";

const [browserName, siteArgument] = process.argv.slice(2);
const siteFolder = resolve(siteArgument);
const chromium = browserName === "chromium";
const webkit = browserName === "webkit";
const buildSite = new URL("../../window/web/build_site.py", import.meta.url).pathname;
let site;
let browser;

// A page held back by the server shows its first part in this time, however busy the machine:
// the hold itself lasts until the test lets the server go on, so its load may end only after
// all that the test does meanwhile. Firefox's driver answers a visit only once its load ends,
// so its calls may wait as long.
const heldPageWait = 30000;
const heldPageLoad = { waitUntil: "load", timeout: 4 * heldPageWait };
const longestCall = { protocolTimeout: heldPageLoad.timeout + heldPageWait };
// A visit to a held page, whose load the test awaits only after what it does meanwhile. A test
// that fails before then closes the page under that load: its rejection ("Frame detached")
// belongs to that test's failure, and must not fall as an unhandled rejection into a later one.
function visitHeld(page, url) {
  const arriving = page.goto(url, heldPageLoad);
  arriving.catch(() => {});
  return arriving;
}

before(async () => ({ site, browser } = await startSession(browserName, siteFolder, longestCall)));
after(() => endSession({ site, browser }));

// What the page says when it cannot start, as a user must read it.
const sentences = {
  slow: "Kavlo is still arriving: the connection is slow, or it broke. If nothing changes soon, reload the page to try again.",
  broken: "Kavlo could not start: its program did not arrive whole, or this browser could not compile it. Reload the page to try again.",
  noWebAssembly: "Kavlo cannot start: WebAssembly is switched off or not supported in this browser. Switch it on, or open Kavlo in another browser.",
  lacking: "Kavlo cannot start: this browser lacks something the page needs. Update the browser, or open Kavlo in another one.",
  hostPolicy: "Kavlo cannot start: the site's host adds a security policy of its own that blocks Kavlo's program. Whoever publishes Kavlo must let the host serve the page without a policy of its own.",
  hostBlocks: "Kavlo cannot start: the site's host adds a security policy of its own that blocks Kavlo's page. Whoever publishes Kavlo must let the host serve the page without a policy of its own.",
  scriptsChanged: "Kavlo cannot start: the site's host changes the page's scripts as it serves them, and the page does not run scripts changed on the way. Whoever publishes Kavlo must let the host serve the page as it was built.",
};

// How the compiled program starts inside the page's script: a text of base64 that begins with
// WebAssembly's magic.
// The program, as base64 in its block of data: the text of "\0asm" first.
const programStart = "AGFzbQ";
const programBlock = (html) => html.match(/<script type="application\/octet-stream" id="kavloProgram">([^<]*)<\/script>/)?.[1];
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
  const script = inlineParts(html, "script").find((part) => part.includes("kavloProgram"));
  const changed = change(script);
  await writeFile(file, html.replace(script, () => changed).replace(cspHash(script), cspHash(changed)));
}

// The program's base64 changed on the way.
async function changeProgram(folder, change) {
  const file = join(folder, "index.html");
  const html = await readFile(file, "utf8");
  const program = programBlock(html);
  await writeFile(file, html.replace(program, () => change(program)));
}

test("the served page carries everything, and says it is loading from its first bytes", async () => {
  const html = await (await fetch(site.url)).text();
  // Two styles and two scripts, all inside: first what shows and watches while the page arrives,
  // then the form's own; nothing else that a first paint would wait for.
  const [earlyStyle, style, ...moreStyles] = inlineParts(html, "style");
  const [watchdog, script, ...moreScripts] = inlineParts(html, "script");
  assert.deepEqual([moreStyles, moreScripts], [[], []]);
  assert.doesNotMatch(html, /<script[^>]*\ssrc=|<link[^>]*rel="(stylesheet|preload|modulepreload)"/);
  assert.match(style, /font-family: "Kavlo Caption";[^}]*url\("data:font\/woff2;base64,/, "the caption's font is inside");
  assert.match(style, /font-family: "Kavlo Field";[^}]*url\("data:font\/woff2;base64,/, "the fields' font is inside");
  const program = programBlock(html);
  assert.ok(program?.startsWith(programStart), "the program is inside, in its block of data");
  assert.ok(html.indexOf(program) < html.indexOf(script), "the program comes before the script that reads it");
  assert.ok(watchdog.includes(sentences.broken), "the watchdog says why the page did not start");
  // The loading notice is in the first few kilobytes, ahead of every large part: the fonts, the
  // form's style and the program, so that it shows while the rest arrives.
  const notice = html.indexOf('<p id="starting"');
  assert.ok(notice > 0 && notice < 8192, `the notice starts at byte ${notice}`);
  assert.ok(html.indexOf(earlyStyle) < notice && html.indexOf(watchdog) < notice, "its style and the watchdog come first");
  assert.ok(html.indexOf(style) > notice && html.indexOf(script) > notice, "the large parts come after it");
  // Its policy runs exactly those scripts and styles, compiles the program, and takes the fonts
  // and icon from inside the page.
  const policy = policyOf(html);
  assert.deepEqual(policy["script-src"].sort(), [cspHash(watchdog), cspHash(script), "'wasm-unsafe-eval'"].sort());
  assert.deepEqual(policy["style-src"].sort(), [cspHash(earlyStyle), cspHash(style)].sort());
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
      startingFirst: doc.body.firstElementChild.contains(starting),
      manifest: doc.querySelector("link[rel=manifest]")?.getAttribute("href"),
    };
  }, html);
  assert.deepEqual(markup, { lang: "en", title: "Kavlo", starting: "Kavlo is loading…", startingHidden: false, formLoading: true, startingFirst: true, manifest: "manifest.webmanifest" });
  await page.close();
});

// How many screen pixels inside the loading notice are drawn in its text's colour: from a
// screenshot, so that a notice laid out but not yet painted counts none.
async function noticeInk(page) {
  const box = await page.evaluate(() => {
    const rect = document.getElementById("starting")?.getBoundingClientRect();
    return rect && rect.width > 0 ? { x: rect.x, y: rect.y, width: rect.width, height: rect.height } : null;
  });
  if (box === null) {
    return 0;
  }
  const shot = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (png, box) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(Math.floor(box.x), Math.floor(box.y), Math.ceil(box.width), Math.ceil(box.height)).data;
    let ink = 0;
    for (let i = 0; i < data.length; i += 4) {
      ink += data[i] + data[i + 1] + data[i + 2] < 3 * 96 ? 1 : 0;
    }
    return ink;
  }, shot, box);
}

// What the notice says while the page arrives: at first, and once it has taken a while, which on
// a busy machine may come before the test looks.
const arrivingSentences = ["Kavlo is loading…", sentences.slow];

// WebDriver waits for a page's load before it answers, so a page caught half arrived is left
// to the two browsers driven through their own protocols.
test("a server that stalls after 30 % of the page: the loading notice is painted at once, then the form", { skip: webkit && "WebDriver answers only once a page has loaded" }, async (t) => {
  const { site: served } = await siteCopy(t);
  await served.misbehave({ "/index.html": { stall: 0.3 } });
  const page = await browser.newPage();
  t.after(() => page.close());
  const started = Date.now();
  const arriving = visitHeld(page, served.url);
  await page.waitForFunction((sentences) => sentences.includes(document.getElementById("starting")?.textContent) && !document.getElementById("frmKavloG"), { polling: 20, timeout: heldPageWait }, arrivingSentences);
  // A few frames at most: the page stays stalled however long this takes.
  let ink = 0;
  for (let frame = 0; ink === 0 && frame < 100; ++frame) {
    ink = await noticeInk(page);
  }
  t.diagnostic(`the notice was painted ${Date.now() - started} ms after the visit began`);
  const stillStalled = await page.evaluate(() => document.getElementById("frmKavloG") === null);
  await served.goOn();
  assert.ok(ink > 20, `the notice is painted while the server stalls: ${ink} pixels of text`);
  assert.equal(stillStalled, true, "painted before the rest of the page came");
  await arriving;
  await page.waitForFunction(() => document.getElementById("starting").hidden && !document.getElementById("frmKavloG").classList.contains("loading"));
  await frames(page, 2);
  await expectPage(page, guitar, "C", rules.chordTypes[0], "once the page has arrived");
});

// The page's markup shows the form as Load leaves it before its program has arrived: in the
// page's colours of either scheme, pixel for pixel what the program then paints itself.
for (const scheme of ["light", "dark"]) {
  test(`before its program arrives, the page shows the form as the program then draws it (${scheme})`, { skip: webkit && "WebDriver answers only once a page has loaded" }, async (t) => {
    const { site: served } = await siteCopy(t);
    await served.misbehave({ "/index.html": { stall: 0.8 } });
    const inScheme = scheme === "light" ? browser : await launch(browserName, { dark: true, ...longestCall });
    const page = await inScheme.newPage();
    t.after(() => (inScheme === browser ? page.close() : inScheme.close()));
    const arriving = visitHeld(page, served.url);
    await page.waitForFunction(() => document.querySelector("#SSTab1-page1 .first-picture") !== null && document.getElementById("frmKavloG").classList.contains("loading"), { polling: 20, timeout: heldPageWait });
    await frames(page, 2);
    const clip = { x: 0, y: 0, width: 360, height: 240 };
    const early = await page.screenshot({ clip, encoding: "base64" });
    const stillArriving = await page.evaluate(() => document.getElementById("frmKavloG").classList.contains("loading"));
    await served.goOn();
    await arriving;
    await formShown(page);
    const late = await page.screenshot({ clip, encoding: "base64" });
    assert.equal(stillArriving, true, "the first picture was taken before the program started");
    assert.equal(await page.$("#SSTab1-page1 .first-picture"), null, "the program's own picture took its place");
    assert.ok(early === late, "the form before its program looks exactly as after");
  });
}

// Where a control's middle lies on a page; middleOf: once the form shows.
const middleIn = (page, selector) =>
  page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  });
async function middleOf(selector) {
  const { page: shown } = await openKavlo(browser, site.url);
  const middle = await middleIn(shown, selector);
  await shown.close();
  return middle;
}

// A first visit to a page that the server holds back at 80 %, caught once its form shows and
// its program has not come: the page, its server, and its load, which ends once the server
// goes on. prepare(page) comes before the visit.
async function heldVisit(t, prepare = async () => {}) {
  const { site: served } = await siteCopy(t);
  await served.misbehave({ "/index.html": { stall: 0.8 } });
  const page = await browser.newPage();
  t.after(() => page.close());
  await prepare(page);
  const arriving = visitHeld(page, served.url);
  await page.waitForFunction(() => document.getElementById("frmKavloG")?.classList.contains("loading") && document.getElementById("starting") !== null, { polling: 20, timeout: heldPageWait });
  // A user acts on a form that has been painted.
  await frames(page, 2);
  return { page, served, arriving };
}

// What a user does while the page arrives is done once the form has started, in order: a click
// into a field, a key and a wheel step (two roots on from C), typing. Typed "7" then Down picks
// "7"; the other way round Down would pick "m" and the "7" would be left typed after it.
test("clicks, keys, a wheel step and typing made while the page arrives are all taken, in order", { skip: webkit && "WebDriver answers only once a page has loaded" }, async (t) => {
  const { page: shown } = await openKavlo(browser, site.url);
  const middle = (selector) => middleIn(shown, selector);
  const [root, chord] = [await middle("#cboRoot input"), await middle("#cboChord input")];
  const [pianoTab, chordButton] = [await middle("#SSTab1-tab0"), await middle("#cboChord button")];
  await shown.close();

  const { page, served, arriving } = await heldVisit(t);
  await page.waitForFunction((sentences) => sentences.includes(document.getElementById("starting")?.textContent), { polling: 20, timeout: heldPageWait }, arrivingSentences);
  await page.mouse.click(root.x, root.y);
  await page.keyboard.press("ArrowDown");
  await page.mouse.move(root.x, root.y);
  await page.mouse.wheel({ deltaY: 100 });
  await page.mouse.click(chord.x, chord.y);
  await page.keyboard.type("7");
  await page.keyboard.press("ArrowDown");
  // The right and middle buttons are no presses of the form's: not kept. Last, since the
  // browser's own menu, which they are left to, may take the input after them.
  await page.mouse.click(pianoTab.x, pianoTab.y, { button: "right" });
  await page.mouse.click(chordButton.x, chordButton.y, { button: "middle" });
  const before = await page.evaluate(() => document.getElementById("frmKavloG").classList.contains("loading"));
  await served.goOn();
  assert.equal(before, true, "all of it came before the form showed");
  await arriving;
  await formShown(page);
  const got = await page.evaluate(() => ({ caption: document.getElementById("lblChord").textContent, root: document.querySelector("#cboRoot input").value, chord: document.querySelector("#cboChord input").value }));
  const third = rules.roots[2];
  assert.deepEqual(got, { caption: `${third}7`, root: third, chord: "7" });
  assert.equal(await page.evaluate(() => document.activeElement === document.querySelector("#cboChord input")), true, "the chord list has the focus");
  const [front, open] = await page.evaluate(() => [document.querySelector("[role=tab][aria-selected=true]").textContent, document.querySelector("#cboChord [role=combobox]").getAttribute("aria-expanded")]);
  assert.deepEqual([front, open], ["Guitar", "false"], "the right and middle clicks switched no tab and opened no list");
  await expectPage(page, guitar, third, rules.chordTypes.find((type) => type.suffix === "7"), "after the early input");
});

// A stall in the page's head, after the early script and before the body: the notice says the
// page is still arriving, with no error, and once the rest comes the page works.
test("a stall before the page's body: the page says it is still arriving, then works", { skip: webkit && "WebDriver answers only once a page has loaded" }, async (t) => {
  const { folder, site: served } = await siteCopy(t);
  const html = await readFile(join(folder, "index.html"), "latin1");
  const inHead = (html.indexOf("</script>") + html.indexOf("<body>")) / 2 / html.length;
  await served.misbehave({ "/index.html": { stall: inHead } });
  const page = await browser.newPage();
  t.after(() => page.close());
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error.message ?? error)));
  const arriving = visitHeld(page, served.url);
  await page.waitForFunction((sentence) => document.getElementById("starting")?.textContent === sentence, { polling: 50, timeout: heldPageWait }, sentences.slow);
  const stalled = await page.evaluate(() => ({ body: document.body !== null, shown: document.getElementById("starting").checkVisibility({ visibilityProperty: true }) }));
  await served.goOn();
  // Firefox lays nothing out before the body has come: there the notice is only in the page.
  assert.deepEqual(stalled, { body: false, shown: chromium }, "the notice shows while the body has not come");
  await arriving;
  await formShown(page);
  await pickWithMouse(page, "cboRoot", 4);
  await expectPage(page, guitar, "G", rules.chordTypes[0], "a pick once the page has arrived");
  assert.deepEqual(errors, [], "no script failed on the way");
});

// A host that adds a policy of its own: with inline scripts allowed but not WebAssembly, the
// page names the host's policy as the cause, not a page that did not arrive whole.
test("a host's own policy that blocks the program is named as the cause", { skip: webkit && "WebKitGTK compiles the program under such a policy all the same" }, async (t) => {
  const { site: served } = await siteCopy(t);
  await served.misbehave({ "/index.html": { policy: "default-src 'self' 'unsafe-inline' data:" } });
  const page = await browser.newPage();
  t.after(() => page.close());
  await page.goto(served.url, { waitUntil: "load" });
  await page.waitForFunction((sentence) => document.getElementById("starting")?.textContent === sentence, { timeout: 15000 }, sentences.hostPolicy);
  assert.equal(await page.evaluate(() => document.getElementById("frmKavloG")), null, "no dead form is left");
});

// Keys made while the page arrives, as a user edits with them: Shift+Tab back to the root
// list, a letter and Backspace over it and over the root's text, a shifted letter, then Down,
// which picks the typed G. The browser's own reload keys are left to the browser.
// Hosts that change the page as they serve it: one whose own policy, exactly
// "default-src 'self'", lets none of the page's inline scripts or styles run; one that puts a
// newline into each inline script, as minifiers and script-deferring optimisers do, so that the
// page's own policy no longer knows them. Neither leaves the page looking as if it loads over
// dead controls: within seconds it shows, of all its words, the sentence that names the cause.
for (const host of [
  { what: "a host whose own policy is default-src 'self'", fault: { policy: "default-src 'self'" }, sentence: sentences.hostBlocks },
  { what: "a host that puts a newline into each inline script", fault: { reformat: true }, sentence: sentences.scriptsChanged },
]) {
  test(`${host.what}: the page names the cause within seconds, and shows no control`, async (t) => {
    const { site: served } = await siteCopy(t);
    await served.misbehave({ "/index.html": host.fault });
    const page = await browser.newPage();
    t.after(() => page.close());
    await page.goto(served.url, { waitUntil: "load" });
    // What the page shows: its words as rendered (what is hidden or invisible left out), and
    // its controls that can be seen; looked at until the cause stands alone, twelve seconds at
    // most after the load.
    const shown = () =>
      page.evaluate(() => ({
        text: document.body.innerText,
        controls: [...document.querySelectorAll("input, button, canvas, [role=tab]")].filter((element) => element.checkVisibility({ visibilityProperty: true })).map((element) => element.outerHTML.slice(0, 60)),
      }));
    const alone = ({ text, controls }) => text.includes(host.sentence) && !text.includes("Kavlo is loading") && controls.length === 0;
    const deadline = Date.now() + 12000;
    let now = await shown();
    while (!alone(now) && Date.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      now = await shown();
    }
    assert.deepEqual(now.controls, [], "no control of the dead form shows");
    assert.ok(alone(now), `within twelve seconds the page shows the cause alone: ${now.text}`);
  });
}

test("Shift+Tab, Backspace and shifted keys made while the page arrives are taken as typed; the browser's reload keys are its own", { skip: webkit && "WebDriver answers only once a page has loaded" }, async (t) => {
  const chord = await middleOf("#cboChord input");
  // Whether the page kept the browser's reload keys from it.
  const { page, served, arriving } = await heldVisit(t, (page) =>
    page.evaluateOnNewDocument(() => {
      window.reloadKeysTaken = [];
      addEventListener("keydown", (event) => (event.key === "F5" || (event.ctrlKey && event.key === "r")) && window.reloadKeysTaken.push(event.defaultPrevented));
    }),
  );
  await page.mouse.click(chord.x, chord.y);
  const press = async (key, modifier) => {
    if (modifier) {
      await page.keyboard.down(modifier);
    }
    await page.keyboard.press(key);
    if (modifier) {
      await page.keyboard.up(modifier);
    }
  };
  await press("Tab", "Shift");
  await page.keyboard.type("x");
  await press("Backspace");
  await press("Backspace");
  await press("KeyG", "Shift");
  await press("F5");
  await press("KeyR", "Control");
  await press("ArrowDown");
  const before = await page.evaluate(() => ({ loading: document.getElementById("frmKavloG").classList.contains("loading"), reloadKeysTaken: window.reloadKeysTaken }));
  await served.goOn();
  assert.deepEqual(before, { loading: true, reloadKeysTaken: [false, false] }, "all of it came before the form showed, and the reload keys were left to the browser");
  await arriving;
  await formShown(page);
  const got = await page.evaluate(() => ({ caption: document.getElementById("lblChord").textContent, root: document.querySelector("#cboRoot input").value, focus: document.activeElement?.closest("[id]")?.id }));
  assert.deepEqual(got, { caption: "G", root: "G", focus: "cboRoot" });
});

// A finger's tap on a list's arrow while the page arrives is done as a tap once the form has
// started: the list opens, and no field takes the focus that would bring up an on-screen
// keyboard over the pictures.
test("a tap on a list's arrow while the page arrives opens the list without the on-screen keyboard", { skip: !chromium && "only Chromium emulates a touch screen" }, async (t) => {
  const { page, served, arriving } = await heldVisit(t, (page) => page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }));
  const arrow = await middleIn(page, "#cboChord button");
  await page.touchscreen.tap(arrow.x, arrow.y);
  await served.goOn();
  await arriving;
  await formShown(page);
  const got = await page.evaluate(() => ({ open: document.querySelector("#cboChord [role=combobox]").getAttribute("aria-expanded"), focused: document.activeElement?.matches("input") ?? false }));
  assert.deepEqual(got, { open: "true", focused: false });
});

// A phone's keyboard gives text by its input method, into the field that has the keyboard. A
// tap into the root field for typing while the page arrives is held, so no field has the keyboard and no
// text can come then (the input method's text goes nowhere); once the form has started, the tap
// puts the keyboard into the field, and the input method's text goes into it as typed: "G",
// then Down picks G.
test("a tap into a field while the page arrives gives it the keyboard once the form has started, for an input method's text", { skip: !chromium && "only Chromium emulates a touch screen and drives an input method" }, async (t) => {
  const { page, served, arriving } = await heldVisit(t, (page) => page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }));
  const cdp = await page.createCDPSession();
  // The field's typing target, left of its arrow's taps.
  const field = await middleIn(page, "#cboRoot input");
  const arrow = await middleIn(page, "#cboRoot button");
  await page.touchscreen.tap(arrow.x - 12 - 20, field.y);
  await cdp.send("Input.insertText", { text: "x" });
  const before = await page.evaluate(() => ({ loading: document.getElementById("frmKavloG").classList.contains("loading"), focused: document.activeElement?.matches("input") ?? false, root: document.querySelector("#cboRoot input").value }));
  await served.goOn();
  await arriving;
  await formShown(page);
  assert.deepEqual(before, { loading: true, focused: false, root: "C" }, "while the page arrived no field had the keyboard, and nothing was typed");
  assert.equal(await page.evaluate(() => document.activeElement?.closest("[id]")?.id), "cboRoot", "the tap put the keyboard into the root field");
  // The root's "C" rubbed out, then "G" composed and committed.
  await page.keyboard.press("End");
  await page.keyboard.press("Backspace");
  await cdp.send("Input.imeSetComposition", { text: "g", selectionStart: 1, selectionEnd: 1 });
  await cdp.send("Input.insertText", { text: "G" });
  await page.keyboard.press("ArrowDown");
  const got = await page.evaluate(() => ({ caption: document.getElementById("lblChord").textContent, root: document.querySelector("#cboRoot input").value }));
  assert.deepEqual(got, { caption: "G", root: "G" });
});

// Text pasted with Ctrl+V while the page arrives, "m7" into the chord field, is kept as typed:
// Down then picks the typed "m7".
test("text pasted while the page arrives is kept", { skip: webkit && "WebDriver answers only once a page has loaded" }, async (t) => {
  const chord = await middleOf("#cboChord input");
  const { page, served, arriving } = await heldVisit(t);
  if (chromium) {
    await browser.defaultBrowserContext().overridePermissions(served.url, ["clipboard-read", "clipboard-sanitized-write"]);
  }
  await page.mouse.click(chord.x, chord.y);
  await page.evaluate(() => navigator.clipboard.writeText("m7"));
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyV", chromium ? { commands: ["paste"] } : {});
  await page.keyboard.up("Control");
  await page.keyboard.press("ArrowDown");
  const before = await page.evaluate(() => document.getElementById("frmKavloG").classList.contains("loading"));
  await served.goOn();
  assert.equal(before, true, "all of it came before the form showed");
  await arriving;
  await formShown(page);
  const got = await page.evaluate(() => ({ caption: document.getElementById("lblChord").textContent, chord: document.querySelector("#cboChord input").value }));
  assert.deepEqual(got, { caption: "Cm7", chord: "m7" });
});

// A page that arrives cut short says why it cannot start once the browser has all it will get,
// wherever the cut falls: in the form's style, in its program, or by a connection that closes
// before the length it announced. Chromium never ends the load of a page whose connection
// broke, so there the notice says after a while that the page may never come.
const cuts = [
  { what: "cut in its style, with a length that matches", fault: { cut: 0.3 }, sentence: sentences.broken },
  { what: "cut in its program, with a length that matches", fault: { cut: 0.8 }, sentence: sentences.broken },
  { what: "dropped in its program, short of the length it announced", fault: { drop: 0.8 }, sentence: chromium ? sentences.slow : sentences.broken },
];
for (const cut of cuts) {
  // A page known cut shows no form; one still arriving keeps it, with what the user does.
  // Chromium now and then ends the load of a dropped page after all: then it is known cut.
  const formKept = cut.sentence === sentences.slow;
  test(`a page ${cut.what}: the page says so in words and ${formKept ? "keeps the form" : "shows no form"}`, async (t) => {
    // A first visit: an address of its own, where no worker has kept the page.
    const { site: served } = await siteCopy(t);
    await served.misbehave({ "/index.html": cut.fault });
    const page = await browser.newPage();
    t.after(() => page.close());
    await page.goto(served.url, { waitUntil: "domcontentloaded", timeout: 3000 }).catch(() => {});
    // The notice's words; where the form is kept, as much of its markup as came. Under load,
    // Chromium may hand a dropped page's parser only its first kilobytes, with no form at all.
    const said = [cut.sentence, ...(formKept ? [sentences.broken] : [])];
    await page.waitForFunction((said) => said.includes(document.getElementById("starting")?.textContent), { timeout: 30000 }, said).catch(async (error) => {
      // What the page showed instead, for the failure to say.
      const seen = await page.evaluate(() => ({ state: document.documentElement.dataset.startup, notice: document.getElementById("starting")?.textContent ?? null, parsed: document.documentElement.outerHTML.length })).catch((why) => why.message);
      throw new Error(`${error.message}; the page showed ${JSON.stringify(seen)}`);
    });
    const shown = await page.evaluate(() => {
      const starting = document.getElementById("starting");
      const form = document.getElementById("frmKavloG");
      return { sentence: starting.textContent, visible: starting.getBoundingClientRect().height > 0 && !starting.hidden, formCame: form !== null, formShown: form?.checkVisibility({ visibilityProperty: true }) ?? false };
    });
    assert.ok(said.includes(shown.sentence), shown.sentence);
    assert.deepEqual(shown, { sentence: shown.sentence, visible: true, formCame: shown.formCame, formShown: shown.sentence === sentences.slow && shown.formCame });
  });
}

// A page that takes longer than the slow notice's wait: the notice says it is still arriving
// while the form stays; once the program has arrived, the notice goes and the form works.
test("a page still arriving after a while says so and keeps the form; once it has arrived, the notice goes and the form works", { skip: webkit && "WebDriver answers only once a page has loaded" }, async (t) => {
  const { site: served } = await siteCopy(t);
  await served.misbehave({ "/index.html": { stall: 0.8 } });
  const page = await browser.newPage();
  t.after(() => page.close());
  const arriving = visitHeld(page, served.url);
  await page.waitForFunction((sentence) => document.getElementById("starting")?.textContent === sentence, { polling: 50, timeout: heldPageWait }, sentences.slow);
  const whileSlow = await page.evaluate(() => ({
    notice: document.getElementById("starting").checkVisibility({ visibilityProperty: true }),
    form: document.getElementById("frmKavloG").checkVisibility({ visibilityProperty: true }),
  }));
  assert.deepEqual(whileSlow, { notice: true, form: true }, "the notice and the form both show while the page is slow");
  await served.goOn();
  await arriving;
  await formShown(page);
  assert.equal(await page.evaluate(() => document.getElementById("starting").checkVisibility({ visibilityProperty: true })), false, "the notice has gone");
  await pickWithMouse(page, "cboRoot", 4);
  await expectPage(page, guitar, "G", rules.chordTypes[0], "a pick once the page has arrived");
});

// With scripts switched off, the page says why it cannot work, and nothing else: no loading
// notice beside it, and no form.
test("with scripts switched off, the page says only that it needs them", { skip: !chromium && "only Chromium's driver switches scripts off" }, async (t) => {
  const page = await browser.newPage();
  t.after(() => page.close());
  await page.setJavaScriptEnabled(false);
  await page.goto(site.url, { waitUntil: "load" });
  const shown = await page.evaluate(() =>
    [...document.querySelectorAll("p")].filter((notice) => notice.checkVisibility({ visibilityProperty: true })).map((notice) => notice.textContent));
  assert.deepEqual(shown, ["Kavlo needs JavaScript and WebAssembly to draw its chords: switch JavaScript on for this page and reload it."]);
  assert.equal(await page.$eval("#frmKavloG", (form) => form.checkVisibility({ visibilityProperty: true })), false, "no form");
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
    change: (folder) => changeProgram(folder, (program) => program.slice(0, 70)),
  },
  {
    // As an old browser (Safari before 15.4) meets the page's script: syntax it cannot parse,
    // and no Array "at". The early script, in older syntax, still tells it to update.
    what: "a browser too old to parse the page's script",
    sentence: sentences.lacking,
    initScripts: [() => delete Array.prototype.at],
    change: (folder) => changeScript(folder, (script) => `}${script}`),
  },
  {
    what: "a program the browser cannot compile",
    sentence: sentences.broken,
    change: (folder) => changeProgram(folder, (program) => program.slice(0, 200) + "A".repeat(200) + program.slice(400)),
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
    initScripts: webkit ? [] : [withoutDevicePixels],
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
      const screen = ratio === 1 ? browser : await launch(browserName, { scale: ratio, ...longestCall });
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

// The worker's caches, once it has taken the page over.
const keptCaches = (page) =>
  page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return (await caches.keys()).filter((name) => name.startsWith("kavlo "));
  });
const versionOf = async (folder) => (await readFile(join(folder, "sw.js"), "utf8")).match(/^const version = "([^"]+)";$/m)[1];
// The cache that a build's worker keeps at this address.
const cacheOf = async (url, folder) => `kavlo ${url} ${await versionOf(folder)}`;

// A new build of the site in folder, as the build makes one: its page says so in its
// description, and its worker names its files' digests.
async function newBuild(folder, what = "New build.") {
  const index = join(folder, "index.html");
  await writeFile(index, (await readFile(index, "utf8")).replace('name="description" content="', `name="description" content="${what} `));
  execFileSync("/usr/bin/python3", [buildSite, "--stamp", folder]);
}
const description = (page) => page.$eval('meta[name="description"]', (meta) => meta.content);

// Waits until the page's worker has taken the page over and keeps exactly the cache named.
async function keptOnly(page, name) {
  await page.waitForFunction(
    async (name) => {
      const names = (await caches.keys()).filter((found) => found.startsWith("kavlo "));
      return navigator.serviceWorker.controller !== null && names.length === 1 && names[0] === name;
    },
    { timeout: 15000, polling: 50 },
    name,
  );
}

// A visit to the page that shows the form and picks G7 with the mouse: the build in front works.
async function visitAndPick(page, url, what) {
  await page.goto(url, { waitUntil: "load" });
  await formShown(page);
  await expectPage(page, guitar, "C", rules.chordTypes[0], what);
  await pickWithMouse(page, "cboRoot", 4);
  await pickWithMouse(page, "cboChord", 3);
  await expectPage(page, guitar, "G", rules.chordTypes[3], `${what}, G7 picked`);
}

// A host that serves clean addresses answers /index.html with a redirect to its folder. The
// copy kept for offline use must still answer every later visit, online and offline, and a
// copy kept under the names of the builds before each deployment had its own is deleted.
test("behind a host that redirects index.html to its folder, later visits start from the kept page, online and offline; caches of old builds go", async (t) => {
  const { folder, site: served } = await siteCopy(t);
  await served.misbehave({ "/index.html": { redirect: "./" } });
  const page = await browser.newPage();
  t.after(() => page.close());
  // A cache that a build before the per-deployment names left on this origin.
  await page.goto(`${served.url}kavlo-192.png`);
  await page.evaluate(async () => (await caches.open("kavlo-0123456789abcdef")).put("index.html", new Response("old")));
  await page.goto(served.url, { waitUntil: "load" });
  await keptOnly(page, await cacheOf(served.url, folder));
  assert.deepEqual(await page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith("kavlo-"))), [], "the old build's cache is deleted");
  await visitAndPick(page, served.url, "online, from the kept page");
  await visitAndPick(page, `${served.url}index.html`, "online, by the page's own name");
  await served.close();
  await visitAndPick(page, served.url, "offline");
  await visitAndPick(page, `${served.url}?from=mail`, "offline, from a shared link");
});

// A host that lets browsers keep its files for an hour: the worker fetches a new build past the
// browser's HTTP cache, so that the new build replaces the kept one at once. And on a network
// that stalls, a shared link opens from the kept page without waiting for it.
test("a new build replaces the kept one though the host lets browsers keep its files; a shared link opens from the kept page while the network stalls", async (t) => {
  const { folder, site: served } = await siteCopy(t);
  await served.misbehave(Object.fromEntries(["/index.html", "/manifest.webmanifest", "/kavlo-192.png", "/kavlo-512.png"].map((path) => [path, { cache: 3600 }])));
  const page = await browser.newPage();
  t.after(() => page.close());
  await page.goto(served.url, { waitUntil: "load" });
  await keptOnly(page, await cacheOf(served.url, folder));
  await newBuild(folder);
  await page.goto(served.url, { waitUntil: "load" });
  await keptOnly(page, await cacheOf(served.url, folder));
  await page.goto(served.url, { waitUntil: "load" });
  assert.match(await description(page), /^New build\. /);
  // Every file of the page held back by the network: the kept page answers at once.
  await served.misbehave({ "/index.html": { stall: 0 } });
  await visitAndPick(page, `${served.url}?from=mail`, "a shared link while the network stalls");
  await served.goOn();
});

test("kept on the first visit, the page starts and picks offline, also from a shared link; a new build replaces the old", async (t) => {
  const { folder, site: first } = await siteCopy(t);
  const port = first.port;
  const page = await browser.newPage();
  t.after(() => page.close());
  await page.goto(first.url, { waitUntil: "load" });
  const firstBuild = await cacheOf(first.url, folder);
  await keptOnly(page, firstBuild);

  // The server stopped: the next visits start from what the worker kept, whatever the query.
  await first.close();
  await visitAndPick(page, first.url, "offline");
  assert.equal(await page.$eval("#lblChord", (label) => label.textContent), "G7");
  await visitAndPick(page, `${first.url}?from=a-friend`, "offline, from a shared link");
  await visitAndPick(page, `${first.url}index.html`, "offline, by the page's own name");

  // A new build on the same address: the next visit fetches it and drops the old build's
  // cache; the visit after shows it.
  await newBuild(folder);
  const secondBuild = await cacheOf(first.url, folder);
  assert.notEqual(secondBuild, firstBuild, "a new build names a new cache");
  const second = await serve(folder, { port });
  t.after(() => second.close());
  await page.goto(second.url, { waitUntil: "load" });
  await keptOnly(page, secondBuild);
  await page.goto(second.url, { waitUntil: "load" });
  assert.match(await description(page), /^New build\. /);
});

// A deploy that goes wrong as real ones do, and how it is mended. While it is wrong, the worker
// of the new build cannot install: the old build goes on serving, online and offline, on every
// visit. Once it is mended, the next visit installs the new build whole, and the one after
// shows it.
const badDeploys = [
  {
    what: "a new page cut short, with a length that matches",
    deploy: async ({ served, newFolder }) => {
      await cp(newFolder, served.folder, { recursive: true });
      await served.site.misbehave({ "/index.html": { cut: 0.6 } });
    },
    // The server, started again, serves the files whole.
    mend: () => {},
  },
  {
    what: "a new page dropped short of the length it announced",
    deploy: async ({ served, newFolder }) => {
      await cp(newFolder, served.folder, { recursive: true });
      await served.site.misbehave({ "/index.html": { drop: 0.6 } });
    },
    // The server, started again, serves the files whole.
    mend: () => {},
  },
  {
    what: "a new worker published before its page",
    deploy: ({ served, newFolder }) => cp(join(newFolder, "sw.js"), join(served.folder, "sw.js")),
    mend: ({ served, newFolder }) => cp(join(newFolder, "index.html"), join(served.folder, "index.html")),
  },
];
for (const bad of badDeploys) {
  test(`${bad.what}: the kept build goes on serving until the new one has arrived whole`, async (t) => {
    const served = await siteCopy(t);
    const { folder, site: server } = served;
    const page = await browser.newPage();
    t.after(() => page.close());
    await page.goto(server.url, { waitUntil: "load" });
    const oldBuild = await cacheOf(server.url, folder);
    await keptOnly(page, oldBuild);
    const newFolder = await mkdtemp(join(tmpdir(), "kavlo-new-"));
    t.after(() => rm(newFolder, { recursive: true, force: true }));
    await cp(folder, newFolder, { recursive: true });
    await newBuild(newFolder);
    const wanted = await cacheOf(server.url, newFolder);

    await bad.deploy({ served, newFolder });
    for (let visit = 1; visit <= 3; ++visit) {
      const asked = server.requests.length;
      await visitAndPick(page, server.url, `visit ${visit} while the deploy is wrong`);
      assert.doesNotMatch(await description(page), /New build/, `visit ${visit} shows the kept build`);
      // The new worker has tried, fetched the new page, and failed.
      await until(() => server.requests.slice(asked).some((line) => line.startsWith("/index.html ")), "the new worker fetches the page");
      await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration.installing === null && registration.waiting === null;
      }, { polling: 50 });
      assert.deepEqual(await keptCaches(page), [oldBuild], `visit ${visit} keeps the old build alone`);
    }
    await server.close();
    await visitAndPick(page, server.url, "offline while the deploy is wrong");
    assert.doesNotMatch(await description(page), /New build/);

    await bad.mend({ served, newFolder });
    const mended = await serve(folder, { port: server.port });
    t.after(() => mended.close());
    await page.goto(mended.url, { waitUntil: "load" });
    await keptOnly(page, wanted);
    await visitAndPick(page, mended.url, "once mended");
    assert.match(await description(page), /^New build\. /);
  });
}

// Waits, up to ten seconds, for what the test's own side sees, such as the server's log.
async function until(condition, what) {
  for (const started = Date.now(); !condition(); ) {
    assert.ok(Date.now() - started < 10000, `waited ten seconds for this: ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

test("two deployments on one origin keep each their own offline copy", async (t) => {
  const root = await mkdtemp(join(tmpdir(), "kavlo-origin-"));
  t.after(() => rm(root, { recursive: true, force: true }));
  await cp(siteFolder, join(root, "kavlo"), { recursive: true });
  await cp(siteFolder, join(root, "kavlo-beta"), { recursive: true });
  await newBuild(join(root, "kavlo-beta"), "Beta.");
  const origin = await serve(root);
  t.after(() => origin.close());
  const page = await browser.newPage();
  t.after(() => page.close());
  const deployments = ["kavlo", "kavlo-beta"].map((name) => ({ name, url: `${origin.url}${name}/` }));
  for (const deployment of deployments) {
    await page.goto(deployment.url, { waitUntil: "load" });
    deployment.cache = await cacheOf(deployment.url, join(root, deployment.name));
    await page.waitForFunction(async (name) => navigator.serviceWorker.controller !== null && (await caches.keys()).includes(name), { timeout: 15000, polling: 50 }, deployment.cache);
  }
  assert.deepEqual((await keptCaches(page)).sort(), deployments.map((deployment) => deployment.cache).sort());

  await origin.close();
  for (const deployment of deployments) {
    await visitAndPick(page, deployment.url, `${deployment.name} offline`);
    assert.equal((await description(page)).startsWith("Beta. "), deployment.name === "kavlo-beta", `${deployment.name} shows its own build`);
  }
});
