// The page's controls as the compiled form counts them: by their places in the form's list of
// controls (kavlo-generated/form_controls.js, from window/form/form_controls.hpp). Each control
// is what the form may do to it: place it, give it a text, describe it to screen readers. The
// lists, the tab control and the caption are made before the form speaks to them.
import { controlIds } from "kavlo-generated/form_controls.js";
import { elements, state } from "./state.js";

// A control of the markup, with what the form's calls do to it.
function controlFor(id) {
  const element = document.getElementById(id);
  if (element === null) {
    throw new Error(`the page has no control "${id}" that the form names`);
  }
  const list = state.lists.get(element);
  const tab = element.getAttribute("role") === "tab" ? [0, 1].find((index) => state.tabControl.tab(index) === element) : undefined;
  return {
    element,
    // The chord in words lies over the caption.
    placed: element === elements.label ? [elements.label, elements.spoken] : [element],
    setText(text) {
      if (list !== undefined) {
        list.text = text;
      } else if (element === elements.form) {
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
        state.tabControl.page(tab).setAttribute("aria-description", text);
      } else {
        element.setAttribute("aria-description", text);
      }
    },
    list,
  };
}

export function takeControls() {
  state.controls = controlIds.map(controlFor);
}
