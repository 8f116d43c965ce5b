import { item as itemElement, toElement } from "./elements.js";

// How far a wheel has turned, in steps of a list: one step a notch, as many as the notches, as
// the desktop programs step. Each engine sizes a mouse's notch its own way (here 120 pixels in
// Chromium, 114 in Firefox, 81 in WebKitGTK), and joins quick notches into one event when the
// page is busy; all three still count them in the legacy wheelDelta, 120 a notch. Where that
// count is missing, or is only the pixels again (a touchpad's, or a driver's), one event of a
// notch's size holds as many notches as the mouse's single one, the smallest seen, goes into
// it. A touchpad's many small events add up, a step for each 100 pixels; what is left short of
// a step goes when the turn changes direction, after a pause, or when the pointer leaves.
class WheelTurn {
  static legacyNotch = 120; // wheelDelta of one notch
  static countedNotch = 50; // pixels, at least, in each notch that wheelDelta counts
  static notch = 75; // pixels, at least, in one uncounted event that is a notch
  static touchpadStep = 100; // pixels of small events that make a step
  static pause = 800; // milliseconds after which a touchpad's leftover is dropped
  #rest = 0;
  #lastTime = -Infinity;
  #singleNotch = Infinity; // pixels

  // The steps that this event makes, signed: down positive.
  add(event) {
    const direction = Math.sign(event.deltaY);
    const paused = event.timeStamp - this.#lastTime > WheelTurn.pause;
    this.#lastTime = event.timeStamp;
    if (event.deltaMode !== WheelEvent.DOM_DELTA_PIXEL) {
      this.#rest = 0;
      return direction;
    }
    const notches = this.#notches(event);
    if (notches > 0) {
      this.#rest = 0;
      return direction * notches;
    }
    if (paused || Math.sign(this.#rest) !== direction) {
      this.#rest = 0;
    }
    this.#rest += event.deltaY;
    const steps = Math.trunc(this.#rest / WheelTurn.touchpadStep);
    this.#rest -= steps * WheelTurn.touchpadStep;
    return steps;
  }

  // The pointer has left: a turn that comes back starts again from nothing.
  drop() {
    this.#rest = 0;
  }

  // How many notches of a mouse one event holds; 0 for a touchpad's small event.
  #notches(event) {
    const size = Math.abs(event.deltaY);
    // A wheelDelta made from the pixels (three times them) leaves only 40 pixels a notch.
    const counted = Math.abs(event.wheelDelta ?? 0) / WheelTurn.legacyNotch;
    if (Number.isInteger(counted) && counted > 0 && size / counted >= WheelTurn.countedNotch) {
      return counted;
    }
    if (size < WheelTurn.notch) {
      return 0;
    }
    this.#singleNotch = Math.min(this.#singleNotch, size);
    return Math.max(1, Math.round(size / this.#singleNotch));
  }
}

// An editable drop-down list, as the WAI-ARIA combobox pattern describes it and with the keys
// of Windows' own: a field the user may type any text into, a button, and a popup list of
// items. A pick puts the item's text into the field, selected, and raises the list's Click: a
// click on an item, an arrow key or PageUp and PageDown in the closed field, the wheel over
// it, or closing the open list with Enter, Alt+Up, Alt+Down or F4, which picks the item it
// points at. Escape, and Tab away, close it picking nothing. Typing raises nothing and leaves
// the text exactly as typed; in the open list it points at the first item that begins with
// the text.
export class ComboBox {
  // The combobox that screen readers hear, holding the field, whose role of text box is spelt
  // out: WebKitGTK otherwise gives the field the combobox's role, outside the page's tree, and
  // says nothing of it. A field in a combobox is read as a field: its text selected on focus
  // is said after its name and role, and the text that a pick replaces is not read out.
  #box;
  #field;
  #list;
  #items = []; // each { text, spokenName, element }
  #appended = 0; // how many items the form has appended
  #current = -1; // the item last picked
  #typed = false; // whether the field's text was typed since the last pick
  #highlighted = -1; // the item the open list points at
  #onClick;
  #wheelTurn = new WheelTurn();

  constructor(element, onClick) {
    this.#box = element.querySelector("[role=combobox]");
    this.#field = element.querySelector("input");
    this.#list = element.querySelector("[role=listbox]");
    this.#onClick = onClick;
    // The items the page's markup brought, which the form's own appending then keeps.
    for (const option of this.#list.querySelectorAll("[role=option]")) {
      this.#items.push({ text: option.textContent, spokenName: option.getAttribute("aria-label") ?? option.textContent, element: option });
    }
    const button = element.querySelector("button");

    this.#field.addEventListener("keydown", (event) => this.#keyDown(event));
    this.#field.addEventListener("input", () => {
      this.#typed = true;
      if (this.isOpen) {
        this.#highlight(this.#itemOfTypedText());
      }
    });
    this.#field.addEventListener("wheel", (event) => this.#wheel(event), { passive: false });
    this.#field.addEventListener("pointerleave", () => this.#wheelTurn.drop());
    // Left, a field too narrow for its text (a large minimum font size) shows the text's
    // start, as a desktop list's does, not the end where the caret was. A text selected whole
    // stays so: screen readers would say "text unselected" as the focus moves on.
    this.#field.addEventListener("blur", () => {
      this.close();
      if (!this.#selectedWhole()) {
        this.#field.setSelectionRange(0, 0);
      }
      this.#field.scrollLeft = 0;
    });
    // Tabbed into, the field selects its text, so that typing replaces it, as a desktop list's
    // does, with the caret at the text's start, in sight. A press into the text leaves the caret,
    // or a drag's selection, where the browser puts it: Firefox has put it there before the
    // focus comes.
    let pressedInto = false;
    this.#field.addEventListener("mousedown", (event) => {
      pressedInto = document.activeElement !== this.#field;
      // A press into a pick's selected text starts a new selection there, as in a desktop
      // field, where Firefox would start dragging the text away.
      if (event.button === 0 && this.#selectedWhole()) {
        this.#field.setSelectionRange(0, 0);
      }
    });
    this.#field.addEventListener("focus", () => {
      if (!pressedInto) {
        this.#field.setSelectionRange(0, this.#field.value.length, "backward");
      }
      pressedInto = false;
    });
    // A tap just beyond the field, where it takes taps for typing on a touch screen, is a tap
    // into it at its nearest edge: left of it, the caret goes to the text's start, above or
    // below it, to the end.
    element.addEventListener("click", (event) => {
      if (event.target !== element) {
        return;
      }
      this.#field.focus();
      const at = event.clientX < this.#field.getBoundingClientRect().left ? 0 : this.#field.value.length;
      this.#field.setSelectionRange(at, at);
    });
    // A pointer tells what pressed the button: a finger opens the list without putting the
    // focus into the field, so that no on-screen keyboard covers the pictures.
    let pressedBy = "mouse";
    button.addEventListener("pointerdown", (event) => (pressedBy = event.pointerType));
    button.addEventListener("mousedown", (event) => {
      // Only the primary button opens the list, as on the desktop.
      if (event.button !== 0) {
        return;
      }
      // The field keeps the focus, as a desktop list's does.
      event.preventDefault();
      if (pressedBy !== "touch") {
        pressedInto = document.activeElement !== this.#field;
        this.#field.focus();
      } else if (document.activeElement?.matches("input")) {
        // A field focused for typing before gives the focus up, so that the on-screen keyboard
        // goes and leaves the open list and the pictures in sight.
        document.activeElement.blur();
      }
      this.isOpen ? this.close() : this.open();
    });
    // A list opened by a finger closes when a finger or pointer presses anywhere else, and on
    // Escape from a hardware keyboard (a tablet's), though its field has no focus.
    document.addEventListener("pointerdown", (event) => {
      if (this.isOpen && !element.contains(event.target)) {
        this.close();
      }
    });
    document.addEventListener("keydown", (event) => {
      if (this.isOpen && event.key === "Escape" && document.activeElement !== this.#field) {
        event.preventDefault();
        this.close();
      }
    });
    this.#list.addEventListener("mousedown", (event) => event.preventDefault());
    this.#list.addEventListener("click", (event) => {
      const option = event.target.closest("[role=option]");
      if (option && event.button === 0) {
        this.close();
        this.click(this.#indexOf(option));
      }
    });
    this.#list.addEventListener("mousemove", (event) => {
      const option = event.target.closest("[role=option]");
      if (option) {
        this.#highlight(this.#indexOf(option));
      }
    });
  }

  get text() {
    return this.#field.value;
  }

  set text(value) {
    this.#field.value = value;
  }

  set name(value) {
    this.#field.setAttribute("aria-label", value);
  }

  get isOpen() {
    return !this.#list.hidden;
  }

  // Adds an item at the end, leaving the text in the field as it is; screen readers hear it as
  // spokenName where that differs from its text. An item that the page's markup brought is kept.
  appendItem(text, spokenName = text) {
    const brought = this.#items[this.#appended];
    this.#appended += 1;
    if (brought?.text === text && brought.spokenName === spokenName) {
      return;
    }
    // From an item that differs from the markup's on, the form's items stand.
    this.#items.splice(this.#appended - 1).forEach((item) => item.element.remove());
    const option = toElement(document, itemElement(this.#list.id, this.#items.length, text, spokenName));
    this.#list.append(option);
    this.#items.push({ text, spokenName, element: option });
  }

  #selectedWhole() {
    const field = this.#field;
    return field.value !== "" && field.selectionStart === 0 && field.selectionEnd === field.value.length;
  }

  #indexOf(option) {
    return this.#items.findIndex((item) => item.element === option);
  }

  // Picks an item, as the user or the program: its text goes into the field and Click is
  // raised.
  click(index) {
    if (index < 0 || index >= this.#items.length) {
      return;
    }
    this.#current = index;
    this.#typed = false;
    const text = this.#items[index].text;
    // A field that holds the item's text already, away from the keyboard, is left as it is: the
    // form's Load picks what the page's markup shows.
    if (document.activeElement !== this.#field && this.#field.value === text) {
      this.#onClick();
      return;
    }
    // The caret goes to the end first: a selected text replaced would be heard as "selection
    // deleted" before the chord.
    const end = this.#field.value.length;
    this.#field.setSelectionRange(end, end);
    this.#field.value = text;
    if (document.activeElement !== this.#field) {
      this.#field.scrollLeft = 0;
    } else {
      // Selected, so that typing replaces it, with the caret at its start, in sight.
      this.#field.setSelectionRange(0, this.#field.value.length, "backward");
    }
    this.#onClick();
  }

  open() {
    if (this.isOpen || this.#items.length === 0) {
      return;
    }
    this.#list.hidden = false;
    this.#box.setAttribute("aria-expanded", "true");
    this.#highlight(Math.max(this.#current, 0));
  }

  close() {
    if (!this.isOpen) {
      return;
    }
    this.#list.hidden = true;
    this.#box.setAttribute("aria-expanded", "false");
    this.#field.removeAttribute("aria-activedescendant");
    this.#highlight(-1);
  }

  #highlight(index) {
    if (this.#highlighted >= 0) {
      this.#items[this.#highlighted].element.setAttribute("aria-selected", "false");
    }
    this.#highlighted = index;
    if (index >= 0) {
      const option = this.#items[index].element;
      option.setAttribute("aria-selected", "true");
      this.#field.setAttribute("aria-activedescendant", option.id);
      option.scrollIntoView?.({ block: "nearest" });
    }
  }

  // The first item that begins with the typed text, whatever its letter case; -1 when none
  // does or nothing is typed.
  #itemOfTypedText() {
    const typed = this.#field.value.toLowerCase();
    return typed === "" ? -1 : this.#items.findIndex((item) => item.text.toLowerCase().startsWith(typed));
  }

  // One step through the items from the one last picked; none beyond either end. The first
  // step after typing lands, as in Windows' own list, on the first item that begins with the
  // typed text whatever its letter case, or on the first item when none does; from a field
  // emptied, the steps go on from the last pick.
  #step(by) {
    if (this.#typed && this.#field.value !== "") {
      this.click(Math.max(0, this.#itemOfTypedText()));
      return;
    }
    const next = this.#current + by;
    if (next >= 0 && next < this.#items.length) {
      this.click(next);
    }
  }

  #keyDown(event) {
    const key = event.key;
    // Keys that belong to an input method's composition are the composition's.
    if (event.isComposing || event.keyCode === 229 || event.ctrlKey || event.metaKey) {
      return;
    }
    const toggles = ((key === "ArrowDown" || key === "ArrowUp") && event.altKey) || (key === "F4" && !event.altKey && !event.shiftKey);
    if (toggles) {
      this.isOpen ? this.#closeAndPick() : this.open();
    } else if (event.altKey) {
      return;
    } else if (this.isOpen) {
      this.#keyInOpenList(event);
      return;
    } else if (key === "ArrowDown" || key === "PageDown") {
      this.#step(1);
    } else if (key === "ArrowUp" || key === "PageUp") {
      this.#step(-1);
    } else {
      return;
    }
    event.preventDefault();
  }

  // Closed by the key that opened it, the list picks the item it points at, unless that is
  // the pick already standing in the field.
  #closeAndPick() {
    const picked = this.#highlighted;
    this.close();
    if (picked >= 0 && (picked !== this.#current || this.#typed)) {
      this.click(picked);
    }
  }

  #keyInOpenList(event) {
    const last = this.#items.length - 1;
    const moves = {
      ArrowDown: Math.min(this.#highlighted + 1, last),
      ArrowUp: Math.max(this.#highlighted - 1, 0),
      PageDown: Math.min(this.#highlighted + 10, last),
      PageUp: Math.max(this.#highlighted - 10, 0),
      Home: 0,
      End: last,
    };
    if (event.key in moves) {
      this.#highlight(moves[event.key]);
    } else if (event.key === "Enter") {
      const picked = this.#highlighted;
      this.close();
      this.click(picked);
    } else if (event.key === "Escape") {
      this.close();
    } else {
      if (event.key === "Tab") {
        this.close();
      }
      return;
    }
    event.preventDefault();
  }

  // The wheel over the field steps through the items, as on the desktop: each notch of a mouse
  // as one arrow key, and a touchpad's many small events one for each notch's worth.
  #wheel(event) {
    if (this.isOpen || event.deltaY === 0) {
      return;
    }
    event.preventDefault();
    const steps = this.#wheelTurn.add(event);
    for (let step = 0; step < Math.abs(steps); step += 1) {
      this.#step(Math.sign(steps));
    }
  }
}
