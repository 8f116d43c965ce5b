#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <string_view>

#include "engine/controls.hpp"
#include "window/form/start_up.hpp"

namespace kavlo::win32 {

// What screen readers call a list, and whether Windows has been told, for the list and for
// its field.
struct ListName {
    std::u16string_view text;
    bool given = false;
    bool fieldGiven = false;
};

// cboRoot or cboChord: Windows' editable combo box, in which the user picks an item or types
// any text. Its field holds the keyboard and takes the wheel as the list does; the list, its
// field and its items are named for screen readers, the items in words. A pick, the user's or
// the program's, puts the item's text into the field and raises the list's Click.
class DropDownList {
  public:
    // Made at its place as it is when opened; window() is null when Windows did not make it.
    // onClick is the list's Click handler.
    DropDownList(HWND parent, RECT opened, FormList role, std::function<void()> onClick);
    DropDownList(const DropDownList&) = delete;
    DropDownList& operator=(const DropDownList&) = delete;

    HWND window() const { return list_; }

    // How high a list is opened: its field and every chord type below it.
    static int openedHeight(int fieldHeight, int itemHeight);

    // The font of its field and items, with slim margins that leave room for every item's text.
    void setFont(HFONT font);

    // Closed as high as its place; opened, it shows every item.
    void fit(const RECT& closed);

    // Adds items at the end, leaving the field's text as it is.
    void appendItems(std::span<const std::u16string_view> items);

    // Picks an item as the program: Windows raises nothing for a selection the program makes,
    // so the list raises Click itself, exactly as for the user's pick.
    void click(int index);

    // The notification that the form's window was sent: the user's pick in this list raises
    // Click. Whether it was this list's.
    bool notified(HWND from, WORD code);

    Text text() const;

  private:
    // A pick puts the item's text into the field before the refresh reads it: Windows tells
    // of the new selection before it updates the field, and an item picked again after typing
    // must replace the typed text.
    void takeClickedItem();

    HWND list_ = nullptr;
    ListName name_;
    std::function<void()> onClick_;
};

}  // namespace kavlo::win32
