// Kavlo's page in a real browser, driven with real mouse, key and wheel input:
//   node page_test.mjs chromium|firefox|webkit SITE_FOLDER
import { after, before } from "node:test";
import { test } from "./shard.mjs";
import assert from "node:assert/strict";
import { launch } from "./browsers.mjs";
import * as rules from "./rules.mjs";
import { canvasPixels, dotPoints, endSession, expectPage, expectScaledPage, frames, guitar, openKavlo, piano, pickWithMouse, sameColour, screenPixels, startSession, texts } from "./kavlo_page.mjs";

const [browserName, siteFolder] = process.argv.slice(2);
const chromium = browserName === "chromium";
const webkit = browserName === "webkit";
let site;
let browser;

before(async () => ({ site, browser } = await startSession(browserName, siteFolder)));
after(() => endSession({ site, browser }));

// What screen readers are told of each dot: shown dots with their pitch, hidden ones absent.
async function expectDotsTold(page, root, type) {
  const want = rules.dotColours(root, type);
  const told = await page.evaluate(() =>
    [...document.querySelectorAll("#SSTab1-page1 [role=img]")].map((shape) => ({
      name: shape.getAttribute("aria-label"),
      hidden: shape.hidden,
    })));
  const byName = new Map(told.map((shape) => [shape.name, shape]));
  for (let dot = 0; dot < 30; ++dot) {
    const heard = rules.dotHeard(dot, want[dot]);
    const shape = byName.get(heard);
    assert.ok(shape, `${root}${type.suffix}: dot ${dot} is named "${heard}"`);
    assert.equal(shape.hidden, want[dot] === null, `${root}${type.suffix}: dot ${dot} hidden`);
  }
}

// The form's own colour, as the browser resolves it: "color" or "backgroundColor".
const formColour = (page, property) =>
  page.$eval("#frmKavloG", (form, name) => getComputedStyle(form)[name].match(/\d+/g).map(Number), property);

// Each screen pixel looked at, [x, y], with the colour it must have; the list of those that
// differ, said as "what at x,y: got instead of wanted".
async function wrongPixels(page, looks) {
  const shown = await screenPixels(page, looks.map((look) => look.at));
  return shown.flatMap((pixel, i) => (sameColour(pixel, looks[i].colour) ? [] : [`${looks[i].what} at ${looks[i].at}: ${pixel} instead of ${looks[i].colour}`]));
}

// Each key in turn, as the keyboard presses it; "Shift+Tab" or "Alt+ArrowDown" with the
// modifier held.
async function press(page, ...keys) {
  for (const key of keys) {
    const [modifier, pressed] = key.includes("+") && key.length > 1 ? key.split("+") : [null, key];
    if (modifier) {
      await page.keyboard.down(modifier);
    }
    await page.keyboard.press(pressed);
    if (modifier) {
      await page.keyboard.up(modifier);
    }
  }
}

// Types a text over whatever the field holds, with the keys: the whole text at once where the
// browser takes it (Chromium), character by character otherwise.
async function typeInto(page, selector, text) {
  await page.click(selector);
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.press("Backspace");
  if (chromium) {
    await page.keyboard.sendCharacter(text);
  } else {
    await page.keyboard.type(text);
  }
}

// The page arrives showing what Load leaves, worked out by the build; the program's own Load
// then runs over the same controls, its texts in between all in one task, never painted.
test("start-up: the page shows C major as Load leaves it, and Load fills both lists and draws C major again", async () => {
  const { page } = await openKavlo(browser, site.url);
  const seen = await page.evaluate(() => window.kavloSeen);
  assert.deepEqual(seen.captions, ["C", "Label1", "CCombo1", "C"], "the page's C, then Label1, CCombo1 between the two refreshes, then C");
  assert.deepEqual(seen.atReveal, { caption: "C", root: "C", chord: "", register: "0", front: "Guitar", guitarHidden: false, loadingShown: false });
  // One request, the page's own, carries everything the form needs to show.
  assert.deepEqual(seen.fetchedByFirstFrame, [], "nothing fetched before the form shows");
  // The live region arrives holding the chord, so that the program's start announces nothing,
  // as no pick was made.
  assert.equal(seen.spokenAtFirstFrame, `${rules.spokenRoot("C")} ${rules.chordTypes[0].said}`, "the live region's words as the page arrives");
  assert.equal((await texts(page)).announcements, seen.announcementsAtFirstFrame, "the start announces nothing");
  assert.equal(await page.title(), "Kavlo");
  assert.match(await page.$eval("link[rel=icon]", (link) => link.getAttribute("href")), /^data:image\/x-icon;base64,/);
  const roots = await page.$$eval("#cboRoot-list [role=option]", (items) => items.map((item) => item.textContent));
  const suffixes = await page.$$eval("#cboChord-list [role=option]", (items) => items.map((item) => item.textContent));
  assert.deepEqual(roots, rules.roots);
  assert.deepEqual(suffixes, rules.chordTypes.map((type) => type.suffix));
  await expectPage(page, guitar, "C", rules.chordTypes[0], "the first picture");
  await page.click("#SSTab1-tab0");
  await frames(page, 2);
  await expectPage(page, piano, "C", rules.chordTypes[0], "the Piano page once shown");
  // Every control's edge shows against the page, in every engine's system colours.
  const edges = await page.evaluate(() => {
    const background = getComputedStyle(document.getElementById("frmKavloG")).backgroundColor;
    return [...document.querySelectorAll(".page .frame, .combo input, [role=tab]")].map((control) => getComputedStyle(control).borderTopColor).filter((edge) => edge === background || /^rgba\(.*, 0\)$/.test(edge));
  });
  assert.deepEqual(edges, [], "edges drawn in the page's own background");
  // Everything comes from the page's own address, and the page's policy refuses nothing it asks for.
  const everything = await page.evaluate(() => performance.getEntriesByType("resource").map((entry) => entry.name));
  assert.deepEqual(everything.filter((url) => !url.startsWith(site.url)), []);
  const now = await texts(page);
  assert.deepEqual(now.errors, []);
  assert.deepEqual(now.blocked, []);
  await page.close();
});

// What screen readers hear of each item of a list: its label where it has one, else its text.
const spokenItems = (page, list) => page.$$eval(`#${list}-list [role=option]`, (items) => items.map((item) => item.getAttribute("aria-label") ?? item.textContent));

test("screen readers hear every chord type in words that differ when heard", async () => {
  const { page } = await openKavlo(browser, site.url);
  const items = await spokenItems(page, "cboChord");
  assert.equal(items.length, rules.chordTypes.length);
  assert.equal(new Set(items.map((item) => item.toLowerCase())).size, items.length, `distinct whatever the case: ${items}`);
  for (const item of items) {
    assert.match(item, /^[a-z]+( [a-z]+)*$/, "said in words, with no letter case or digits to misread");
  }
  assert.deepEqual(items, rules.chordTypes.map((type) => type.said), "each type in the words that the rules give it");
  // The visible texts stay as they are.
  assert.deepEqual(await page.$$eval("#cboChord-list [role=option]", (options) => options.map((option) => option.textContent)), rules.chordTypes.map((type) => type.suffix));
  assert.deepEqual(await spokenItems(page, "cboRoot"), rules.roots.map(rules.spokenRoot));
  // A very long typed root is said cut, with an ellipsis.
  await typeInto(page, "#cboRoot input", "x".repeat(chromium ? 100000 : 300));
  await pickWithMouse(page, "cboChord", 1);
  const said = (await texts(page)).spoken;
  assert.ok(said.length <= 81 && said.endsWith("\u2026"), `a long name is cut: ${said.length} characters`);
  await page.close();
});

test("screen readers meet the keys in pitch order, the dots string by string, and the painting keeps its stacking", async () => {
  const { page } = await openKavlo(browser, site.url);
  const keys = await page.$$eval("#SSTab1-page0 [role=img]", (shapes) => shapes.map((shape) => shape.getAttribute("aria-label")));
  const keyColours = rules.keyColours("C", rules.chordTypes[0]);
  assert.deepEqual(keys, Array.from({ length: 24 }, (_, k) => rules.keyHeard(k, keyColours[k])));
  // Each named once: a name before its state.
  const withoutState = (heard) => heard.split(", ").slice(0, 2).join(", ");
  const dots = await page.$$eval("#SSTab1-page1 [role=img]", (shapes) => shapes.map((shape) => shape.getAttribute("aria-label")));
  // From the low E to the high E, each string open then fret by fret.
  const strings = ["low E", "A", "D", "G", "B", "high E"];
  const readingOrder = strings.flatMap((string) => ["open", "fret 1", "fret 2", "fret 3", "fret 4"].map((where) => `${string} string, ${where}`));
  assert.deepEqual(dots.map(withoutState), readingOrder);
  const dotColours = rules.dotColours("C", rules.chordTypes[0]);
  assert.deepEqual([...dots].sort(), Array.from({ length: 30 }, (_, dot) => rules.dotHeard(dot, dotColours[dot])).sort());
  // Under a finger on C sharp's lower part lies D, a natural drawn over it, as in the picture.
  await page.click("#SSTab1-tab0");
  const hit = await page.evaluate(() => {
    const page = document.getElementById("SSTab1-page0").getBoundingClientRect();
    const at = (x, y) => document.elementsFromPoint(page.left + x, page.top + y).find((element) => element.getAttribute("role") === "img")?.getAttribute("aria-label");
    return [at(1250 / 15, 1000 / 15), at(1250 / 15, 1500 / 15)];
  });
  assert.deepEqual(hit.map(withoutState), [rules.keyName(1), rules.keyName(2)]);
  // Each key and dot, as touch exploration and a screen reader's box find it, lies where the
  // rules put it, in CSS pixels from the tab control's corner: a shown one where it shows, a
  // hidden one where it would.
  const boxes = (index) =>
    page.$$eval(`#SSTab1-page${index} [role=img]`, (shapes) =>
      shapes.map((shape) => {
        if (shape.hidden) {
          return ["left", "top", "width", "height"].map((side) => parseFloat(shape.style[side]));
        }
        const box = shape.getBoundingClientRect();
        const origin = document.getElementById("SSTab1").getBoundingClientRect();
        return [box.left - origin.left, box.top - origin.top, box.width, box.height];
      }));
  const wanted = (box) => [rules.px(box.left), rules.px(box.top), rules.px(box.width), rules.px(box.height)];
  assert.deepEqual(await boxes(0), rules.keyBoxes.map(wanted), "the keys' boxes");
  await page.click("#SSTab1-tab1");
  const dotsInReadingOrder = rules.dotBoxes.map((box, dot) => [rules.dotName(dot), wanted(box)]).sort(([a], [b]) => readingOrder.indexOf(a) - readingOrder.indexOf(b));
  assert.deepEqual(await boxes(1), dotsInReadingOrder.map(([, box]) => box), "the dots' boxes");
  await page.close();
});

test("every one of the 216 picks draws its chord on both pages and names it", async () => {
  const { page } = await openKavlo(browser, site.url);
  const itemNames = await spokenItems(page, "cboChord");
  for (const pageIndex of [guitar, piano]) {
    await page.click(`#SSTab1-tab${pageIndex}`);
    for (const [r, root] of rules.roots.entries()) {
      await pickWithMouse(page, "cboRoot", r);
      // The chord types with the keys alone: F4 opens the list, Home and Enter pick the
      // first, each Down in the closed field picks the next.
      await page.click("#cboChord input");
      for (const [c, type] of rules.chordTypes.entries()) {
        if (c === 0) {
          await page.keyboard.press("F4");
          await page.keyboard.press("Home");
          await page.keyboard.press("Enter");
        } else {
          await page.keyboard.press("ArrowDown");
        }
        await expectPage(page, pageIndex, root, type, "after the pick");
        const now = await texts(page);
        assert.equal(now.caption, root + type.suffix);
        assert.equal(now.register, String(rules.pitchOf(root)));
        assert.equal(now.spoken, `${rules.spokenRoot(root)} ${itemNames[c]}`);
        if (pageIndex === guitar) {
          await expectDotsTold(page, root, type);
        }
      }
    }
  }
  assert.deepEqual((await texts(page)).errors, []);
  await page.close();
});

test("typing raises nothing; the next pick takes the typed text as it stands", async () => {
  const { page } = await openKavlo(browser, site.url);
  const before = await texts(page);
  const picture = await canvasPixels(page, guitar, dotPoints);
  await typeInto(page, "#cboRoot input", "G");
  // Enter, Escape and leaving the field are not picks either.
  await page.keyboard.press("Enter");
  await page.keyboard.press("Escape");
  await page.keyboard.press("Tab");
  const after = await texts(page);
  assert.equal(after.root, "G");
  assert.equal(after.caption, before.caption, "typing leaves the caption");
  assert.equal(after.register, before.register, "typing leaves the root register");
  assert.equal(after.announcements, before.announcements, "typing announces nothing");
  assert.deepEqual(await canvasPixels(page, guitar, dotPoints), picture, "typing leaves the dots");
  await pickWithMouse(page, "cboChord", 3);
  assert.equal((await texts(page)).caption, "G7");
  await expectPage(page, guitar, "G", rules.chordTypes[3], "G typed, 7 picked");

  // Odd texts are shown exactly as typed, never read as markup, and light only the known.
  const odd = ["<b>x</b>&amp;", "\u05e9\u05dc\u05d5\u05dd", "C#\u{1F3B8}", " D", "x".repeat(chromium ? 100000 : 300)];
  for (const text of odd) {
    await typeInto(page, "#cboRoot input", text);
    await pickWithMouse(page, "cboChord", 1);
    const now = await texts(page);
    assert.equal(now.caption, `${text}m`);
    assert.equal(await page.$$eval("#lblChord *:not(bdi)", (nodes) => nodes.length), 0, "no markup in the caption");
    await expectPage(page, guitar, "C", { suffix: "", tones: [3, 7], paler: [] }, "an unknown root");
  }
  assert.deepEqual((await texts(page)).errors, []);
  await page.close();
});

// Typing, then an arrow key: the first step lands on the item that the typed text begins,
// whatever its letter case, as Windows' own list does, not on the item after the last pick.
test("an arrow key after typing picks as Windows' own list does", async (t) => {
  const { page } = await openKavlo(browser, site.url);
  t.after(() => page.close());
  for (const step of rules.typedSteps) {
    await pickWithMouse(page, "cboRoot", 4);
    await pickWithMouse(page, "cboChord", 3);
    const field = `#${step.list === "root" ? "cboRoot" : "cboChord"} input`;
    await typeInto(page, field, step.typed);
    for (const key of step.keys) {
      await page.keyboard.press(key === "Down" ? "ArrowDown" : "ArrowUp");
    }
    const now = await texts(page);
    const [root, suffix] = step.list === "root" ? [step.picked, "7"] : ["G", step.picked];
    assert.deepEqual([now.root, now.chord, now.caption], [root, suffix, root + suffix], `${step.list}: "${step.typed}" then ${step.keys.join(" ")}`);
  }
  const type = rules.chordTypes.find((chord) => chord.suffix === "dim");
  await expectPage(page, guitar, "G", type, "after the last of them");
});

test("a page behind the other is brought up to date when it is shown", async () => {
  const { page } = await openKavlo(browser, site.url);
  const show = async (index) => {
    await page.click(`#SSTab1-tab${index}`);
    await frames(page, 2);
  };
  await show(piano);
  await show(guitar);
  await pickWithMouse(page, "cboRoot", 1);
  await pickWithMouse(page, "cboChord", 3);
  await show(piano);
  await expectPage(page, piano, "D", rules.chordTypes[3], "the keys picked while the Guitar page was in front");
  await pickWithMouse(page, "cboChord", 1);
  await show(guitar);
  await expectPage(page, guitar, "D", rules.chordTypes[1], "the dots picked while the Piano page was in front");
  await page.close();
});

test("a right-to-left root keeps the suffix on its right", async () => {
  const { page } = await openKavlo(browser, site.url);
  await typeInto(page, "#cboRoot input", "\u05e9\u05dc\u05d5\u05dd");
  await pickWithMouse(page, "cboChord", 2);
  const runs = await page.$$eval("#lblChord bdi", (nodes) => nodes.map((node) => {
    const box = node.getBoundingClientRect();
    return { text: node.textContent, left: box.left, right: box.right };
  }));
  assert.equal(runs.length, 2);
  assert.equal(runs[0].text, "\u05e9\u05dc\u05d5\u05dd");
  assert.equal(runs[1].text, "6");
  assert.ok(runs[1].left >= runs[0].right - 0.5, "the suffix lies right of the root");
  assert.ok(Math.abs(runs[0].left - 144) < 1, "the caption starts at the label's left edge");
  await page.close();
});

test("the keyboard alone: Tab, the arrow keys, Alt+Down, Enter and Escape", async () => {
  const { page } = await openKavlo(browser, site.url);
  await page.keyboard.press("Tab");
  assert.equal((await texts(page)).focus, "cboRoot", "the root list is first in the tab order");
  await page.keyboard.press("ArrowDown");
  assert.deepEqual(await page.evaluate(() => window.kavloSeen.captions.at(-1)), "D");
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("ArrowUp"); // nothing before the first item
  assert.equal((await texts(page)).caption, "C");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Tab");
  assert.equal((await texts(page)).focus, "cboChord");
  await page.keyboard.down("Alt");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.up("Alt");
  assert.equal((await texts(page)).chordOpen, "true", "Alt+Down opens the list");
  assert.equal((await texts(page)).caption, "D", "opening the list picks nothing");
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press("ArrowDown");
  }
  await page.keyboard.press("Enter");
  let now = await texts(page);
  assert.equal(now.chordOpen, "false");
  assert.equal(now.caption, "D7", "Enter picks the item the open list points at");
  await page.keyboard.press("F4");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Escape");
  now = await texts(page);
  assert.equal(now.chordOpen, "false", "Escape closes the list");
  assert.equal(now.caption, "D7", "Escape picks nothing");
  await page.keyboard.press("Tab");
  assert.equal((await texts(page)).focus, "SSTab1-tab1", "the tabs come after the lists, the one in front");
  await page.keyboard.press("ArrowLeft");
  await frames(page, 2);
  now = await texts(page);
  assert.equal(now.front, "Piano");
  await expectPage(page, piano, "D", rules.chordTypes[3], "the Piano page brought up with the keys");
  await page.keyboard.press("ArrowRight");
  assert.equal((await texts(page)).front, "Guitar");
  await press(page, "Shift+Tab");
  assert.equal((await texts(page)).focus, "cboChord");
  await page.close();
});

// The lists' keys as Windows' own list takes them, the same table as the desktop programs':
// each row from the page as it arrives, the keyboard brought to the list with Tab.
test("the lists' keys: each row of the table from the page as it arrives", async () => {
  const keyOf = (name) => ({ Down: "ArrowDown", Up: "ArrowUp" })[name] ?? name;
  const wrong = [];
  for (const row of rules.listKeys) {
    const { page } = await openKavlo(browser, site.url);
    await press(page, ...(row.list === "root" ? ["Tab"] : ["Tab", "Tab"]));
    for (const key of row.keys) {
      if (key.length === 1) {
        await page.keyboard.type(key);
      } else {
        const [modifier, name] = key.includes("+") ? key.split("+") : [null, key];
        await press(page, modifier ? `${modifier}+${keyOf(name)}` : keyOf(name));
      }
    }
    const now = await texts(page);
    const focus = { cboRoot: "root", cboChord: "chord" }[now.focus] ?? (now.focus.startsWith("SSTab1-tab") ? "tabs" : now.focus);
    const shown = {
      open: (row.list === "root" ? now.rootOpen : now.chordOpen) === "true",
      field: row.list === "root" ? now.root : now.chord,
      caption: now.caption,
      focus,
    };
    const want = { open: row.open, field: row.field, caption: row.caption, focus: row.focus };
    if (JSON.stringify(shown) !== JSON.stringify(want)) {
      wrong.push(`${row.list}: ${row.keys.join(" ")}: ${JSON.stringify(shown)} instead of ${JSON.stringify(want)}`);
    }
    await page.close();
  }
  assert.deepEqual(wrong, []);
});

// What the open list points at: the highlighted items, the one the field names as active, and
// the caption.
const openListState = (page, list) =>
  page.evaluate((id) => {
    const field = document.querySelector(`#${id} input`);
    return {
      highlighted: [...document.querySelectorAll(`#${id}-list [aria-selected=true]`)].map((option) => option.textContent),
      active: field.getAttribute("aria-activedescendant"),
      activeText: document.getElementById(field.getAttribute("aria-activedescendant") ?? "")?.textContent ?? null,
      caption: document.getElementById("lblChord").textContent,
    };
  }, list);

test("Tab into a field selects its text, so that typing replaces it; a click into the text puts the caret there", async () => {
  const { page } = await openKavlo(browser, site.url);
  const field = (list) =>
    page.evaluate((list) => {
      const input = document.querySelector(`#${list} input`);
      return [input.value, input.selectionStart, input.selectionEnd];
    }, list);
  await press(page, "Tab", "ArrowDown", "Tab", "Shift+Tab");
  assert.deepEqual(await field("cboRoot"), ["D", 0, 1], "Shift+Tab back selects the root's text");
  await page.keyboard.press("g");
  assert.deepEqual(await field("cboRoot"), ["g", 1, 1], "the typed letter replaces the text");
  await page.keyboard.press("ArrowDown");
  assert.equal((await texts(page)).caption, "G", "the arrow key picks the typed root");
  await pickWithMouse(page, "cboChord", 3);
  await press(page, "Tab", "Tab", "Shift+Tab", "Shift+Tab");
  assert.deepEqual(await field("cboChord"), ["7", 0, 1], "Shift+Tab back into the chord type selects its text");
  // A click into the root field's text, from the chord field: a caret, nothing selected.
  const box = await page.evaluate(() => {
    const { x, y, height } = document.querySelector("#cboRoot input").getBoundingClientRect();
    return { x, y, height };
  });
  await page.mouse.click(box.x + 2, box.y + box.height / 2);
  const [, start, end] = await field("cboRoot");
  assert.equal(start, end, "a click into the text selects nothing");
  await page.close();
});

// A click between two characters of a longer text, or a drag over some of them, from another
// field: typing then goes where the user pointed, as in any text field.
test("a click into a field's text puts the caret where it was clicked, and a drag selects what it passed over", async () => {
  const { page } = await openKavlo(browser, site.url);
  const longest = rules.chordTypes.findIndex((type) => type.suffix === "1+2+5");
  // Where each place between the chord field's characters lies on the screen, measured in the
  // field's own font.
  const places = () =>
    page.evaluate(() => {
      const input = document.querySelector("#cboChord input");
      const style = getComputedStyle(input);
      const context = document.createElement("canvas").getContext("2d");
      context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
      const box = input.getBoundingClientRect();
      const left = box.x + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft) - input.scrollLeft;
      return { y: Math.round(box.y + box.height / 2), x: [...Array(input.value.length + 1).keys()].map((i) => Math.round(left + context.measureText(input.value.slice(0, i)).width)) };
    });
  const cases = [
    { from: 2, to: 2, typed: "1+x2+5" },
    { from: 1, to: 1, typed: "1x+2+5" },
    { from: 4, to: 4, typed: "1+2+x5" },
    { from: 0, to: 2, typed: "x2+5" },
    { from: 1, to: 4, typed: "1x5" },
  ];
  for (const { from, to, typed } of cases) {
    await pickWithMouse(page, "cboChord", longest);
    await page.click("#cboRoot input");
    const { x, y } = await places();
    await page.mouse.move(x[from], y);
    await page.mouse.down();
    await page.mouse.move(x[to], y);
    await page.mouse.up();
    await page.keyboard.type("x");
    assert.equal((await texts(page)).chord, typed, `pressed at ${from}, let go at ${to} of "1+2+5", then typed x`);
  }
  await page.close();
});

// Opened, by any of its ways, a list points at the item its field shows, the one picked last:
// that is what a screen reader says as the list opens, and where the arrow keys go on from.
test("an opened list points at the item picked last, however it was opened", async () => {
  const { page } = await openKavlo(browser, site.url);
  const cases = [
    { list: "cboRoot", steps: 0, open: "F4" },
    { list: "cboRoot", steps: 4, open: "Alt+ArrowDown" },
    { list: "cboChord", steps: 16, open: "button" },
    { list: "cboChord", steps: 17, open: "F4" },
  ];
  const itemsOf = { cboRoot: rules.roots, cboChord: rules.chordTypes.map((type) => type.suffix) };
  for (const { list, steps, open } of cases) {
    await page.click(`#${list} input`);
    await page.keyboard.press("Home");
    for (let step = 0; step < steps; ++step) {
      await page.keyboard.press("ArrowDown");
    }
    if (open === "button") {
      await page.click(`#${list} button`);
    } else {
      await press(page, open);
    }
    const item = itemsOf[list][steps];
    const { highlighted, activeText } = await openListState(page, list);
    assert.deepEqual([highlighted, activeText], [[item], item], `${list} opened with ${open} on "${item}"`);
    await page.keyboard.press("Escape");
  }
  await page.close();
});

test("keys in the open list stop at its ends, with one item highlighted at a time", async () => {
  const { page } = await openKavlo(browser, site.url);
  await page.click("#cboRoot input");
  await page.keyboard.press("F4");
  const walk = [
    ["End", "A#"],
    ["PageDown", "A#"],
    ["ArrowDown", "A#"],
    ["Home", "C"],
    ["PageUp", "C"],
    ["ArrowUp", "C"],
    ["PageDown", "G#"],
    ["PageDown", "A#"],
    ["PageUp", "D"],
  ];
  for (const [key, item] of walk) {
    await page.keyboard.press(key);
    const now = await openListState(page, "cboRoot");
    assert.deepEqual([now.highlighted, now.activeText, now.caption], [[item], item, "C"], `after ${key}`);
  }
  await page.keyboard.press("End");
  await page.keyboard.press("PageDown");
  await page.keyboard.press("Enter");
  assert.deepEqual(await openListState(page, "cboRoot"), { highlighted: [], active: null, activeText: null, caption: "A#" }, "Enter picks the last item and the closed list points at nothing");
  await page.keyboard.press("F4");
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("Escape");
  assert.deepEqual(await openListState(page, "cboRoot"), { highlighted: [], active: null, activeText: null, caption: "A#" }, "Escape leaves nothing pointed at");
  // The mouse over the open list moves the one highlight.
  await page.click("#cboRoot button");
  const third = await page.$eval("#cboRoot-list [role=option]:nth-child(3)", (option) => {
    const box = option.getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  });
  await page.mouse.move(third[0], third[1]);
  assert.deepEqual((await openListState(page, "cboRoot")).highlighted, ["E"]);
  await page.keyboard.press("ArrowDown");
  assert.deepEqual((await openListState(page, "cboRoot")).highlighted, ["F"]);
  await page.close();
});

test("the arrow keys wrap round the tab strip, as the tabs pattern has it", async () => {
  const { page } = await openKavlo(browser, site.url);
  await page.click("#SSTab1-tab0");
  await page.evaluate(() => document.getElementById("SSTab1-tab0").focus());
  const front = async () => (await texts(page)).front;
  await page.keyboard.press("ArrowLeft");
  assert.equal(await front(), "Guitar", "left of the first tab is the last");
  await page.keyboard.press("ArrowRight");
  assert.equal(await front(), "Piano", "right of the last tab is the first");
  await page.keyboard.press("End");
  assert.equal(await front(), "Guitar");
  await page.keyboard.press("Home");
  assert.equal(await front(), "Piano");
  assert.equal((await texts(page)).focus, "SSTab1-tab0");
  await page.close();
});

const [rootField, chordField] = [rules.fieldPoint("cboRoot"), rules.fieldPoint("cboChord")];

test("the wheel over a field picks the next or previous item", async () => {
  const { page } = await openKavlo(browser, site.url);
  await page.mouse.move(rootField.x, rootField.y);
  await page.mouse.wheel({ deltaY: 100 });
  await page.mouse.wheel({ deltaY: 100 });
  assert.equal((await texts(page)).caption, "E");
  await page.mouse.wheel({ deltaY: -100 });
  assert.equal((await texts(page)).caption, "D");
  await page.mouse.move(chordField.x, chordField.y);
  await page.mouse.wheel({ deltaY: 100 });
  assert.equal((await texts(page)).caption, "Dm");
  await expectPage(page, guitar, "D", rules.chordTypes[1], "after the wheel");
  await page.close();
});

// How wheels turn: each notch of a mouse is one step, as many steps as notches, at the size in
// pixels that each engine gives a real notch here; a touchpad's many small events add up to a
// step for each 100 pixels, and what is left short of a step goes when the turn goes back, after
// a pause, or when the pointer leaves. Chromium's driver counts every event it sends as one
// notch, so there a turn joined into one event is tried with the real wheel (the app-mode test).
const notch = { chromium: 120, firefox: 114, webkit: 81 }[browserName];
const pieces = (count, size) => Array(count).fill(size);
const wheelTurns = [
  { what: "three notches, an event each", deltas: [notch, notch, notch], steps: 3 },
  { what: "a notch, then five joined into one event", deltas: [notch, 5 * notch], steps: 6, skip: chromium },
  { what: "a notch up after two down", deltas: [notch, notch, -notch], steps: 1 },
  { what: "a step's worth in four pieces", deltas: pieces(4, 30), steps: 1 },
  { what: "a step's worth in forty pieces", deltas: pieces(40, 3), steps: 1 },
  { what: "a touchpad swipe short of a step", deltas: pieces(8, 6), steps: 0 },
  { what: "a swipe down, then as far back up", deltas: [...pieces(10, 6), ...pieces(10, -6)], steps: 0 },
  { what: "a swipe down past a step, then a step's worth back up", deltas: [...pieces(13, 10), ...pieces(10, -10)], steps: 0 },
  { what: "most of a step, a pause, then the rest", deltas: [...pieces(9, 10), "pause", ...pieces(3, 10)], steps: 0 },
  { what: "most of a step, the pointer out and back, then the rest", deltas: [...pieces(9, 10), "leave", ...pieces(3, 10)], steps: 0 },
];
for (const turn of wheelTurns) {
  test(`the wheel over the chord field, ${turn.what}: ${turn.steps} steps`, { skip: turn.skip }, async (t) => {
    const { page } = await openKavlo(browser, site.url);
    t.after(() => page.close());
    await page.mouse.move(chordField.x, chordField.y);
    for (const deltaY of turn.deltas) {
      if (deltaY === "pause") {
        // Longer than the page's pause: what is measured is that the leftover went.
        await new Promise((resolve) => setTimeout(resolve, 1500));
      } else if (deltaY === "leave") {
        await page.mouse.move(chordField.x, 300);
        await page.mouse.move(chordField.x, chordField.y);
      } else {
        await page.mouse.wheel({ deltaY });
      }
    }
    await frames(page, 1);
    const type = rules.chordTypes[turn.steps];
    assert.equal((await texts(page)).caption, `C${type.suffix}`);
    await expectPage(page, guitar, "C", type, turn.what);
  });
}

// A wheel that counts in lines (Firefox's on some desktops) or pages: each event is a notch.
test("the wheel in lines or pages steps once per event", async (t) => {
  const { page } = await openKavlo(browser, site.url);
  t.after(() => page.close());
  await page.evaluate(() => {
    const field = document.querySelector("#cboChord input");
    for (const [deltaY, deltaMode] of [[3, WheelEvent.DOM_DELTA_LINE], [1, WheelEvent.DOM_DELTA_PAGE], [0.5, WheelEvent.DOM_DELTA_LINE]]) {
      field.dispatchEvent(new WheelEvent("wheel", { deltaY, deltaMode, bubbles: true, cancelable: true }));
    }
  });
  assert.equal((await texts(page)).caption, `C${rules.chordTypes[3].suffix}`);
});

// Only the primary button opens a list or switches a tab, as on the desktop.
test("the right and middle buttons open no list and switch no tab", { skip: webkit && "WebKitGTK's WebDriver releases every button as the primary one, which clicks" }, async (t) => {
  const { page } = await openKavlo(browser, site.url);
  t.after(() => page.close());
  for (const button of ["right", "middle"]) {
    for (const list of ["cboRoot", "cboChord"]) {
      await page.click(`#${list} button`, { button });
    }
    await page.click("#SSTab1-tab0", { button });
    await frames(page, 1);
    const now = await texts(page);
    assert.deepEqual([now.rootOpen, now.chordOpen, now.front, now.caption], ["false", "false", "Guitar", "C"], `the ${button} button`);
  }
});

// With the browser's smallest font at 20 pixels, as people with low vision set it, a field too
// narrow for its text shows the text's start once the field is left, as the desktop programs do.
test("with a minimum font size of 20 pixels, a field too narrow for its text shows its start", { skip: webkit && "WebKitGTK's driver sets no minimum font size" }, async (t) => {
  const large = await launch(browserName, { minimumFontSize: 20 });
  t.after(() => large.close());
  const { page } = await openKavlo(large, site.url);
  await page.click("#cboChord input");
  for (let i = 1; i < rules.chordTypes.length; ++i) {
    await page.keyboard.press("ArrowDown");
  }
  await page.keyboard.press("Tab");
  const field = await page.$eval("#cboChord input", (input) => ({ value: input.value, overflows: input.scrollWidth > input.clientWidth, scrollLeft: input.scrollLeft }));
  assert.equal(field.value, rules.chordTypes.at(-1).suffix);
  assert.equal(field.overflows, true, "at 20 pixels the last type does not fit its field");
  assert.equal(field.scrollLeft, 0, "the field shows the start of its text");
  // Tabbed into, its text selected whole, and left again: the start still shows.
  await press(page, "Shift+Tab");
  assert.equal(await page.$eval("#cboChord input", (input) => input.scrollLeft), 0, "the field tabbed into shows the start of its text");
  await page.keyboard.press("Tab");
  assert.equal(await page.$eval("#cboChord input", (input) => input.scrollLeft), 0, "the field left again shows the start of its text");
});

test("a click outside an open list closes it and picks nothing", async () => {
  const { page } = await openKavlo(browser, site.url);
  await page.click("#cboRoot button");
  assert.equal((await texts(page)).rootOpen, "true");
  await page.mouse.click(300, 220);
  const now = await texts(page);
  assert.equal(now.rootOpen, "false");
  assert.equal(now.caption, "C");
  await page.close();
});

// The places of the keys, dots and lines at a zoom, by the same rule as the desktop's scaled
// screens: each corner and size of the 96-dpi place rounded to the nearest screen pixel.
const scaled = (box, ratio) => {
  const left = Math.round(rules.px(box.left) * ratio);
  const top = Math.round(rules.px(box.top) * ratio);
  return { left, top, right: left + Math.round(rules.px(box.width) * ratio), bottom: top + Math.round(rules.px(box.height) * ratio) };
};

// WebKitGTK scales its screen by whole numbers alone.
for (const zoom of webkit ? [1, 2] : [1, 1.25, 1.5, 1.75, 2]) {
  test(`at ${zoom * 100} % zoom every key, dot and line lands on whole screen pixels`, async (t) => {
    const zoomed = await launch(browserName, { scale: zoom });
    t.after(() => zoomed.close());
    const { page } = await openKavlo(zoomed, site.url);
    // The screen's own ratio: Firefox rounds a zoom to whole sixtieths of a CSS pixel (1.75
    // becomes 60 / 34).
    const ratio = await page.evaluate(() => devicePixelRatio);
    assert.ok(Math.abs(ratio - zoom) < 0.02, `the screen is at ${ratio}`);
    const canvas = await page.$eval("#SSTab1-page1 canvas", (c) => ({ width: c.width, height: c.height, css: c.getBoundingClientRect().width }));
    assert.ok(Math.abs(canvas.css - 345) < 0.01, `the page keeps its size in CSS pixels: ${canvas.css}`);
    // The screen pixels between the canvas's edges, at CSS 0 to 345 across and 40 to 233 down.
    assert.equal(canvas.width, Math.round(345 * ratio), "the canvas has a pixel for every screen pixel it covers");
    assert.equal(canvas.height, Math.round(233 * ratio) - Math.round(40 * ratio));
    const top = Math.round(40 * ratio); // the tab control's top on the screen
    const outline = ratio < 2 ? 1 : Math.floor(ratio);
    let looks = [];
    const look = (x, y, colour, what) => looks.push({ at: [x, y + top], colour, what });
    // Dots of C major: the middle in its fill, the left outline and what lies just inside it.
    rules.dotColours("C", rules.chordTypes[0]).forEach((fill, dot) => {
      if (fill) {
        const box = scaled(rules.dotBoxes[dot], ratio);
        const middleY = Math.floor((box.top + box.bottom) / 2) - outline - 1;
        look(Math.floor((box.left + box.right) / 2), middleY, fill, `dot ${dot}`);
        look(box.left, Math.floor((box.top + box.bottom) / 2) - 2, rules.colours.black, `dot ${dot} outline`);
        look(box.left + outline, Math.floor((box.top + box.bottom) / 2) - 2, fill, `dot ${dot} inside its outline`);
      }
    });
    // The strings, as thick as an outline: the line's rows in the text colour, the rows
    // beside it in the page's.
    const ink = await formColour(page, "color");
    const paper = await formColour(page, "backgroundColor");
    for (const y of rules.strings) {
      const row = scaled({ left: 1560, top: y, width: 0, height: 15 }, ratio); // between fret 1 and its dots
      for (let r = row.top; r < row.top + outline; ++r) {
        look(row.left, r, ink, `the string at ${y} twips`);
      }
      look(row.left, row.top - 1, paper, `above the string at ${y} twips`);
      look(row.left, row.top + outline, paper, `below the string at ${y} twips`);
    }
    assert.deepEqual(await wrongPixels(page, looks), []);

    // The keys of D7, on the Piano page: each key's outline on its left edge, its fill inside.
    await pickWithMouse(page, "cboRoot", 1);
    await pickWithMouse(page, "cboChord", 3);
    await page.click("#SSTab1-tab0");
    await frames(page, 2);
    looks = [];
    rules.keyColours("D", rules.chordTypes[3]).forEach((fill, k) => {
      const box = scaled(rules.keyBoxes[k], ratio);
      const y = rules.isSharp(k) ? box.top + Math.round(10 * ratio) : box.bottom - Math.round(10 * ratio);
      for (let x = box.left; x < box.left + outline; ++x) {
        look(x, y, rules.colours.black, `key ${k} outline`);
      }
      look(box.left + outline, y, fill, `key ${k} inside its outline`);
      look(box.left + Math.round(8 * ratio), y, fill, `key ${k}`);
    });
    assert.deepEqual(await wrongPixels(page, looks), []);
  });
}

test("resizing the browser moves and scales nothing", async () => {
  const { page } = await openKavlo(browser, site.url);
  const places = () => page.$$eval("#cboRoot, #cboChord, #lblChord, #SSTab1, #SSTab1-page1 canvas", (nodes) => nodes.map((node) => JSON.stringify(node.getBoundingClientRect())));
  const before = await places();
  await page.setViewport({ width: 1200, height: 900, deviceScaleFactor: 1 });
  await frames(page, 2);
  assert.deepEqual(await places(), before);
  assert.deepEqual(await places().then((p) => p.map((r) => JSON.parse(r))).then((r) => [r[0].left, r[0].top, r[3].left, r[3].top, r[3].width, r[3].height]), [8, 8, 0, 40, 345, 193]);
  await page.close();
});

// Reflow: a window narrower than the form, as a phone has or a desktop zoomed to 400 % (320 CSS
// pixels, 1280 screen pixels). The whole form scales down to fit, without sideways scrolling,
// and its pictures are still painted in whole screen pixels; wide again, it is as it was.
test("a window narrower than the form: the whole form scales down to fit, painted in whole screen pixels", { skip: webkit && "WebKitGTK's windows are at least 447 pixels wide" }, async (t) => {
  const ratio = chromium ? 4 : 1;
  const { page } = await openKavlo(browser, site.url, { viewport: { width: 320, height: 256, deviceScaleFactor: ratio } });
  t.after(() => page.close());
  await pickWithMouse(page, "cboRoot", 4);
  await pickWithMouse(page, "cboChord", 3);
  await frames(page, 3);
  const shown = () =>
    page.evaluate(() => {
      const root = document.documentElement;
      const canvas = document.querySelector("#SSTab1-page1 canvas");
      return { room: root.clientWidth, sideways: root.scrollWidth - root.clientWidth, canvas: [canvas.width, canvas.height] };
    });
  const narrow = await shown();
  assert.ok(narrow.room <= 320, `the window is ${narrow.room} CSS pixels wide`);
  assert.equal(narrow.sideways, 0, "no sideways scrolling");
  const fit = narrow.room / 346;
  const wanted = [345, 193].map((size) => Math.round(size * fit * ratio));
  assert.ok(narrow.canvas.every((size, i) => Math.abs(size - wanted[i]) <= 1), `the canvas is ${narrow.canvas}, for ${wanted} screen pixels`);
  await expectScaledPage(page, guitar, "G", rules.chordTypes[3], narrow.canvas[0] / 345);
  assert.equal((await texts(page)).caption, "G7");

  // Each canvas pixel is one screen pixel: along the row through the open strings' dots, and the
  // row through the first fret's, the screen shows exactly what the canvas holds.
  const top = Math.round(40 * fit * ratio);
  const rows = [rules.dotBoxes[0], rules.dotBoxes[1]].map((box) => Math.round((rules.px(box.top) + 8) * narrow.canvas[0] / 345));
  const points = rows.flatMap((y) => Array.from({ length: narrow.canvas[0] }, (_, x) => [x, y]));
  const inCanvas = await canvasPixels(page, guitar, points);
  const onScreen = await screenPixels(page, points.map(([x, y]) => [x, y + top]));
  const differing = points.filter((_, i) => inCanvas[i][3] === 255 && !sameColour(inCanvas[i], onScreen[i]));
  assert.deepEqual(differing.slice(0, 5), [], `${differing.length} screen pixels differ from the canvas`);

  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: ratio });
  await frames(page, 3);
  const wide = await shown();
  assert.deepEqual([wide.sideways, wide.canvas], [0, [345 * ratio, 193 * ratio]], "wide again, the form is at its own size");
  await expectScaledPage(page, guitar, "G", rules.chordTypes[3], ratio);
});

test("the caption is Times New Roman's metric twin, 18 point bold, left-aligned", async () => {
  const { page } = await openKavlo(browser, site.url);
  const style = await page.$eval("#lblChord", (label) => {
    const computed = getComputedStyle(label);
    return { size: computed.fontSize, weight: computed.fontWeight, align: computed.textAlign, family: computed.fontFamily };
  });
  assert.deepEqual(style, { size: "24px", weight: "700", align: "left", family: '"Kavlo Caption", "Times New Roman", serif' });
  assert.ok(await page.evaluate(() => document.fonts.check('bold 24px "Kavlo Caption"', "C#m7")), "the caption's font is ready");
  if (chromium) {
    const session = await page.createCDPSession();
    await session.send("DOM.enable");
    await session.send("CSS.enable");
    const { root } = await session.send("DOM.getDocument");
    const { nodeId } = await session.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#lblChord bdi" });
    const { fonts } = await session.send("CSS.getPlatformFontsForNode", { nodeId });
    assert.deepEqual(fonts.map((font) => font.familyName), ["Liberation Serif"]);
    assert.equal(fonts[0].postScriptName, "LiberationSerif-Bold");
  }
  await page.close();
});

// The fields and tabs are drawn in the sans face that the page carries, not in whatever the
// machine's engine takes for sans-serif, so that each engine measures their texts alike: every
// item fits its field, and each tab's caption its tab, with each engine's default fonts.
test("every item fits its field and every caption its tab, in the page's own sans face", async (t) => {
  const { page } = await openKavlo(browser, site.url);
  t.after(() => page.close());
  const measured = await page.evaluate(async () => {
    await document.fonts.ready;
    const context = new OffscreenCanvas(1, 1).getContext("2d");
    const overflows = [];
    const fits = (control, text, room) => {
      context.font = getComputedStyle(control).font;
      const width = context.measureText(text).width;
      if (width > room) {
        overflows.push(`${JSON.stringify(text)}: ${width.toFixed(1)} px in ${room} px`);
      }
    };
    // The width inside a control's borders and padding.
    const roomIn = (control) => {
      const style = getComputedStyle(control);
      const edges = ["borderLeftWidth", "borderRightWidth", "paddingLeft", "paddingRight"].map((edge) => parseFloat(style[edge]));
      return control.getBoundingClientRect().width - edges.reduce((a, b) => a + b);
    };
    for (const list of ["cboRoot", "cboChord"]) {
      const field = document.querySelector(`#${list} input`);
      const room = roomIn(field);
      for (const item of document.querySelectorAll(`#${list}-list [role=option]`)) {
        fits(field, item.textContent, room);
      }
    }
    for (const tab of document.querySelectorAll("[role=tab]")) {
      fits(tab, tab.textContent, roomIn(tab));
    }
    const field = document.querySelector("#cboChord input");
    const faces = [...document.fonts].filter((face) => face.family.replace(/"/g, "") === "Kavlo Field").map((face) => face.status);
    return { overflows, family: getComputedStyle(field).fontFamily, faces, ready: document.fonts.check(getComputedStyle(field).font, "1+2+5") };
  });
  assert.deepEqual(measured, { overflows: [], family: '"Kavlo Field", sans-serif', faces: ["loaded"], ready: true });
  if (chromium) {
    const session = await page.createCDPSession();
    await session.send("DOM.enable");
    await session.send("CSS.enable");
    const { root } = await session.send("DOM.getDocument");
    const { nodeId } = await session.send("DOM.querySelector", { nodeId: root.nodeId, selector: "[role=tab]" });
    const { fonts } = await session.send("CSS.getPlatformFontsForNode", { nodeId });
    assert.deepEqual(fonts.map((font) => font.postScriptName), ["LiberationSans"]);
  }
});

// Where the page's own colours show: the form's background right of the caption, and the
// caption's darkest or lightest pixel.
async function shownFormColours(page) {
  const points = [[320, 20], [150, 60]];
  for (let x = 144; x < 200; ++x) {
    for (let y = 12; y < 36; ++y) {
      points.push([x, y]);
    }
  }
  const [background, pageBackground, ...caption] = await screenPixels(page, points);
  const luma = ([r, g, b]) => 0.3 * r + 0.59 * g + 0.11 * b;
  const extreme = (pick) => caption.reduce((best, pixel) => (pick(luma(pixel), luma(best)) ? pixel : best));
  return { background, pageBackground, darkestInk: extreme((a, b) => a < b), lightestInk: extreme((a, b) => a > b), luma };
}

test("a dark colour scheme: dark backgrounds, light texts and lines, the same keys and dots", async () => {
  const dark = await launch(browserName, { dark: true });
  try {
    const { page } = await openKavlo(dark, site.url);
    assert.equal(await page.evaluate(() => matchMedia("(prefers-color-scheme: dark)").matches), true);
    const { background, pageBackground, lightestInk, luma } = await shownFormColours(page);
    assert.ok(luma(background) < 80, `the form's background is dark: ${background}`);
    assert.ok(luma(pageBackground) < 80, `the page's background is dark: ${pageBackground}`);
    assert.ok(luma(lightestInk) > 180, `the caption is drawn light: ${lightestInk}`);
    const ink = await formColour(page, "color");
    assert.ok(luma(ink) > 180, `the text colour is light: ${ink}`);
    // The strings in the text colour; the dots in their own colours with black outlines.
    const [string, nut, dotFill, dotOutline] = await screenPixels(page, [[104, 40 + 80], [56, 40 + 100], [40, 40 + 60], [32, 40 + 62]]);
    assert.deepEqual(string, ink, "a string");
    assert.deepEqual(nut, ink, "the nut");
    assert.deepEqual(dotFill, rules.colours.bright, "the high E string's open dot");
    assert.deepEqual(dotOutline, rules.colours.black, "a dot's outline");
    await expectPage(page, guitar, "C", rules.chordTypes[0], "dark");
    await page.click("#SSTab1-tab0");
    await frames(page, 2);
    await expectPage(page, piano, "C", rules.chordTypes[0], "dark");
  } finally {
    await dark.close();
  }
});

if (chromium) {
  test("a scheme switched while the page is open repaints the lines in the new text colour", async () => {
    const { page } = await openKavlo(browser, site.url);
    const stringPixel = async () => (await screenPixels(page, [[104, 40 + 80]]))[0];
    assert.deepEqual(await stringPixel(), [0, 0, 0]);
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
    const ink = await formColour(page, "color");
    assert.notDeepEqual(ink, [0, 0, 0]);
    // The repaint comes within frames of the switch; a machine that is busy may take a few more.
    let string = await stringPixel();
    for (let frame = 0; !sameColour(string, ink) && frame < 100; ++frame) {
      await frames(page, 1);
      string = await stringPixel();
    }
    assert.deepEqual(string, ink);
    await page.close();
  });

  test("screen readers: the lists, tabs, keys and dots with their names and states", async () => {
    const { page } = await openKavlo(browser, site.url);
    const session = await page.createCDPSession();
    const tree = async () => {
      const { nodes } = await session.send("Accessibility.getFullAXTree");
      const shown = nodes.filter((node) => !node.ignored);
      const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
      return shown.map((node) => ({
        role: node.role?.value,
        name: node.name?.value ?? "",
        value: node.value?.value ?? "",
        description: node.description?.value,
        selected: property(node, "selected"),
        expanded: property(node, "expanded"),
        live: property(node, "live"),
      }));
    };
    let nodes = await tree();
    // Each list a combobox holding its field, named, with its text as its value.
    const combo = nodes.filter((node) => node.role === "combobox");
    assert.deepEqual(combo.map((node) => node.expanded), [false, false]);
    const fields = nodes.filter((node) => node.role === "textbox");
    assert.deepEqual(fields.map((node) => [node.name, node.value]), [["Root", "C"], ["Chord type", ""]]);
    const tabs = nodes.filter((node) => node.role === "tab");
    assert.deepEqual(tabs.map((node) => [node.name, node.selected]), [["Piano", false], ["Guitar", true]]);
    const panel = nodes.find((node) => node.role === "tabpanel");
    assert.deepEqual([panel.name, panel.description], ["Guitar", rules.pageDescriptions.Guitar]);
    // The chord name in words, in the page's reading order and live for the picks to come.
    const live = nodes.filter((node) => node.live === "polite");
    assert.equal(live.length, 1, "one live region");
    assert.ok(nodes.some((node) => node.role === "StaticText" && node.name === "C major"), "the chord read in words");
    assert.equal(nodes.some((node) => node.role === "StaticText" && node.name === "C"), true, "the root field's text");

    // C major on the fretboard: the shown dots alone, each named with its pitch, which reading
    // the page through speaks (it speaks no description, so none is given to be said twice).
    const want = rules.dotColours("C", rules.chordTypes[0]);
    const dots = (list) => list.filter((node) => node.role === "image").map((node) => [node.name, node.description]);
    const shownDots = want.flatMap((fill, dot) => (fill ? [[rules.dotHeard(dot, fill), undefined]] : []));
    assert.deepEqual(dots(nodes).sort(), shownDots.sort());
    // In the reading order: string by string from the low E, each open then fret by fret.
    const strings = ["low E", "A", "D", "G", "B", "high E"];
    const readingKey = ([name]) => {
      const [string, rest] = name.split(" string, ");
      const where = rest.split(", ")[0];
      return strings.indexOf(string) * 5 + (where === "open" ? 0 : Number(where.replace("fret ", "")));
    };
    const inOrder = [...shownDots].sort((a, b) => readingKey(a) - readingKey(b));
    assert.deepEqual(dots(nodes).map(([name]) => name), inOrder.map(([name]) => name));

    // The keyboard's 24 keys, each named, once its page is in front.
    await page.click("#SSTab1-tab0");
    nodes = await tree();
    const keys = nodes.filter((node) => node.role === "image");
    assert.equal(keys.length, 24);
    const colours = rules.keyColours("C", rules.chordTypes[0]);
    assert.deepEqual(keys.map((node) => [node.name, node.description]), colours.map((fill, k) => [rules.keyHeard(k, fill), undefined]), "the keys in pitch order");

    // A pick is announced once, politely, as the chord is said: C sharp, then m7.
    const before = (await texts(page)).announcements;
    await pickWithMouse(page, "cboRoot", 7);
    await pickWithMouse(page, "cboChord", 5);
    const now = await texts(page);
    assert.equal(now.spoken, "C sharp minor seven");
    assert.equal(now.announcements - before, 2, "one announcement for each of the two picks");
    await pickWithMouse(page, "cboChord", 5);
    assert.equal((await texts(page)).announcements - before, 2, "picking the same chord again says nothing new");
    nodes = await tree();
    assert.equal(nodes.find((node) => node.role === "textbox" && node.name === "Root").value, "C#");
    await page.close();
  });
}
