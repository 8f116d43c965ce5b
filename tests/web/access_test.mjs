// Kavlo's page as people reach it beyond a mouse and a desktop screen: a phone by touch, high
// contrast, an input method's composition, a translating browser and a printer.
//   node access_test.mjs chromium|firefox|webkit SITE_FOLDER
import { createHash } from "node:crypto";
import { after, before } from "node:test";
import { test } from "./shard.mjs";
import assert from "node:assert/strict";
import { launch } from "./browsers.mjs";
import * as rules from "./rules.mjs";
import { endSession, expectScaledPage, frames, guitar, openKavlo, pickWithMouse, startSession, texts, withoutDevicePixels } from "./kavlo_page.mjs";

const [browserName, siteFolder] = process.argv.slice(2);
const chromium = browserName === "chromium";
const firefox = browserName === "firefox";
let site;
let browser;

before(async () => ({ site, browser } = await startSession(browserName, siteFolder)));
after(() => endSession({ site, browser }));

const focusedField = (page) => page.evaluate(() => document.activeElement?.matches("[role=combobox] input") ?? false);
const middleOf = (page, selector) =>
  page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2, width: box.width, height: box.height };
  });
const canvasDigests = (page) =>
  page.$$eval("canvas", (canvases) => canvases.map((canvas) => [canvas.width, canvas.height, Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data).join(",")]));
const digest = (pictures) => pictures.map(([width, height, data]) => `${width}x${height} ${createHash("sha256").update(data).digest("hex")}`);

// Both pages' pictures of G7, each page shown in turn.
async function picturesOfG7(page, pick) {
  await pick(page, "cboRoot", 4);
  await pick(page, "cboChord", 3);
  await page.click("#SSTab1-tab0");
  await frames(page, 2);
  await page.click("#SSTab1-tab1");
  await frames(page, 2);
  return digest(await canvasDigests(page));
}

test("with a mouse, the arrow puts the focus into the field, as a desktop list does", async () => {
  const { page } = await openKavlo(browser, site.url);
  await page.click("#cboChord button");
  assert.equal(await focusedField(page), true);
  assert.equal((await texts(page)).chordOpen, "true");
  await page.close();
});

// A list's arrow takes taps over 24 x 24 CSS pixels around its middle; gives that middle.
async function expectArrowTarget(page, list) {
  const arrow = await middleOf(page, `#${list} button`);
  const hits = await page.evaluate(
    ({ x, y }) => [-11.5, 11.5].flatMap((dx) => [-11.5, 11.5].map((dy) => document.elementFromPoint(x + dx, y + dy)?.closest("button") !== null)),
    arrow,
  );
  assert.deepEqual(hits, [true, true, true, true], `${list}'s arrow is a target of 24 x 24`);
  return arrow;
}

// The part of a list's field left of its arrow's taps takes taps for typing over 24 x 24 CSS
// pixels (into the form's margin where the field is narrow); a tap there puts the keyboard into
// the field.
async function expectTypingTarget(page, list) {
  const { left, top, height } = await page.$eval(`#${list} input`, (input) => input.getBoundingClientRect().toJSON());
  const arrowLeft = (await middleOf(page, `#${list} button`)).x - 12;
  // The widest square left of the arrow's taps, centred on the field's height.
  const square = { left: Math.max(arrowLeft - 24, left - 8), top: top + height / 2 - 12 };
  const hits = await page.evaluate(
    ({ left, top, id }) =>
      [0.5, 23.5].flatMap((dx) =>
        [0.5, 23.5].map((dy) => {
          const hit = document.elementFromPoint(left + dx, top + dy);
          return hit !== null && hit.closest(`#${id}`) !== null && hit.closest("button") === null;
        })),
    { ...square, id: list },
  );
  assert.deepEqual(hits, [true, true, true, true], `${list}'s field takes taps for typing over 24 x 24 left of its arrow`);
  await page.touchscreen.tap(square.left + 1, square.top + 12);
  assert.equal(await page.evaluate((id) => document.activeElement === document.querySelector(`#${id} input`), list), true, `a tap at the left of ${list}'s target puts the keyboard into the field`);
  assert.equal(await page.evaluate((id) => document.querySelector(`#${id} input`).selectionStart, list), 0, "left of the text, the caret goes to its start");
  await page.evaluate(() => document.activeElement.blur());
}

// A phone narrower than the form, which scales down to fit: its targets keep 24 x 24 CSS
// pixels of the window's.
test("a 320 pixel wide phone: the arrows and the items are still targets of 24 x 24", { skip: !chromium && "only Chromium emulates a touch screen" }, async (t) => {
  const { page } = await openKavlo(browser, site.url, { viewport: { width: 320, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
  t.after(() => page.close());
  assert.ok(await page.evaluate(() => Number(getComputedStyle(document.getElementById("frmKavloG")).zoom) < 1), "the form is scaled down");
  for (const list of ["cboRoot", "cboChord"]) {
    const arrow = await expectArrowTarget(page, list);
    await expectTypingTarget(page, list);
    await page.touchscreen.tap(arrow.x, arrow.y);
    const heights = await page.$$eval(`#${list}-list [role=option]`, (items) => items.map((item) => Math.round(item.getBoundingClientRect().height * 100) / 100));
    assert.ok(heights.every((height) => height >= 24), `${list}'s items ${heights} high`);
    await page.touchscreen.tap(arrow.x, arrow.y);
  }
});

// A phone as the browser emulates one: 390 x 844 CSS pixels, three screen pixels to one, touch.
test("a phone by touch: large targets, taps pick without the on-screen keyboard, pictures as on a real screen", { skip: !chromium && "only Chromium emulates a touch screen" }, async (t) => {
  const { page } = await openKavlo(browser, site.url, { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
  t.after(() => page.close());
  assert.equal(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), true);

  // Each arrow takes taps over 24 x 24 CSS pixels around its middle; the field keeps its size.
  for (const list of ["cboRoot", "cboChord"]) {
    await expectArrowTarget(page, list);
    await expectTypingTarget(page, list);
    const field = await middleOf(page, `#${list} input`);
    assert.deepEqual([field.width, field.height], list === "cboRoot" ? [41, 21] : [57, 21], "the field keeps its place in twips");
  }

  // A tap on the arrow opens the list and leaves the field unfocused; the items are 24 high.
  const rootArrow = await middleOf(page, "#cboRoot button");
  await page.touchscreen.tap(rootArrow.x, rootArrow.y);
  assert.equal((await texts(page)).rootOpen, "true");
  assert.equal(await focusedField(page), false, "no on-screen keyboard");
  const heights = await page.$$eval("#cboRoot-list [role=option]", (items) => items.map((item) => item.getBoundingClientRect().height));
  assert.ok(heights.every((height) => height >= 24), `items ${heights} high`);
  // A tap on an item picks it, still without the keyboard.
  const g = await middleOf(page, "#cboRoot-list [role=option]:nth-child(5)");
  await page.touchscreen.tap(g.x, g.y);
  const chordArrow = await middleOf(page, "#cboChord button");
  await page.touchscreen.tap(chordArrow.x, chordArrow.y);
  const seven = await middleOf(page, "#cboChord-list [role=option]:nth-child(4)");
  await page.touchscreen.tap(seven.x, seven.y);
  let now = await texts(page);
  assert.deepEqual([now.caption, now.rootOpen, now.chordOpen], ["G7", "false", "false"]);
  assert.equal(await focusedField(page), false, "no on-screen keyboard after the picks");
  await expectScaledPage(page, guitar, "G", rules.chordTypes[3], 3);
  // A tap on the field, left of the arrow's target, is for typing.
  const field = await middleOf(page, "#cboRoot input");
  await page.touchscreen.tap(field.x - field.width / 2 + 6, field.y);
  assert.equal(await focusedField(page), true);
  await page.touchscreen.tap(300, 700); // elsewhere: the keyboard may go
  now = await texts(page);
  assert.equal(now.caption, "G7");

  // Tapped on the emulated phone, the pictures are those of a real screen of three pixels to one.
  const tapped = await picturesOfG7(page, async (p, list, index) => {
    const arrow = await middleOf(p, `#${list} button`);
    await p.touchscreen.tap(arrow.x, arrow.y);
    const item = await middleOf(p, `#${list}-list [role=option]:nth-child(${index + 1})`);
    await p.touchscreen.tap(item.x, item.y);
  });
  const dense = await launch(browserName, { scale: 3 });
  t.after(() => dense.close());
  const { page: real } = await openKavlo(dense, site.url);
  assert.deepEqual(tapped, await picturesOfG7(real, pickWithMouse));
  assert.match(tapped[0], /^1035x579 /);
});

// A tablet: typing in one field, then a pick by a finger in the other list; a hardware keyboard's
// Escape and a tap elsewhere each close a list that a finger opened.
test("a tap's pick drops the on-screen keyboard, and a list that a finger opened closes on Escape or a tap elsewhere", { skip: !chromium && "only Chromium emulates a touch screen" }, async (t) => {
  const { page } = await openKavlo(browser, site.url, { viewport: { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
  t.after(() => page.close());
  const tap = async (selector) => {
    const middle = await middleOf(page, selector);
    await page.touchscreen.tap(middle.x, middle.y);
  };
  const state = async () => {
    const now = await texts(page);
    return { caption: now.caption, chordOpen: now.chordOpen, keyboard: await focusedField(page) };
  };
  const root = await middleOf(page, "#cboRoot input");
  await page.touchscreen.tap(root.x - root.width / 2 + 6, root.y);
  assert.equal(await focusedField(page), true, "the root field is focused for typing");
  await tap("#cboChord button");
  assert.deepEqual(await state(), { caption: "C", chordOpen: "true", keyboard: false }, "the keyboard goes as the list opens");
  await tap("#cboChord-list [role=option]:nth-child(4)");
  assert.deepEqual(await state(), { caption: "C7", chordOpen: "false", keyboard: false }, "picked, with no keyboard");

  await tap("#cboChord button");
  await page.keyboard.press("Escape");
  assert.deepEqual(await state(), { caption: "C7", chordOpen: "false", keyboard: false }, "Escape closes it");
  await tap("#cboChord button");
  await page.touchscreen.tap(400, 1000);
  assert.deepEqual(await state(), { caption: "C7", chordOpen: "false", keyboard: false }, "a tap elsewhere closes it");
  await expectScaledPage(page, guitar, "C", rules.chordTypes[3], 2);
});

// A zoom changed while the page is open, as Ctrl+Plus or a move to a denser screen changes it.
test("a zoom changed while the page is open repaints both pages as a page opened at that zoom", { skip: !chromium && "only Chromium changes its screen's scale while a page is open" }, async (t) => {
  const { page } = await openKavlo(browser, site.url);
  t.after(() => page.close());
  const session = await page.createCDPSession();
  await session.send("Emulation.setDeviceMetricsOverride", { width: 800, height: 600, deviceScaleFactor: 2, mobile: false });
  await frames(page, 3);
  assert.equal(await page.evaluate(() => devicePixelRatio), 2);
  const zoomedLive = await picturesOfG7(page, pickWithMouse);
  const dense = await launch(browserName, { scale: 2 });
  t.after(() => dense.close());
  const { page: opened } = await openKavlo(dense, site.url);
  assert.deepEqual(zoomedLive, await picturesOfG7(opened, pickWithMouse));
  assert.match(zoomedLive[1], /^690x386 /);
});

// Zoom changed again and again, with and without the browser's count of a canvas's screen
// pixels (WebKit has none): after every change both pages are painted at the new ratio.
for (const counted of [true, false]) {
  test(`zoom changed three times ${counted ? "with" : "without"} the device-pixel count: each change repaints at its ratio`, { skip: !chromium && "only Chromium changes its screen's scale while a page is open" }, async (t) => {
    const { page } = await openKavlo(browser, site.url, { initScripts: counted ? [] : [withoutDevicePixels] });
    t.after(() => page.close());
    const session = await page.createCDPSession();
    await pickWithMouse(page, "cboRoot", 4);
    await pickWithMouse(page, "cboChord", 3);
    for (const ratio of [2, 3, 1.5]) {
      // Chromium tells a page of an emulated screen's new ratio only from its own screen's.
      await session.send("Emulation.clearDeviceMetricsOverride");
      await frames(page, 2);
      await session.send("Emulation.setDeviceMetricsOverride", { width: 800, height: 600, deviceScaleFactor: ratio, mobile: false });
      await frames(page, 3);
      // The page in front first, as the change left it; then each page brought to the front.
      for (const [index, tab] of [[1, null], [0, "#SSTab1-tab0"], [1, "#SSTab1-tab1"]]) {
        if (tab) {
          await page.click(tab);
          await frames(page, 2);
        }
        const size = await page.$eval(`#SSTab1-page${index} canvas`, (canvas) => [canvas.width, canvas.height]);
        assert.deepEqual(size, [Math.round(345 * ratio), Math.round(193 * ratio)], `page ${index} at ${ratio}`);
        await expectScaledPage(page, index, "G", rules.chordTypes[3], ratio);
      }
    }
  });
}

// High contrast: Chromium emulates it, Firefox takes it from its colour preference.
test("in forced colours the front tab, the highlighted item and the arrows stay recognisable", { skip: !(chromium || firefox) && "WebKit has no forced colours" }, async (t) => {
  const contrast = chromium ? browser : await launch(browserName, { forcedColours: true });
  if (contrast !== browser) {
    t.after(() => contrast.close());
  }
  const { page } = await openKavlo(contrast, site.url);
  t.after(() => page.close());
  if (chromium) {
    const session = await page.createCDPSession();
    await session.send("Emulation.setEmulatedMedia", { features: [{ name: "forced-colors", value: "active" }] });
  }
  assert.equal(await page.evaluate(() => matchMedia("(forced-colors: active)").matches), true);
  const looks = await page.evaluate(() => {
    const resolve = (colour) => {
      const probe = document.createElement("i");
      probe.style.color = colour;
      document.body.append(probe);
      const value = getComputedStyle(probe).color;
      probe.remove();
      return value;
    };
    const style = (selector, pseudo) => getComputedStyle(document.querySelector(selector), pseudo);
    const front = style("[role=tab][aria-selected=true]");
    const back = style("[role=tab][aria-selected=false]");
    return {
      highlight: resolve("Highlight"),
      highlightText: resolve("HighlightText"),
      front: [front.borderTopColor, front.borderTopWidth],
      back: [back.borderTopColor, back.borderTopWidth],
      arrow: ["cboRoot", "cboChord"].map((list) => {
        const after = style(`#${list} button`, "::after");
        return [after.borderTopColor === after.borderLeftColor, after.borderTopWidth];
      }),
    };
  });
  assert.notDeepEqual(looks.front, looks.back, "the tab in front looks unlike the other");
  assert.equal(looks.front[0], looks.highlight);
  assert.deepEqual(looks.arrow, [[false, "4px"], [false, "4px"]], "the arrows keep their triangle");
  await page.click("#cboChord button");
  await page.keyboard.press("ArrowDown");
  const item = await page.$eval("#cboChord-list [aria-selected=true]", (option) => [getComputedStyle(option).backgroundColor, getComputedStyle(option).color]);
  assert.deepEqual(item, [looks.highlight, looks.highlightText], "the highlighted item in Highlight and HighlightText");
  assert.equal(await page.$$eval("#cboChord-list [aria-selected=true]", (options) => options.length), 1);
});

test("keys of an input method's composition neither pick nor open nor close a list", async (t) => {
  const { page } = await openKavlo(browser, site.url);
  t.after(() => page.close());
  await page.click("#cboRoot input");
  // As an input method sends them, in every engine: each key marked as part of a composition.
  const said = await page.evaluate(() => {
    const field = document.querySelector("#cboRoot input");
    const send = (key, init) => field.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init }));
    const kept = [
      send("ArrowDown", { isComposing: true }),
      send("Enter", { isComposing: true }),
      send("F4", { isComposing: true }),
      send("ArrowDown", { keyCode: 229 }),
    ];
    return { kept, caption: document.getElementById("lblChord").textContent, open: field.closest("[role=combobox]").getAttribute("aria-expanded") };
  });
  assert.deepEqual(said, { kept: [true, true, true, true], caption: "C", open: "false" });
  if (chromium) {
    // A real composition through Chromium's input method interface.
    const session = await page.createCDPSession();
    await session.send("Input.imeSetComposition", { text: "か", selectionStart: 1, selectionEnd: 1 });
    await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Process", code: "ArrowDown", windowsVirtualKeyCode: 229 });
    await session.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Process", code: "ArrowDown", windowsVirtualKeyCode: 229 });
    await session.send("Input.insertText", { text: "か" });
    const now = await texts(page);
    assert.equal(now.caption, "C", "the composition picked nothing");
    assert.equal(now.root, "Cか", "the composed text stays in the field");
  }
  // Outside a composition the same key picks: after the composed text, which begins no item,
  // the first item, as Windows' own list does; then the next.
  await page.keyboard.press("ArrowDown");
  let now = await texts(page);
  assert.deepEqual([now.root, now.caption], chromium ? ["C", "C"] : ["D", "D"]);
  await page.keyboard.press("ArrowDown");
  now = await texts(page);
  assert.deepEqual([now.root, now.caption], chromium ? ["D", "D"] : ["E", "E"]);
});

test("a translating browser leaves the program's own texts alone, and a print keeps the colours", async (t) => {
  const { page } = await openKavlo(browser, site.url);
  t.after(() => page.close());
  const kept = await page.evaluate(() => {
    const untranslated = (element) => element.closest("[translate=no]") !== null;
    return {
      lists: [...document.querySelectorAll("[role=combobox], [role=option]")].every(untranslated),
      caption: untranslated(document.getElementById("lblChord")),
      tabs: [...document.querySelectorAll("[role=tab]")].every(untranslated),
      print: getComputedStyle(document.documentElement).printColorAdjust ?? getComputedStyle(document.documentElement).webkitPrintColorAdjust,
    };
  });
  assert.deepEqual(kept, { lists: true, caption: true, tabs: true, print: "exact" });
});
