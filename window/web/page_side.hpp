#pragma once

// Everything the compiled form asks of the page's script (site/page/boundary.js, the
// `boundary` object), in one place. The controls are the page's elements, each known by its
// place in the form's list of controls (window/form/form_controls.hpp), which the page's
// script takes as a module generated from that list. The tab control's pages go by their tab's
// index, as the tab control itself counts them. A text travels as its UTF-16 code units, so
// that whatever the user typed comes back unchanged; the page's one codec
// (site/page/program_link.js, `Module.readText`) reads them.
#include <emscripten.h>

#include <string_view>

#include "window/form/form_controls.hpp"

namespace kavlo::web {

// A control as the page's script knows it: by its place in the form's list.
constexpr int placeOf(form::Control control) {
    return static_cast<int>(control);
}

// clang-format off
EM_JS(void, jsPlace, (int control, int left, int top, int width, int height), {
    Module.boundary.place(control, left, top, width, height);
});
EM_JS(void, jsCaptionSize, (int points), {
    Module.boundary.captionSize(points);
});
EM_JS(void, jsSizePages, (int width, int height, int stripHeight), {
    Module.boundary.sizePages(width, height, stripHeight);
});
EM_JS(void, jsSetText, (int control, const char16_t* text, int length), {
    Module.boundary.setText(control, Module.readText(text, length));
});
EM_JS(void, jsDescribe, (int control, const char16_t* text, int length), {
    Module.boundary.describe(control, Module.readText(text, length));
});
// An item with its text and, for screen readers, its name in words.
EM_JS(void, jsAppendItem, (int list, const char16_t* item, int length, const char16_t* spoken,
                           int spokenLength), {
    Module.boundary.appendItem(list, Module.readText(item, length),
                               Module.readText(spoken, spokenLength));
});
EM_JS(void, jsClickItem, (int list, int index), {
    Module.boundary.clickItem(list, index);
});
EM_JS(void, jsShowPage, (int page), {
    Module.boundary.showPage(page);
});
EM_JS(void, jsSetCaption, (const char16_t* caption, int length, int rootLength,
                           const char16_t* spoken, int spokenLength), {
    Module.boundary.setCaption(Module.readText(caption, length), rootLength,
                               Module.readText(spoken, spokenLength));
});
EM_JS(void, jsAddShape, (int page, int index, int readingPlace, int left, int top, int width,
                         int height), {
    Module.boundary.addShape(page, index, readingPlace, left, top, width, height);
});
EM_JS(void, jsShowShape, (int page, int index, bool drawn, const char16_t* name,
                          int nameLength), {
    Module.boundary.showShape(page, index, drawn, Module.readText(name, nameLength));
});
EM_JS(void, jsRepaint, (int page), {
    Module.boundary.repaint(page);
});
// clang-format on

inline int lengthOf(std::u16string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace kavlo::web
