#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/controls.hpp"
#include "window/form/chord_form.hpp"
#include "window/win32/form_child.hpp"

namespace kavlo::win32 {

// cboRoot or cboChord: Windows' editable combo box, in which the user picks an item or types
// any text. Its field holds the keyboard and takes the wheel as the list does; the list, its
// field and its items are named for screen readers, the items in words, and a pick is read as
// the chord in words. A pick, the user's or the program's, puts the item's text into the field
// and raises the list's Click.
class DropDownList final : public form::ListControl, public FormChild {
  public:
    // Made at its place as it is when opened; window() is null when Windows did not make it.
    // onClick is the list's Click handler; chordSaid gives the chord that the lists make, in
    // words.
    DropDownList(HWND parent, RECT opened, FormList role, std::function<void()> onClick,
                 std::function<std::u16string()> chordSaid);

    HWND window() const override { return list_; }

    // How high a list is opened: its field and the rows of an open list below it.
    static int openedHeight(int fieldHeight, int itemHeight);

    // The font of its field and items, with slim margins that leave room for every item's text.
    void setFont(HFONT font);

    // Closed as high as its place; opened, it shows every item.
    void fit(const RECT& closed);

    // Adds items at the end, leaving the field's text as it is.
    void appendItems(std::span<const std::u16string_view> items) override;

    // Picks an item as the program: Windows raises nothing for a selection the program makes,
    // so the list raises Click itself, exactly as for the user's pick.
    void click(int index) override;

    // What the list told the form: the user's pick raises Click; typing leaves the pick. An
    // open list's selection is the user's pick only once the list closes accepting it (Enter,
    // Alt+Up, Alt+Down, F4 or a click on an item); closed otherwise (Escape, Tab away, a
    // click elsewhere), it goes back to the pick it opened on, as Windows documents it.
    void command(WORD code) override;

    Text text() const override;

  private:
    // A pick puts the item's text into the field before the refresh reads it: Windows tells
    // of the new selection before it updates the field, and an item picked again after typing
    // must replace the typed text.
    void takeClickedItem();
    // The list's selection, index, as the pick: its text into the field, and Click raised.
    void takePick(LRESULT index);
    // Takes the list's selection as the user's pick, when it is one that the field does not
    // already hold.
    void pickSelection();
    // Puts back the pick and the text that the list opened on.
    void restoreOpening();

    LRESULT answerScreenReader(HWND window, WPARAM wParam, LPARAM lParam, bool& named);
    static LRESULT fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                  DWORD_PTR reference, WNDPROC original);
    static LRESULT listProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 DWORD_PTR reference, WNDPROC original);

    HWND list_ = nullptr;
    std::u16string_view name_;  // what screen readers call the list
    std::function<void()> onClick_;
    std::function<std::u16string()> chordSaid_;
    bool picked_ = false;       // the field holds a pick, not the user's typing
    LRESULT current_ = CB_ERR;  // the item picked last
    // What the open list opened on, and whether it closes accepting its selection.
    std::wstring textAtOpening_;
    bool pickedAtOpening_ = false;
    bool accepted_ = false;
    bool closingByKey_ = false;  // a key that opens the list is closing it
    // Whether Windows has been told the list's name, for the list and for its field.
    bool named_ = false;
    bool fieldNamed_ = false;
};

}  // namespace kavlo::win32
