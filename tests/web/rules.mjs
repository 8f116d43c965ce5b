// What the page must show, stated as the musical facts and the drawing's places, apart from
// the program: the lists, each chord type's tones, which key and dot lights, and where each
// key, dot and line lies on the tab control, in CSS pixels (15 twips to one).

export const roots = ["C", "D", "E", "F", "G", "A", "B", "C#", "D#", "F#", "G#", "A#"];
const pitchOfName = { C: 0, "C#": 1, D: 2, "D#": 3, E: 4, F: 5, "F#": 6, G: 7, "G#": 8, A: 9, "A#": 10, B: 11 };
export const pitchOf = (root) => pitchOfName[root];

// Each chord type's tones above the root (which is always a chord tone); the paler ones are
// the auxiliary tones.
export const chordTypes = [
  { suffix: "", tones: [4, 7], paler: [] },
  { suffix: "m", tones: [3, 7], paler: [] },
  { suffix: "6", tones: [4, 7, 9], paler: [4] },
  { suffix: "7", tones: [4, 7, 10], paler: [7] },
  { suffix: "m6", tones: [3, 7, 9], paler: [9] },
  { suffix: "m7", tones: [3, 7, 10], paler: [7] },
  { suffix: "M7", tones: [4, 7, 11], paler: [7] },
  { suffix: "mM7", tones: [3, 7, 11], paler: [7] },
  { suffix: "9", tones: [2, 4, 7], paler: [] },
  { suffix: "m9", tones: [2, 3, 7], paler: [] },
  { suffix: "dim", tones: [3, 6], paler: [] },
  { suffix: "aug", tones: [4, 8], paler: [] },
  { suffix: "sus4", tones: [5, 7], paler: [] },
  { suffix: "69", tones: [2, 4, 7, 9], paler: [7] },
  { suffix: "79", tones: [2, 4, 7, 10], paler: [7] },
  { suffix: "dim7", tones: [3, 6, 9], paler: [] },
  { suffix: "m7-5", tones: [3, 6, 10], paler: [] },
  { suffix: "1+2+5", tones: [2, 7], paler: [] },
];

export const colours = {
  white: [255, 255, 255],
  teal: [0, 127, 127],
  orchid: [219, 112, 219],
  aquamarine: [50, 204, 153],
  pink: [255, 192, 219],
  bright: [0, 255, 16],
  dark: [0, 128, 16],
  black: [0, 0, 0],
};

// Keys: key k is k semitones above the lower C; sharps lie in the upper row.
const naturalLefts = [960, 1200, 1440, 1680, 1920, 2160, 2400, 2640, 2880, 3120, 3360, 3600, 3840, 4080];
export const isSharp = (k) => [1, 3, 6, 8, 10].includes(k % 12);
export const keyBoxes = Array.from({ length: 24 }, (_, k) => {
  const naturalsBelow = [0, 2, 4, 5, 7, 9, 11].filter((n) => n <= k % 12).length - 1 + 7 * Math.floor(k / 12);
  const left = naturalLefts[naturalsBelow] + (isSharp(k) ? 120 : 0);
  return { left, top: isSharp(k) ? 960 : 1320, width: 255, height: 735 };
});

// Dots: strings from high E at the top, each with its open pitch and positions at frets 0..4.
export const guitarStrings = [
  { name: "high E", open: 4, top: 840, dots: [24, 25, 26, 27, 28] },
  { name: "B", open: 11, top: 1080, dots: [19, 20, 21, 22, 23] },
  { name: "G", open: 7, top: 1320, dots: [15, 16, 17, 18, 29] },
  { name: "D", open: 2, top: 1560, dots: [10, 11, 12, 13, 14] },
  { name: "A", open: 9, top: 1800, dots: [5, 6, 7, 8, 9] },
  { name: "low E", open: 4, top: 2040, dots: [0, 1, 2, 3, 4] },
];
export const fretLefts = [480, 1200, 1920, 2640, 3360];
export const dotBoxes = [];
for (const string of guitarStrings) {
  string.dots.forEach((dot, fret) => {
    dotBoxes[dot] = { left: fretLefts[fret], top: string.top, width: 255, height: 255, fret, string };
  });
}
export const strings = [960, 1200, 1440, 1680, 1920, 2160]; // y of each string, x 840..4440
export const fretLines = [840, 960, 1680, 2400, 3120, 3840]; // x of the nut's two lines and each fret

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

// CSS pixels: 15 twips to one, rounded to the nearest.
export const px = (twips) => Math.round(twips / 15);
