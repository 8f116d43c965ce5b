// The page's side of the form frmKavloG: it starts the compiled form (createForm, with its
// program inside) over the controls of the page's markup, runs its handlers, and paints what it
// draws. The markup already shows C major as Load leaves it; this runs at the end of the page,
// and starts the program once that first frame is out (arrival.js).

// Runs a handler of the form's; once the outermost returns, the pages whose shapes changed are
// painted and the chord in words is written, once each.
let running = 0;
function run(handler) {
  running += 1;
  try {
    handler();
  } finally {
    running -= 1;
  }
  if (running === 0) {
    outOfDate.forEach(paint);
    outOfDate.clear();
    // A plain live region rather than a status, which browse mode reads as "status bar"
    // without its words; written only when the words change.
    if (saidOnReturn !== null && spoken.textContent !== saidOnReturn) {
      spoken.textContent = saidOnReturn;
    }
    saidOnReturn = null;
  }
}

// Once the form shows, the site is kept for visits without the network; not from a file, where
// browsers keep nothing.
function keepForOffline() {
  if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) {
    return;
  }
  const register = () => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch((error) => console.warn("Kavlo is not kept for offline use:", error));
  if (document.readyState === "complete") {
    register();
  } else {
    addEventListener("load", register, { once: true });
  }
}

function start() {
  let ready = false;
  const module = { boundary, onRuntimeInitialized: () => (ready = true) };
  try {
    createForm(module).catch?.(() => {});
  } catch (error) {
    broken(error);
    return;
  }
  if (!ready) {
    broken("Kavlo's program did not start");
    return;
  }
  program = linkProgram(module);

  tabControl = new TabControl(byId("SSTab1"), () => {
    if (running === 0 && pages.length > 0) {
      measureAll();
    }
  });
  // A Click brings the lists' texts as they are then.
  const [rootElement, chordElement] = [byId("cboRoot"), byId("cboChord")];
  const handle = (click) => () => run(() => click(lists.get(rootElement).text, lists.get(chordElement).text));
  lists.set(rootElement, new ComboBox(rootElement, handle(program.click.cboRoot)));
  lists.set(chordElement, new ComboBox(chordElement, handle(program.click.cboChord)));
  byId("cmdShow").addEventListener("click", handle(program.click.cmdShow));
  // Each page's canvas has exactly as many pixels as the screen pixels it covers.
  [0, 1].forEach((index) => {
    const element = tabControl.page(index);
    const canvas = element.querySelector("canvas");
    const firstPicture = element.querySelector(".first-picture");
    pages.push({ element, frame: element.querySelector(".frame"), canvas, context: canvas.getContext("2d"), shapes: new Map(), width: 0, height: 0, stale: true, firstPicture });
  });

  // The form's Load, over the controls as the page's markup made them: both lists filled and
  // C major drawn, now in the screen's own pixels.
  try {
    run(() => {
      program.create();
      fitToWindow();
      program.load();
    });
  } catch (error) {
    broken(error);
    return;
  }
  formElement.classList.remove("loading");
  starting.hidden = true;
  watchScreen();
  // What came before the form could take it (early_input.js), now taken in order, in one go:
  // the pages are painted, and the chord told, once, for where it ends.
  document.dispatchEvent(new CustomEvent("kavlo-started", { detail: (events) => run(() => replayEarlyInput(events)) }));
  keepForOffline();
}

arrive();
