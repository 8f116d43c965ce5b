// The form frmKavloG in a web page. The page's script builds the controls; this side holds the
// shared form with the keys and dots of its two pages, passes it the page's Load and Clicks,
// and paints the pages in the screen's own pixels. The texts stay in the page's controls: the
// lists' fields, the hidden root register and the caption. A Click brings the two lists' texts as
// they are then, which is all that the refresh reads of the page.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "window/form/caption.hpp"
#include "window/form/chord_form.hpp"
#include "window/form/form.hpp"
#include "window/form/layout.hpp"
#include "window/form/page_painting.hpp"
#include "window/form/pages.hpp"
#include "window/form/spoken.hpp"
#include "window/web/page_side.hpp"
#include "window/web/pixel_canvas.hpp"

namespace kavlo {
namespace {

using namespace web;
using form::Control;

// A list's control on the page.
constexpr Control controlOf(FormList list) {
    return list == FormList::root ? Control::cboRoot : Control::cboChord;
}

// A list of the page's. Its text is the one that the last Click brought.
class PageList final : public form::ListControl {
  public:
    explicit PageList(FormList list) : list_(list) {}

    void appendItems(std::span<const std::u16string_view> items) override {
        for (const std::u16string_view item : items) {
            const std::u16string said = spoken::listItem(list_, item);
            jsAppendItem(placeOf(controlOf(list_)), item.data(), lengthOf(item), said.data(),
                         lengthOf(said));
        }
    }

    void click(int index) override { jsClickItem(placeOf(controlOf(list_)), index); }

    Text text() const override { return text_; }
    void takeText(const char16_t* text, int length) {
        text_.assign(text, static_cast<std::size_t>(length));
    }

  private:
    FormList list_;
    Text text_;
};

class WebForm final : private form::FormView {
  public:
    // Puts the page's controls at their places, gives them their design texts and names, and
    // the tab control its pages.
    WebForm() {
        place(Control::frmKavloG, layout::clientArea);
        place(Control::SSTab1, layout::tabControl);
        place(Control::txtRoot, layout::txtRoot);
        place(Control::cmdShow, layout::cmdShow);
        place(Control::cboChord, layout::cboChord);
        place(Control::cboRoot, layout::cboRoot);
        place(Control::Line2, layout::toPixels(layout::line2));
        place(Control::lblChord, layout::lblChord);
        jsCaptionSize(form::captionFontPoints);
        const layout::PixelRect tabs = layout::toPixels(layout::tabControl);
        jsSizePages(tabs.right - tabs.left, tabs.bottom - tabs.top,
                    layout::toPixels(layout::tabStripHeight));
        write(Control::frmKavloG, form::windowCaption);
        write(Control::pianoTab, form::pianoCaption);
        write(Control::guitarTab, form::guitarCaption);
        write(Control::cmdShow, form::showCaption);
        write(controlOf(FormList::chord), form::listText);
        write(controlOf(FormList::root), form::listText);
        write(Control::lblChord, form::labelText);
        describe(controlOf(FormList::root), form::rootListName);
        describe(controlOf(FormList::chord), form::chordListName);
        describe(Control::pianoTab, form::pianoDescription);
        describe(Control::guitarTab, form::guitarDescription);
        introduce(form_.piano, form::pianoPage);
        introduce(form_.guitar, form::guitarPage);
        jsShowPage(form::firstPage);
    }

    form::ChordForm& form() { return form_; }

    // The two lists' texts as a Click finds them, root then chord, in one piece of memory from
    // malloc, which this frees.
    void takeListTexts(char16_t* texts, int rootLength, int chordLength) {
        root_.takeText(texts, rootLength);
        chord_.takeText(texts + rootLength, chordLength);
        std::free(texts);
    }

  private:
    // Tells the script each shape of a page, bottom first, with its place in CSS pixels.
    static void introduce(const form::Page& page, int pageIndex) {
        for (const form::PageShape& shape : page.shapes()) {
            const layout::PixelRect place = layout::toPixels(shape.box);
            jsAddShape(pageIndex, shape.index, shape.readingPlace(), place.left, place.top,
                       place.right - place.left, place.bottom - place.top);
            tell(shape, pageIndex);
        }
    }

    // A screen reader reading a page through (browse mode, say-all) speaks a picture's name
    // and no description, so the name carries the state: "E, octave 1, chord tone".
    static std::u16string heardName(const form::PageShape& shape) {
        std::u16string name = shape.name();
        const std::u16string state = shape.state();
        if (!state.empty()) {
            name += u", ";
            name += state;
        }
        return name;
    }

    static void tell(const form::PageShape& shape, int pageIndex) {
        const std::u16string name = heardName(shape);
        jsShowShape(pageIndex, shape.index, shape.drawn, name.data(), lengthOf(name));
    }

    // Repaints a page only when a shape's look changed, and tells screen readers of each.
    void publishPage(int pageIndex) override {
        bool changed = false;
        form_.page(pageIndex).publish([&](const form::PageShape& shape, bool) {
            tell(shape, pageIndex);
            changed = true;
        });
        if (changed) {
            jsRepaint(pageIndex);
        }
    }

    form::ListControl& list(FormList which) override {
        return which == FormList::root ? root_ : chord_;
    }

    // In CSS pixels, which are 96-dpi pixels: 15 twips to one.
    static void place(Control control, const layout::PixelRect& r) {
        jsPlace(placeOf(control), r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    static void place(Control control, const layout::Box& box) {
        place(control, layout::toPixels(box));
    }

    static void write(Control control, std::u16string_view text) {
        jsSetText(placeOf(control), text.data(), lengthOf(text));
    }
    static void describe(Control control, std::u16string_view text) {
        jsDescribe(placeOf(control), text.data(), lengthOf(text));
    }

    // The hidden register is the form's alone: what it reads back is what it last wrote.
    Text rootRegister() const override { return rootRegister_; }
    void setRootRegister(const Text& text) override {
        rootRegister_ = text;
        write(Control::txtRoot, text);
    }

    void showCaption(const Text& caption, const Text& root, const std::u16string& said) override {
        const form::CaptionRuns runs = form::captionRuns(caption, root);
        jsSetCaption(caption.data(), lengthOf(caption), lengthOf(runs.root), said.data(),
                     lengthOf(said));
    }

    PageList root_{FormList::root};
    PageList chord_{FormList::chord};
    Text rootRegister_;
    form::ChordForm form_{*this};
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
    theForm->form().load();
}

// Each Click with the two lists' texts as they are now (see WebForm::takeListTexts).
EMSCRIPTEN_KEEPALIVE void kavlo_cboRoot_click(char16_t* texts, int rootLength, int chordLength) {
    theForm->takeListTexts(texts, rootLength, chordLength);
    theForm->form().cboRootClick();
}

EMSCRIPTEN_KEEPALIVE void kavlo_cboChord_click(char16_t* texts, int rootLength, int chordLength) {
    theForm->takeListTexts(texts, rootLength, chordLength);
    theForm->form().cboChordClick();
}

EMSCRIPTEN_KEEPALIVE void kavlo_cmdShow_click(char16_t* texts, int rootLength, int chordLength) {
    theForm->takeListTexts(texts, rootLength, chordLength);
    theForm->form().cmdShowClick();
}

// Paints a page in a picture of width x height screen pixels at this many screen pixels to a
// CSS pixel, its lines in the page's text colour (0xRRGGBB); returns the picture's RGBA bytes.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kavlo_paint(int page, int width, int height, double ratio,
                                                     std::uint32_t lineRgb) {
    kavlo::canvas.reset(width, height, ratio, lineRgb);
    kavlo::form::paintPage(theForm->form().page(page), kavlo::canvas);
    return kavlo::canvas.pixels();
}

}  // extern "C"
