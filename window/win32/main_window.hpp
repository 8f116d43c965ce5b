#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "window/form/chord_form.hpp"
#include "window/form/form_controls.hpp"
#include "window/form/layout.hpp"
#include "window/win32/chord_caption.hpp"
#include "window/win32/drop_down_list.hpp"
#include "window/win32/form_child.hpp"
#include "window/win32/form_fonts.hpp"
#include "window/win32/kept_focus.hpp"
#include "window/win32/page_window.hpp"

namespace kavlo::win32 {

// The form could not be made: Windows refused its window class or one of its windows.
class NotCreated : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The form frmKavloG with Windows' own controls: two editable combo boxes, the chord name in a
// static label, and the keyboard and fretboard on the pages of a tab control. Its controls
// hold the whole display state; the chord engine reaches it through them. The keys and dots
// are those of the form's pages, which the page windows paint. The form's behaviour is the
// shared form's: this shows and tells what it gives, lays the controls out for the screen's
// density and keeps the keyboard where the user left it.
class MainWindow final : private form::FormView {
  public:
    // Throws NotCreated when Windows does not make the form or any of its controls.
    MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow() override;

    HWND window() const { return frmKavloG; }

    // Runs the form's Load, then shows it.
    void show(int how);

    // Lets the form handle the keys that move between its controls.
    bool handlesDialogMessage(MSG& message) const;

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    // Destroys what was made and throws NotCreated, naming what Windows did not make.
    [[noreturn]] void notCreated(const char* what);
    // Puts every control at its place for the current density, with its font; moveControls is
    // false when they were made at their places.
    void layout(bool moveControls);
    void moveToDensity(int dpi, const RECT& suggested);
    // The frame that holds a client area of the form's size.
    void sizeFrame();
    void applyFonts();
    void placeControls(bool moveControls);
    // The lists, closed as high as their places, open as long as all their items.
    void sizeLists();
    int px(int twips) const;
    SIZE frameSize() const;
    RECT boxOf(const layout::Box& box) const;
    RECT openedBoxOf(const layout::Box& box) const;
    RECT pageBox() const;
    void showPage(int page);
    HWND windowOf(form::Control control) const;
    FormChild* childOf(HWND window) const;
    void orderForTheKeyboard();

    // What the shared form asks of its view.
    form::ListControl& list(FormList which) override;
    Text rootRegister() const override;
    void setRootRegister(const Text& text) override;
    void showCaption(const Text& caption, const Text& root, const std::u16string& said) override;
    void publishPage(int page) override;

    form::ChordForm form_{*this};
    HWND frmKavloG = nullptr;
    HWND SSTab1 = nullptr;
    std::array<std::unique_ptr<PageWindow>, 2> pages;
    HWND txtRoot = nullptr;
    HWND cmdShow = nullptr;
    std::unique_ptr<DropDownList> cboChord;
    std::unique_ptr<DropDownList> cboRoot;
    RECT line2_{};  // Line2
    std::unique_ptr<ChordCaption> lblChord;
    std::unique_ptr<PlainChild> tabControl_;  // SSTab1, which tells of a page switch
    std::unique_ptr<PlainChild> showButton_;  // cmdShow, which tells of its press
    // The controls that tell the form what the user did, by their names in the form.
    std::array<FormChild*, form::controlCount> children_{};

    KeptFocus focus_;  // followed once show() has shown the form
    int dpi_ = 96;
    std::unique_ptr<FormFonts> fonts_;
};

}  // namespace kavlo::win32
