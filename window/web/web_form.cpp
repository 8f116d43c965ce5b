// The form frmKavloG in a web page. The page's script builds the controls; this side holds the
// keys and dots of the two pages, runs the form's Load and Click handlers, and paints the
// pages in the screen's own pixels. The texts stay in the page's controls: the lists' fields,
// the hidden root register and the caption.
#include <emscripten.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/refresh.hpp"
#include "window/form/caption.hpp"
#include "window/form/layout.hpp"
#include "window/form/page_painting.hpp"
#include "window/form/pages.hpp"
#include "window/form/spoken.hpp"
#include "window/form/start_up.hpp"
#include "window/web/pixel_canvas.hpp"

namespace kavlo {
namespace {

// What this side asks of the page's script (window/web/site/kavlo.js). A text travels as its
// UTF-16 code units, so that whatever the user typed comes back unchanged.
// clang-format off
EM_JS(void, jsAppendItem, (int list, const char16_t* item, int length), {
    Module.form.appendItem(list, Module.textAt(item, length));
});
EM_JS(void, jsClickItem, (int list, int index), {
    Module.form.clickItem(list, index);
});
EM_JS(void, jsReadText, (int control), {
    Module.storeText(Module.form.text(control));
});
EM_JS(void, jsWriteText, (int control, const char16_t* text, int length), {
    Module.form.setText(control, Module.textAt(text, length));
});
EM_JS(void, jsDescribe, (int control, const char16_t* text, int length), {
    Module.form.describe(control, Module.textAt(text, length));
});
EM_JS(void, jsPlace, (const char* control, int left, int top, int width, int height), {
    Module.form.place(UTF8ToString(control), left, top, width, height);
});
EM_JS(void, jsSizePages, (int width, int height, int stripHeight), {
    Module.form.sizePages(width, height, stripHeight);
});
EM_JS(void, jsShowPage, (int page), {
    Module.form.showPage(page);
});
EM_JS(void, jsSetCaption, (const char16_t* caption, int length, int rootLength,
                           const char16_t* spoken, int spokenLength), {
    Module.form.setCaption(Module.textAt(caption, length), rootLength,
                           Module.textAt(spoken, spokenLength));
});
EM_JS(void, jsAddShape, (int page, int index, int left, int top, int width, int height,
                         const char16_t* name, int nameLength), {
    Module.form.addShape(page, index, left, top, width, height, Module.textAt(name, nameLength));
});
EM_JS(void, jsShowShape, (int page, int index, bool drawn, const char16_t* state,
                          int stateLength), {
    Module.form.showShape(page, index, drawn, Module.textAt(state, stateLength));
});
EM_JS(void, jsRepaint, (int page), {
    Module.form.repaint(page);
});
// clang-format on

// The controls whose texts the page's script keeps, and those it names.
enum class TextControl {
    cboRoot,
    cboChord,
    txtRoot,
    window,
    pianoTab,
    guitarTab,
    cmdShow,
    lblChord
};

// The text the script last wrote into the buffer kavlo_text_buffer gave it.
Text handedOver;

Text readText(TextControl control) {
    jsReadText(static_cast<int>(control));
    return std::move(handedOver);
}

int lengthOf(std::u16string_view text) {
    return static_cast<int>(text.size());
}

class WebForm final : public form::PageControls, private LoadingForm {
  public:
    // Puts the page's controls at their places, gives them their design texts and names, and
    // the tab control its pages.
    WebForm() {
        place("frmKavloG", layout::clientArea);
        place("SSTab1", layout::tabControl);
        place("txtRoot", layout::txtRoot);
        place("cmdShow", layout::cmdShow);
        place("cboChord", layout::cboChord);
        place("cboRoot", layout::cboRoot);
        place("Line2", layout::toPixels(layout::line2));
        place("lblChord", layout::lblChord);
        const layout::PixelRect tabs = layout::toPixels(layout::tabControl);
        jsSizePages(tabs.right - tabs.left, tabs.bottom - tabs.top,
                    layout::toPixels(layout::tabStripHeight));
        write(TextControl::window, form::windowCaption);
        write(TextControl::pianoTab, form::pianoCaption);
        write(TextControl::guitarTab, form::guitarCaption);
        write(TextControl::cmdShow, form::showCaption);
        write(TextControl::cboChord, form::listText);
        write(TextControl::cboRoot, form::listText);
        write(TextControl::lblChord, form::labelText);
        describe(TextControl::cboRoot, form::rootListName);
        describe(TextControl::cboChord, form::chordListName);
        describe(TextControl::pianoTab, form::pianoDescription);
        describe(TextControl::guitarTab, form::guitarDescription);
        introduce(piano, form::pianoPage);
        introduce(guitar, form::guitarPage);
        jsShowPage(form::firstPage);
    }

    void load() { formLoad(*this); }

    void cboRootClick() { cmdShowClick(); }
    void cboChordClick() { cmdShowClick(); }

    void cmdShowClick() {
        refresh(*this);
        publish(piano, form::pianoPage);
        publish(guitar, form::guitarPage);
    }

    const form::Page& page(int index) const {
        if (index == form::pianoPage) {
            return piano;
        }
        return guitar;
    }

  private:
    // Tells the script each shape of a page, bottom first, with its place in CSS pixels.
    static void introduce(const form::Page& page, int pageIndex) {
        for (const form::PageShape& shape : page.shapes()) {
            const layout::PixelRect place = layout::toPixels(shape.box);
            const std::u16string name = shape.name();
            jsAddShape(pageIndex, shape.index, place.left, place.top, place.right - place.left,
                       place.bottom - place.top, name.data(), lengthOf(name));
            tell(shape, pageIndex);
        }
    }

    static void tell(const form::PageShape& shape, int pageIndex) {
        const std::u16string state = shape.state();
        jsShowShape(pageIndex, shape.index, shape.drawn, state.data(), lengthOf(state));
    }

    // Repaints a page only when a shape's look changed, and tells screen readers of each.
    static void publish(form::Page& page, int pageIndex) {
        bool changed = false;
        page.publish([&](const form::PageShape& shape, bool) {
            tell(shape, pageIndex);
            changed = true;
        });
        if (changed) {
            jsRepaint(pageIndex);
        }
    }

    void appendItems(FormList list, std::span<const std::u16string_view> items) override {
        for (const std::u16string_view item : items) {
            jsAppendItem(static_cast<int>(list), item.data(), lengthOf(item));
        }
    }

    void clickItem(FormList list, int index) override {
        jsClickItem(static_cast<int>(list), index);
    }

    // In CSS pixels, which are 96-dpi pixels: 15 twips to one.
    static void place(const char* control, const layout::PixelRect& r) {
        jsPlace(control, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    static void place(const char* control, const layout::Box& box) {
        place(control, layout::toPixels(box));
    }

    static void write(TextControl control, std::u16string_view text) {
        jsWriteText(static_cast<int>(control), text.data(), lengthOf(text));
    }
    static void describe(TextControl control, std::u16string_view text) {
        jsDescribe(static_cast<int>(control), text.data(), lengthOf(text));
    }

    Text rootRegister() const override { return readText(TextControl::txtRoot); }
    void setRootRegister(const Text& text) override { write(TextControl::txtRoot, text); }

    void setCaption(const Text& caption) override {
        const Text root = rootText();
        const form::CaptionRuns runs = form::captionRuns(caption, root);
        const std::u16string spoken = spoken::chordName(caption);
        jsSetCaption(caption.data(), lengthOf(caption), lengthOf(runs.root), spoken.data(),
                     lengthOf(spoken));
    }

    Text rootText() const override { return readText(TextControl::cboRoot); }
    Text chordText() const override { return readText(TextControl::cboChord); }
};

WebForm* theForm = nullptr;
web::PixelCanvas canvas;

}  // namespace
}  // namespace kavlo

using kavlo::theForm;

// What the page's script calls: the form's creation and Load, its event handlers, and the
// painting of a page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void kavlo_create() {
    static kavlo::WebForm form;
    theForm = &form;
}

EMSCRIPTEN_KEEPALIVE void kavlo_load() {
    theForm->load();
}

EMSCRIPTEN_KEEPALIVE void kavlo_cboRoot_click() {
    theForm->cboRootClick();
}

EMSCRIPTEN_KEEPALIVE void kavlo_cboChord_click() {
    theForm->cboChordClick();
}

EMSCRIPTEN_KEEPALIVE void kavlo_cmdShow_click() {
    theForm->cmdShowClick();
}

// Room for a text of this many code units, which the script then writes in.
EMSCRIPTEN_KEEPALIVE char16_t* kavlo_text_buffer(int length) {
    kavlo::handedOver.assign(static_cast<std::size_t>(length), u'\0');
    return kavlo::handedOver.data();
}

// Paints a page in a picture of width x height screen pixels at this many screen pixels to a
// CSS pixel, its lines in the page's text colour (0xRRGGBB); returns the picture's RGBA bytes.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kavlo_paint(int page, int width, int height, double ratio,
                                                     std::uint32_t lineRgb) {
    kavlo::canvas.reset(width, height, ratio, lineRgb);
    kavlo::form::paintPage(theForm->page(page), kavlo::canvas);
    return kavlo::canvas.pixels();
}

}  // extern "C"
