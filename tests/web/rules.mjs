// What the page must show, as the chord rules state it apart from the program: the lists, each
// chord type's tones, which key and dot lights, and where each key, dot and line lies on the
// tab control, in twips. Read from the file that every front end's tests read.
import { readFileSync } from "node:fs";

// Written by the build (tests/rules/chord_rules.py json), which names it to each test.
if (!process.env.KAVLO_CHORD_RULES) {
  throw new Error("KAVLO_CHORD_RULES names no file: the chord rules as data, which the build writes as generated/chord_rules.json");
}
const rules = JSON.parse(readFileSync(process.env.KAVLO_CHORD_RULES, "utf8"));

export const roots = rules.roots.map((root) => root.name);
// Each page's picture as screen readers describe it, by its tab's caption.
export const pageDescriptions = rules.pages;
export const pitchOf = (root) => rules.roots.find((r) => r.name === root).pitch;

// Each chord type's tones above the root (which is always a chord tone); the paler ones are
// the auxiliary tones.
export const chordTypes = rules.chords.map(({ suffix, tones, paler, said }) => ({ suffix, tones: tones.filter((t) => t !== 0), paler, said }));

export const colours = {
  white: rules.colours["key-at-rest"],
  teal: rules.colours.tone,
  orchid: rules.colours["tone-octave"],
  aquamarine: rules.colours["paler-tone"],
  pink: rules.colours["paler-octave"],
  bright: rules.colours["lowest-dot"],
  dark: rules.colours["further-dot"],
  black: rules.colours.outline,
};

// Keys: key k is k semitones above the lower C; sharps lie in the upper row.
const sharpTop = Math.min(...rules.keys.map((key) => key.top));
export const keyBoxes = rules.keys.map(({ left, top }) => ({ left, top, ...rules.keySize }));
export const isSharp = (k) => rules.keys[k].top === sharpTop;

// Dots: strings from high E at the top, each with its open pitch and positions at frets 0..4.
export const guitarStrings = rules.strings.map(({ positions, ...string }) => ({ ...string, dots: positions }));
export const fretLefts = rules.fretLeft;
export const dotBoxes = [];
for (const string of guitarStrings) {
  string.dots.forEach((dot, fret) => {
    dotBoxes[dot] = { left: fretLefts[fret], top: string.top, width: rules.dotSize, height: rules.dotSize, fret, string };
  });
}
const across = rules.lines.filter(([, y1, , y2]) => y1 === y2);
const down = rules.lines.filter(([x1, , x2]) => x1 === x2);
export const strings = across.map(([, y]) => y); // y of each string
export const fretLines = down.map(([x]) => x); // x of the nut's two lines and each fret

// Every key's colour for a chord.
export function keyColours(root, type) {
  const want = Array(24).fill(colours.white);
  for (const tone of [0, ...type.tones]) {
    const key = pitchOf(root) + tone;
    const partner = key < 12 ? key + 12 : key - 12;
    const paler = type.paler.includes(tone);
    want[key] = paler ? colours.aquamarine : colours.teal;
    want[partner] = paler ? colours.pink : colours.orchid;
  }
  return want;
}

// Every dot: null when hidden, else bright for the lowest on its string and dark above it.
export function dotColours(root, type) {
  const want = Array(30).fill(null);
  const pitches = [0, ...type.tones].map((tone) => (pitchOf(root) + tone) % 12);
  for (const string of guitarStrings) {
    let seen = false;
    string.dots.forEach((dot, fret) => {
      if (pitches.includes((string.open + fret) % 12)) {
        want[dot] = seen ? colours.dark : colours.bright;
        seen = true;
      }
    });
  }
  return want;
}

const spokenPitch = (pitch) => ["C", "C sharp", "D", "D sharp", "E", "F", "F sharp", "G", "G sharp", "A", "A sharp", "B"][pitch];
// A root name as screen readers hear it: "C sharp" for "C#".
export const spokenRoot = (root) => root.replace("#", " sharp");
export const keyName = (k) => `${spokenPitch(k % 12)}, octave ${Math.floor(k / 12) + 1}`;
export const dotName = (dot) => {
  const box = dotBoxes[dot];
  return `${box.string.name} string, ${box.fret === 0 ? "open" : `fret ${box.fret}`}`;
};
export const dotPitchName = (dot) => spokenPitch((dotBoxes[dot].string.open + dotBoxes[dot].fret) % 12);

// A key and a dot as the page names them, its state said with it, since reading a page through
// speaks names alone: "E, octave 1, chord tone", "low E string, fret 3, G, lowest on its string".
const keyStates = new Map([
  [colours.white, "not lit"],
  [colours.teal, "chord tone"],
  [colours.orchid, "octave partner of a chord tone"],
  [colours.aquamarine, "auxiliary tone"],
  [colours.pink, "octave partner of an auxiliary tone"],
]);
export const keyHeard = (k, fill) => `${keyName(k)}, ${keyStates.get(fill)}`;
export const dotHeard = (dot, fill) =>
  `${dotName(dot)}, ${fill === null ? "not shown" : `${dotPitchName(dot)}${fill === colours.bright ? ", lowest on its string" : ""}`}`;

// CSS pixels: 15 twips to one, rounded to the nearest.
export const px = (twips) => Math.round(twips / 15);

// Text typed over a list's field, then arrow keys, and the item they pick: { list: "root" or
// "chord", typed, keys: ["Down", ...], picked }.
export const typedSteps = rules.typedSteps;

// The lists' keys from the form as it starts, and where they leave it: { list: "root" or
// "chord", keys: ["Alt+Down", "g", ...], open, field, caption, focus: "root", "chord" or "tabs" }.
export const listKeys = rules.listKeys;

// The form's controls' places in CSS pixels, from the form's own layout.
const controlBox = (name) => {
  const { left, top, width, height } = rules.controls[name];
  return { left: px(left), top: px(top), width: px(width), height: px(height) };
};
// Where a user points into a list's field, some way into its text at its middle height, to
// click into it or turn the wheel over it: "cboRoot" or "cboChord".
export const fieldPoint = (list) => {
  const box = controlBox(list);
  return { x: box.left + 20, y: box.top + Math.floor(box.height / 2) };
};
