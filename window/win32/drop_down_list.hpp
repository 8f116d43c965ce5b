#pragma once

#include <windows.h>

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
// field and its items are named for screen readers, the items in words.
class DropDownList {
  public:
    // Made at its place as it is when opened; window() is null when Windows did not make it.
    DropDownList(HWND parent, RECT opened, FormList role);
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
    void select(int index);

    // A pick puts the item's text into the field before the refresh reads it: Windows tells
    // of the new selection before it updates the field, and an item picked again after typing
    // must replace the typed text.
    void takeClickedItem();

    Text text() const;

  private:
    HWND list_ = nullptr;
    ListName name_;
};

}  // namespace kavlo::win32
