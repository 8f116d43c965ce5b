// Debian's own Chromium and Firefox ESR, headless, driven by puppeteer-core, and WebKitGTK
// through its WebDriver; no browser is ever downloaded.
import * as puppeteer from "puppeteer-core";
import { launchWebKit } from "./webkit.mjs";

const quiet = ["--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-gpu"];

// launch("chromium" | "firefox" | "webkit", { dark, scale }): a browser whose pages prefer the dark
// colour scheme when dark is set, the light one otherwise, on a screen with `scale` screen
// pixels to a CSS pixel, as a zoomed page or a dense screen has.
// forcedColours asks Firefox for its high-contrast colours (Chromium's are emulated per page).
// minimumFontSize is the browser's smallest font size, in CSS pixels, as people with low
// vision set it (0: the browser's own).
// protocolTimeout: how long a driver call may go unanswered, as a page's load that the test
// itself holds back.
export async function launch(name, { dark = false, scale = 1, forcedColours = false, minimumFontSize = 0, protocolTimeout = answerWithin } = {}) {
  if (name === "webkit") {
    return launchWebKit({ dark, scale });
  }
  const browser = await launchPuppeteer(name, { dark, scale, forcedColours, minimumFontSize, protocolTimeout });
  // Firefox's driver may leave a close unanswered once a page was torn from under a load: the
  // browser has a while to close, and then its process is ended, so that the run goes on.
  const close = browser.close.bind(browser);
  browser.close = async () => {
    const child = browser.process();
    let timer;
    const late = new Promise((resolve) => (timer = setTimeout(resolve, closeWithin)));
    await Promise.race([close().catch((error) => process.stderr.write(`# the browser's close failed: ${error.message}\n`)), late]);
    clearTimeout(timer);
    if (child && child.exitCode === null && child.signalCode === null) {
      child.kill("SIGKILL");
    }
  };
  // A page that waits for what never comes fails within seconds, not the driver's half minute.
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async (...args) => {
    const page = await newPage(...args);
    page.setDefaultTimeout(10000);
    return page;
  };
  return browser;
}

// A driver call that the browser never answers fails within half a minute, not three.
const answerWithin = 30000;
const closeWithin = 15000;

function launchPuppeteer(name, { dark, scale, forcedColours, minimumFontSize, protocolTimeout }) {
  if (name === "chromium") {
    // Chromium's sandbox cannot start as root.
    const sandbox = process.getuid?.() === 0 ? ["--no-sandbox"] : [];
    return puppeteer.launch({
      browser: "chrome",
      protocolTimeout,
      // The browser's own screen, not an emulated one.
      defaultViewport: null,
      executablePath: "/usr/bin/chromium",
      headless: true,
      args: [...sandbox, ...quiet, `--blink-settings=preferredColorScheme=${dark ? 0 : 1}${minimumFontSize ? `,minimumFontSize=${minimumFontSize}` : ""}`, `--force-device-scale-factor=${scale}`],
    });
  }
  return puppeteer.launch({
    browser: "firefox",
    protocolTimeout,
    defaultViewport: null,
    executablePath: "/usr/bin/firefox-esr",
    headless: true,
    extraPrefsFirefox: {
      // 0 dark, 1 light, whatever the desktop says.
      "layout.css.prefers-color-scheme.content-override": dark ? 0 : 1,
      "ui.systemUsesDarkTheme": dark ? 1 : 0,
      "layout.css.devPixelsPerPx": String(scale),
      // 2: the system's colours always, as a high-contrast theme asks.
      ...(forcedColours ? { "browser.display.document_color_use": 2 } : {}),
      ...(minimumFontSize ? { "font.minimum-size.x-western": minimumFontSize } : {}),
    },
  });
}
