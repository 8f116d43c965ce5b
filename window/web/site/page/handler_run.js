// A run of the form's handlers, which may nest (a Click raised inside Load): what they leave to
// do once the outermost returns, the pages to paint and the chord to tell, each once, so that
// screen readers hear where the form ends up, not a chord it passes through on the way.
let depth = 0;
let outOfDate = new Set();
let saidOnReturn = null;

export const handlerRun = Object.freeze({
  get idle() {
    return depth === 0;
  },
  repaint: (pageIndex) => outOfDate.add(pageIndex),
  sayOnReturn: (words) => (saidOnReturn = words),

  // Runs a handler; when it was the outermost, returns what is left to do, else null.
  run(handler) {
    depth += 1;
    try {
      handler();
    } finally {
      depth -= 1;
    }
    if (depth > 0) {
      return null;
    }
    const left = { pages: outOfDate, words: saidOnReturn };
    outOfDate = new Set();
    saidOnReturn = null;
    return left;
  },
});
