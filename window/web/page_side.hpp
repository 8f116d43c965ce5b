#pragma once

// Everything the compiled form asks of the page's script (site/kavlo.js, its `page` object),
// in one place. Controls are named as on the form ("cboRoot", "lblChord", "SSTab1-tab0"); the
// tab control's pages by their tab's index, as the tab control itself counts them. A text
// travels as its UTF-16 code units, so that whatever the user typed comes back unchanged.
#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace kavlo::web {

// clang-format off
EM_JS(void, jsPlace, (const char* control, int left, int top, int width, int height), {
    Module.page.place(UTF8ToString(control), left, top, width, height);
});
EM_JS(void, jsCaptionSize, (int points), {
    Module.page.captionSize(points);
});
EM_JS(void, jsSizePages, (int width, int height, int stripHeight), {
    Module.page.sizePages(width, height, stripHeight);
});
// A control's text, in memory from malloc that the caller frees; its length in code units.
EM_JS(char16_t*, jsText, (const char* control, int* length), {
    const text = Module.page.text(UTF8ToString(control));
    const units = _malloc(text.length * 2 + 2);
    for (let i = 0; i < text.length; ++i) {
        HEAPU16[(units >> 1) + i] = text.charCodeAt(i);
    }
    HEAP32[length >> 2] = text.length;
    return units;
});
EM_JS(void, jsSetText, (const char* control, const char16_t* text, int length), {
    Module.page.setText(UTF8ToString(control), Module.page.textAt(text, length));
});
EM_JS(void, jsDescribe, (const char* control, const char16_t* text, int length), {
    Module.page.describe(UTF8ToString(control), Module.page.textAt(text, length));
});
// An item with its text and, for screen readers, its name in words.
EM_JS(void, jsAppendItem, (const char* list, const char16_t* item, int length,
                           const char16_t* spoken, int spokenLength), {
    Module.page.appendItem(UTF8ToString(list), Module.page.textAt(item, length),
                           Module.page.textAt(spoken, spokenLength));
});
EM_JS(void, jsClickItem, (const char* list, int index), {
    Module.page.clickItem(UTF8ToString(list), index);
});
EM_JS(void, jsShowPage, (int page), {
    Module.page.showPage(page);
});
EM_JS(void, jsSetCaption, (const char16_t* caption, int length, int rootLength,
                           const char16_t* spoken, int spokenLength), {
    Module.page.setCaption(Module.page.textAt(caption, length), rootLength,
                           Module.page.textAt(spoken, spokenLength));
});
EM_JS(void, jsAddShape, (int page, int index, int readingPlace, int left, int top, int width,
                         int height, const char16_t* name, int nameLength), {
    Module.page.addShape(page, index, readingPlace, left, top, width, height,
                         Module.page.textAt(name, nameLength));
});
EM_JS(void, jsShowShape, (int page, int index, bool drawn, const char16_t* state,
                          int stateLength), {
    Module.page.showShape(page, index, drawn, Module.page.textAt(state, stateLength));
});
EM_JS(void, jsRepaint, (int page), {
    Module.page.repaint(page);
});
// clang-format on

// A control's text as a plain value.
inline std::u16string textOf(const char* control) {
    int length = 0;
    char16_t* units = jsText(control, &length);
    std::u16string text(units, static_cast<std::size_t>(length));
    std::free(units);
    return text;
}

inline int lengthOf(std::u16string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace kavlo::web
