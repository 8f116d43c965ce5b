// The page's controls as the compiled form counts them: it names them once, by their ids in
// the page's markup (boundary.nameControls), and then goes by each one's place in that list.
// Each control is what the form may do to it: place it, give it a text, describe it to screen
// readers. The lists, the tab control and the caption are made before the form names them.

let tabControl;
const lists = new Map(); // each ComboBox by its element
const label = byId("lblChord");
const spoken = byId("chordSpoken");
let controls = [];

// A control of the markup, with what the form's calls do to it.
function controlFor(id) {
  const element = byId(id);
  if (element === null) {
    throw new Error(`the page has no control "${id}" that the form names`);
  }
  const list = lists.get(element);
  const tab = element.getAttribute("role") === "tab" ? [0, 1].find((index) => tabControl.tab(index) === element) : undefined;
  return {
    element,
    // The chord in words lies over the caption, where browse mode and say-all find it.
    placed: element === label ? [label, spoken] : [element],
    setText(text) {
      if (list !== undefined) {
        list.text = text;
      } else if (element === formElement) {
        document.title = text;
      } else if (element instanceof HTMLInputElement) {
        element.value = text;
      } else {
        element.textContent = text;
      }
    },
    describe(text) {
      if (list !== undefined) {
        list.name = text;
      } else if (tab !== undefined) {
        tabControl.page(tab).setAttribute("aria-description", text);
      } else {
        element.setAttribute("aria-description", text);
      }
    },
    list,
  };
}
