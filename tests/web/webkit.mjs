// Debian's WebKitGTK, the engine of Safari and of every browser on iPhones and iPads, driven
// through WebKitWebDriver with real WebDriver pointer, wheel and key actions. It gives the page
// tests the same small browser and page interface that puppeteer gives them for Chromium and
// Firefox. Its MiniBrowser needs an X server: the tests run it on a virtual one.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { Builder, Button, By, Key, Origin } from "selenium-webdriver";

const miniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

const keys = {
  ArrowDown: Key.ARROW_DOWN,
  ArrowUp: Key.ARROW_UP,
  ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT,
  PageDown: Key.PAGE_DOWN,
  PageUp: Key.PAGE_UP,
  Home: Key.HOME,
  End: Key.END,
  Enter: Key.ENTER,
  Escape: Key.ESCAPE,
  Tab: Key.TAB,
  Backspace: Key.BACK_SPACE,
  F4: Key.F4,
  Alt: Key.ALT,
  Control: Key.CONTROL,
  Shift: Key.SHIFT,
};
const keyOf = (name) => keys[name] ?? name;

const freePort = () =>
  new Promise((done, failed) => {
    const probe = createServer();
    probe.once("error", failed);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });

// MiniBrowser runs once on a display: a second one hands its work to the first and ends. So
// one page is open at a time, whichever browser it belongs to.
const openPages = new Set();

// A function and its arguments as the source of a call, for running in the page.
const callSource = (fn, args) => `(${fn.toString()}).apply(null, ${JSON.stringify(args)})`;

class WebKitPage {
  #driver;
  #initScripts = [];
  #mouse = { x: 0, y: 0 };
  #wheel = { x: 0, y: 0 }; // where the driver takes the wheel to have turned to, in all

  constructor(driver) {
    this.#driver = driver;
    const actions = () => this.#driver.actions({ async: true });
    this.keyboard = {
      down: (key) => actions().keyDown(keyOf(key)).perform(),
      up: (key) => actions().keyUp(keyOf(key)).perform(),
      press: (key) => actions().keyDown(keyOf(key)).keyUp(keyOf(key)).perform(),
      type: async (text) => {
        for (const character of text) {
          await actions().keyDown(character).keyUp(character).perform();
        }
      },
    };
    this.mouse = {
      move: (x, y) => {
        this.#mouse = { x: Math.round(x), y: Math.round(y) };
        return actions().move({ ...this.#mouse, origin: Origin.VIEWPORT }).perform();
      },
      click: async (x, y) => {
        await this.mouse.move(x, y);
        await actions().press().release().perform();
      },
      down: () => actions().press().perform(),
      up: () => actions().release().perform(),
      // WebKitWebDriver reads a scroll action's delta as the wheel's position since the
      // session began, not as one turn, so each turn is sent as that position.
      wheel: ({ deltaX = 0, deltaY = 0 }) => {
        this.#wheel = { x: this.#wheel.x + deltaX, y: this.#wheel.y + deltaY };
        return actions().scroll(this.#mouse.x, this.#mouse.y, this.#wheel.x, this.#wheel.y, Origin.VIEWPORT).perform();
      },
    };
  }

  // Runs before the page's own scripts: the test server puts it into the page, ahead of the
  // page's policy, for the next navigation.
  async evaluateOnNewDocument(fn, ...args) {
    this.#initScripts.push(callSource(fn, args));
  }

  on() {} // requests are read from the server's log and the page's resource timing instead

  async goto(url) {
    let address = url;
    if (this.#initScripts.length > 0) {
      const script = Buffer.from(this.#initScripts.join(";\n"), "utf8").toString("base64url");
      address += `${url.includes("?") ? "&" : "?"}kavlo-test-script=${script}`;
    }
    await this.#driver.get(address);
  }

  async evaluate(fn, ...args) {
    return this.#run(callSource(fn, args));
  }

  async $eval(selector, fn, ...args) {
    return this.#run(`(${fn.toString()}).apply(null, [document.querySelector(${JSON.stringify(selector)}), ...${JSON.stringify(args)}])`);
  }

  async $$eval(selector, fn, ...args) {
    return this.#run(`(${fn.toString()}).apply(null, [[...document.querySelectorAll(${JSON.stringify(selector)})], ...${JSON.stringify(args)}])`);
  }

  async $(selector) {
    const found = await this.#run(`document.querySelector(${JSON.stringify(selector)}) !== null`);
    return found ? { click: () => this.click(selector) } : null;
  }

  // A real click in the middle of the element, as a user's pointer makes it; { button } as
  // puppeteer's: "left", "right" or "middle".
  async click(selector, { button = "left" } = {}) {
    const element = await this.#driver.findElement(By.css(selector));
    const box = await this.#run(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
    this.#mouse = { x: Math.round(box[0]), y: Math.round(box[1]) };
    const pressed = { left: Button.LEFT, right: Button.RIGHT, middle: Button.MIDDLE }[button];
    await this.#driver.actions({ async: true }).move({ origin: element }).press(pressed).release(pressed).perform();
  }

  // As puppeteer's: the function, then { timeout }, then its arguments.
  async waitForFunction(fn, { timeout = 10000 } = {}, ...args) {
    return this.#waitFor(callSource(fn, args), timeout);
  }

  async waitForSelector(selector) {
    return this.#waitFor(`document.querySelector(${JSON.stringify(selector)}) !== null`);
  }

  title() {
    return this.#driver.getTitle();
  }

  // WebKitGTK's driver takes a screenshot at the page's next rendering update, which a page
  // that shows no change never has: a pixel out of the way, changed between two invisible
  // colours for a moment, gives it one.
  async screenshot() {
    await this.evaluate(() => {
      const tick = document.createElement("div");
      tick.style.cssText = "position:fixed;right:0;bottom:0;width:1px;height:1px;pointer-events:none";
      document.documentElement.append(tick);
      let frame = 0;
      const step = () => {
        tick.style.backgroundColor = `rgba(${frame % 2},0,0,0)`;
        frame += 1;
        frame < 60 ? requestAnimationFrame(step) : tick.remove();
      };
      step();
    });
    return this.#driver.takeScreenshot();
  }

  async setViewport({ width, height }) {
    await this.#driver.manage().window().setRect({ width, height });
  }

  async close() {
    await this.#driver.quit();
  }

  async #waitFor(source, timeout = 10000) {
    const until = Date.now() + timeout;
    while (!(await this.#run(source))) {
      if (Date.now() > until) {
        throw new Error(`timed out waiting for ${source.slice(0, 200)}`);
      }
      await new Promise((done) => setTimeout(done, 25));
    }
  }

  // Runs a source in the page; promises are awaited, errors thrown here.
  async #run(source) {
    const result = await this.#driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => ${source}).then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`);
    if (result && "error" in result) {
      throw new Error(result.error);
    }
    return result?.value;
  }
}

// Closes the pages, waiting ten seconds at most for their browsers: a MiniBrowser whose page
// crashed may never answer the end of its session.
async function closeAll(pages) {
  let timer;
  const late = new Promise((done) => {
    timer = setTimeout(done, 10000);
  });
  await Promise.race([Promise.allSettled([...pages].map((page) => page.close())), late]);
  clearTimeout(timer);
}

// A WebKit browser: each page a MiniBrowser of its own in a session of its own, started with
// nothing kept from another. `dark` asks GTK for its dark theme, which WebKit reports as the
// dark colour scheme; `scale` is GTK's whole-number screen scale.
export async function launchWebKit({ dark = false, scale = 1 } = {}) {
  if (!Number.isInteger(scale)) {
    throw new Error(`WebKitGTK scales screens by whole numbers only, not ${scale}`);
  }
  const port = await freePort();
  const env = { ...process.env, GDK_SCALE: String(scale), GTK_THEME: dark ? "Adwaita:dark" : "Adwaita", WEBKIT_DISABLE_COMPOSITING_MODE: "1" };
  const driverProcess = spawn("/usr/bin/WebKitWebDriver", [`--port=${port}`], { env, stdio: ["ignore", "ignore", "pipe"] });
  // MiniBrowser says on its error output when WebKit's web process, which runs the page,
  // crashed; the page then answers nothing more.
  let crashes = 0;
  driverProcess.stderr.on("data", (chunk) => {
    process.stderr.write(chunk);
    crashes += (String(chunk).match(/WebProcess CRASHED/g) ?? []).length;
  });
  const server = `http://127.0.0.1:${port}`;
  const pages = new Set();
  const capabilities = {
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] },
  };
  const newSession = async () => {
    for (let attempt = 0; ; ++attempt) {
      try {
        return await new Builder().usingServer(server).withCapabilities(capabilities).build();
      } catch (error) {
        // The driver may not listen yet.
        if (attempt > 100) {
          throw error;
        }
        await new Promise((done) => setTimeout(done, 50));
      }
    }
  };
  return {
    name: "webkit",
    crashes: () => crashes,
    // Whether the web process crashed since the count was `count`: its word on the error output
    // may come a moment after the driver's failure, so the answer waits that moment. The
    // driver's own failure may say so first, or alone.
    async crashedSince(count, error) {
      if (/page crash/.test(String(error?.message ?? ""))) {
        return true;
      }
      await new Promise((done) => setTimeout(done, 500));
      return crashes > count;
    },
    async newPage() {
      // A page a failed test left open goes, in this browser or another.
      await closeAll(openPages);
      const driver = await newSession();
      await driver.manage().setTimeouts({ script: 120000 });
      await driver.manage().window().setRect({ width: 800, height: 600 });
      const page = new WebKitPage(driver);
      const close = page.close.bind(page);
      page.close = async () => {
        if (pages.delete(page)) {
          openPages.delete(page);
          await close();
        }
      };
      pages.add(page);
      openPages.add(page);
      return page;
    },
    async close() {
      await closeAll(pages);
      // A MiniBrowser that outlived its session (one whose page crashed may) shares the
      // driver's error output: that output is let go with the driver, so that nothing left
      // behind keeps the run from ending. Such a browser goes with the run's display.
      driverProcess.kill();
      driverProcess.stderr.destroy();
    },
  };
}
