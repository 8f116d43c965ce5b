#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/controls.hpp"
#include "window/form/pages.hpp"
#include "window/form/start_up.hpp"

// The form frmKavloG's behaviour, the same in every front end: its Load, the Click handlers of
// its lists and of the hidden button, and what each refresh shows. A front end shows and tells
// what the form gives it; it decides nothing of this.
namespace kavlo::form {

// A list of the form, cboRoot or cboChord, as each front end makes it: an editable list whose
// pick, the user's or the program's, puts the item's text into its field and raises its Click.
class ListControl {
  public:
    virtual ~ListControl() = default;

    // Adds items at the end, leaving the text in the field as it is.
    virtual void appendItems(std::span<const std::u16string_view> items) = 0;

    // Picks an item as the program; it raises the list's Click just as a user's pick does.
    virtual void click(int index) = 0;

    // The text in the field, as the refresh reads it.
    virtual Text text() const = 0;
};

// What the form asks of the front end that shows it.
class FormView {
  public:
    virtual ~FormView() = default;

    virtual ListControl& list(FormList list) = 0;

    // The hidden field txtRoot, the root register.
    virtual Text rootRegister() const = 0;
    virtual void setRootRegister(const Text& text) = 0;

    // The caption lblChord, which begins with the root text, and the chord it names in words,
    // as screen readers hear it: "C sharp minor seven".
    virtual void showCaption(const Text& caption, const Text& root, const std::u16string& said) = 0;

    // A page as the refresh left it: the front end repaints and tells screen readers of what
    // changed since the page last showed itself (Page::publish).
    virtual void publishPage(int page) = 0;
};

class ChordForm final : public PageControls, private LoadingForm {
  public:
    explicit ChordForm(FormView& view) : view_(view) {}
    ChordForm(const ChordForm&) = delete;
    ChordForm& operator=(const ChordForm&) = delete;

    // Load: fills both lists and picks C major (formLoad).
    void load() { formLoad(*this); }

    // Both lists' Click run the refresh, which is the Click of the hidden button cmdShow.
    void cboRootClick() { cmdShowClick(); }
    void cboChordClick() { cmdShowClick(); }
    void cmdShowClick();

    Page& page(int index);
    const Page& page(int index) const;

  private:
    void appendItems(FormList list, std::span<const std::u16string_view> items) override {
        view_.list(list).appendItems(items);
    }
    void clickItem(FormList list, int index) override { view_.list(list).click(index); }

    Text rootRegister() const override { return view_.rootRegister(); }
    void setRootRegister(const Text& text) override { view_.setRootRegister(text); }
    void setCaption(const Text& caption) override;
    Text rootText() const override { return view_.list(FormList::root).text(); }
    Text chordText() const override { return view_.list(FormList::chord).text(); }

    FormView& view_;
};

// How many items an open list shows at once: every item of the longer list, so that no item
// of either is ever cut from view.
int openListRows();

}  // namespace kavlo::form
