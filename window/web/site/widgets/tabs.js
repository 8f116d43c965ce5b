import { setAttributes, tabLook } from "./elements.js";

// The tab control SSTab1, as the WAI-ARIA tabs pattern describes it: one tab of the strip in
// the tab order, the arrow keys moving between tabs and bringing each page to the front.
// Switching pages is the tab control's alone; the form does not hear of it, only the page's
// painting does (onShown), so that a page brought to the front shows what is up to date.
export class TabControl {
  #tabs;
  #pages;
  #onShown;

  constructor(element, onShown = () => {}) {
    this.#onShown = onShown;
    this.#tabs = [...element.querySelectorAll("[role=tab]")];
    this.#pages = this.#tabs.map((tab) => document.getElementById(tab.getAttribute("aria-controls")));
    this.#tabs.forEach((tab, index) => {
      // Only the primary button switches, as on the desktop (WebKit clicks with any button).
      tab.addEventListener("click", (event) => event.button === 0 && this.select(index));
      tab.addEventListener("keydown", (event) => this.#keyDown(event, index));
    });
  }

  tab(index) {
    return this.#tabs[index];
  }

  page(index) {
    return this.#pages[index];
  }

  select(index) {
    this.#tabs.forEach((tab, i) => {
      const front = i === index;
      setAttributes(tab, tabLook(front));
      this.#pages[i].hidden = !front;
    });
    this.#onShown(index);
  }

  #keyDown(event, index) {
    const count = this.#tabs.length;
    const moves = {
      ArrowRight: (index + 1) % count,
      ArrowLeft: (index + count - 1) % count,
      Home: 0,
      End: count - 1,
    };
    if (!(event.key in moves) || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    event.preventDefault();
    this.select(moves[event.key]);
    this.#tabs[moves[event.key]].focus();
  }
}
