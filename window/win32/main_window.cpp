#include "window/win32/main_window.hpp"

#include <commctrl.h>

#include <initializer_list>
#include <string>

#include "window/form/form.hpp"
#include "window/win32/child_window.hpp"
#include "window/win32/colours.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

// The form's window class goes by the form's name.
const std::wstring formClass(form::formName.begin(), form::formName.end());
constexpr DWORD formStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

}  // namespace

MainWindow::MainWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance();
    windowClass.hIcon = LoadIconW(instance(), L"IDI_ICON1");
    // The small icon Windows takes from the same resource, which holds the 16-pixel image.
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = backgroundBrush();
    windowClass.lpszClassName = formClass.c_str();
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        notCreated("its window class");
    }

    // Made at its size for the screen's density, and its controls at their places; a window
    // that opens on a monitor of another density is laid out again for that one.
    dpi_ = static_cast<int>(GetDpiForSystem());
    const SIZE size = frameSize();
    frmKavloG = CreateWindowExW(0, formClass.c_str(), wide(form::windowCaption).c_str(), formStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr,
                                instance(), this);
    if (frmKavloG == nullptr) {
        notCreated("its window");
    }
    // The fonts first: the lists are made as long as their items need when opened.
    fonts_ = std::make_unique<FormFonts>(dpi_);
    createControls();
    const int windowDpi = static_cast<int>(GetDpiForWindow(frmKavloG));
    const bool moved = windowDpi != dpi_;
    dpi_ = windowDpi;
    if (moved) {
        fonts_ = std::make_unique<FormFonts>(dpi_);
    }
    layout(moved);
}

MainWindow::~MainWindow() {
    if (IsWindow(frmKavloG)) {
        DestroyWindow(frmKavloG);
    }
}

void MainWindow::notCreated(const char* what) {
    const DWORD error = GetLastError();
    if (frmKavloG != nullptr) {
        DestroyWindow(frmKavloG);
        frmKavloG = nullptr;
    }
    throw NotCreated("Kavlo cannot start: Windows did not create " + std::string(what) +
                     " (error " + std::to_string(error) + ").");
}

// Each control is made once, at its place and in its stacking: a child window is made below
// its siblings, so the topmost comes first; the label lies above the tab control, where its
// last row meets the tab strip. The keyboard follows the stacking, which the form's tab order
// then sets (orderForTheKeyboard).
void MainWindow::createControls() {
    // A list's pick is read as the chord that the caption names.
    auto chordSaid = [this] { return lblChord->said(); };
    cboRoot = std::make_unique<DropDownList>(
        frmKavloG, openedBoxOf(layout::cboRoot), FormList::root, [this] { form_.cboRootClick(); },
        chordSaid);
    cboChord = std::make_unique<DropDownList>(
        frmKavloG, openedBoxOf(layout::cboChord), FormList::chord,
        [this] { form_.cboChordClick(); }, chordSaid);
    // Line2, along the top edge, is drawn by the form itself.
    lblChord = std::make_unique<ChordCaption>(frmKavloG, boxOf(layout::lblChord));
    SSTab1 =
        createControl(WC_TABCONTROLW, u"",
                      WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | TCS_FIXEDWIDTH,
                      frmKavloG, boxOf(layout::tabControl));
    for (const std::u16string_view caption : {form::pianoCaption, form::guitarCaption}) {
        std::wstring text = wide(caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        const auto index = static_cast<WPARAM>(SendMessageW(SSTab1, TCM_GETITEMCOUNT, 0, 0));
        SendMessageW(SSTab1, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
    }
    pages[form::pianoPage] = std::make_unique<PageWindow>(SSTab1, form_.piano, pageBox(), dpi_);
    pages[form::guitarPage] = std::make_unique<PageWindow>(SSTab1, form_.guitar, pageBox(), dpi_);
    SendMessageW(SSTab1, TCM_SETCURSEL, form::firstPage, 0);
    showPage(form::firstPage);

    txtRoot = createControl(WC_EDITW, u"", ES_AUTOHSCROLL, frmKavloG, boxOf(layout::txtRoot));
    cmdShow = createControl(WC_BUTTONW, form::showCaption, BS_PUSHBUTTON, frmKavloG,
                            boxOf(layout::cmdShow));

    for (HWND control : {SSTab1, pages[0]->window(), pages[1]->window(), txtRoot, cmdShow,
                         cboChord->window(), cboRoot->window(), lblChord->window()}) {
        if (control == nullptr) {
            notCreated("one of its controls");
        }
    }

    // Switching pages is the tab control's own business.
    tabControl_ =
        std::make_unique<PlainChild>(SSTab1, PlainChild::OnCommand{}, [this](const NMHDR& notice) {
            if (notice.code == TCN_SELCHANGE) {
                showPage(static_cast<int>(SendMessageW(SSTab1, TCM_GETCURSEL, 0, 0)));
            }
        });
    showButton_ = std::make_unique<PlainChild>(cmdShow, [this](WORD code) {
        if (code == BN_CLICKED) {
            form_.cmdShowClick();
        }
    });
    const auto at = [](form::Control control) { return static_cast<std::size_t>(control); };
    children_[at(form::Control::cboRoot)] = cboRoot.get();
    children_[at(form::Control::cboChord)] = cboChord.get();
    children_[at(form::Control::SSTab1)] = tabControl_.get();
    children_[at(form::Control::cmdShow)] = showButton_.get();
    orderForTheKeyboard();
}

HWND MainWindow::windowOf(form::Control control) const {
    const FormChild* child = children_.at(static_cast<std::size_t>(control));
    return child != nullptr ? child->window() : nullptr;
}

FormChild* MainWindow::childOf(HWND window) const {
    for (FormChild* child : children_) {
        if (child != nullptr && child->window() == window) {
            return child;
        }
    }
    return nullptr;
}

// Tab moves through the controls in their stacking, top first: each control of the form's tab
// order is put just above the next, from the last one up, so that every other control keeps
// its place above or below the ones it overlaps.
void MainWindow::orderForTheKeyboard() {
    for (auto next = form::tabOrder.rbegin(); next + 1 != form::tabOrder.rend(); ++next) {
        HWND below = windowOf(*next);
        HWND control = windowOf(*(next + 1));
        HWND above = GetWindow(below, GW_HWNDPREV);
        if (above != control) {
            SetWindowPos(control, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

RECT MainWindow::boxOf(const layout::Box& box) const {
    return toRect(layout::toPixels(box, dpi_));
}

// A list's box when it is open, showing every item below its field.
RECT MainWindow::openedBoxOf(const layout::Box& box) const {
    RECT opened = boxOf(box);
    opened.bottom =
        opened.top + DropDownList::openedHeight(px(box.height), fonts_->listLineHeight());
    return opened;
}

// A page's box on the tab control: all of it below the strip.
RECT MainWindow::pageBox() const {
    const int strip = px(layout::tabStripHeight);
    return RECT{0, strip, px(layout::tabControl.width), px(layout::tabControl.height)};
}

SIZE MainWindow::frameSize() const {
    RECT frame{0, 0, px(layout::clientArea.width), px(layout::clientArea.height)};
    AdjustWindowRectExForDpi(&frame, formStyle, FALSE, 0, static_cast<UINT>(dpi_));
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

int MainWindow::px(int twips) const {
    return layout::toPixels(twips, dpi_);
}

void MainWindow::layout(bool moveControls) {
    sizeFrame();
    applyFonts();
    placeControls(moveControls);
    // The form, its controls and both pages, drawn anew at the new places; before the form
    // first shows, its first paint draws them.
    if (IsWindowVisible(frmKavloG)) {
        RedrawWindow(frmKavloG, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    sizeLists();
}

void MainWindow::sizeFrame() {
    RECT client;
    GetClientRect(frmKavloG, &client);
    if (client.right != px(layout::clientArea.width) ||
        client.bottom != px(layout::clientArea.height)) {
        const SIZE size = frameSize();
        SetWindowPos(frmKavloG, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::applyFonts() {
    // The hidden field and button are never seen: they keep the system's font.
    setFont(SSTab1, fonts_->list());
    cboChord->setFont(fonts_->list());
    cboRoot->setFont(fonts_->list());
    lblChord->setFont(fonts_->caption());
}

void MainWindow::placeControls(bool moveControls) {
    auto placeBox = [&](HWND window, const layout::Box& box) {
        if (moveControls) {
            place(window, px(box.left), px(box.top), px(box.width), px(box.height));
        }
    };
    // The tab control and its pages: what they hold is placed relative to the control's
    // top-left corner, tab strip included.
    placeBox(SSTab1, layout::tabControl);
    const int strip = px(layout::tabStripHeight);
    // Tabs 900 twips wide, as high as the strip less the 90 twips of the control's own border.
    SendMessageW(SSTab1, TCM_SETITEMSIZE, 0, MAKELPARAM(px(900), strip - px(90)));
    for (const auto& page : pages) {
        page->setDpi(dpi_);
        if (moveControls) {
            const RECT box = pageBox();
            place(page->window(), box.left, box.top, box.right - box.left, box.bottom - box.top);
        }
    }
    line2_ = toRect(layout::toScreen(layout::line2, dpi_ / 96.0));
    placeBox(txtRoot, layout::txtRoot);
    placeBox(cmdShow, layout::cmdShow);
    placeBox(lblChord->window(), layout::lblChord);
}

// On a monitor of another density: at the place Windows suggests there, and at the form's size,
// fonts and places for that density.
void MainWindow::moveToDensity(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    SetWindowPos(frmKavloG, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    fonts_ = std::make_unique<FormFonts>(dpi_);
    layout(true);
}

void MainWindow::sizeLists() {
    cboChord->fit(boxOf(layout::cboChord));
    cboRoot->fit(boxOf(layout::cboRoot));
}

void MainWindow::show(int how) {
    // The form loads before it first appears.
    form_.load();
    ShowWindow(frmKavloG, how);
    UpdateWindow(frmKavloG);
    // The keyboard goes to the root list once the form is on screen: a field that takes the
    // focus selects its text and draws it again, work that need not hold up the first picture.
    focus_.follow();
    SetFocus(cboRoot->window());
}

bool MainWindow::handlesDialogMessage(MSG& message) const {
    return IsDialogMessageW(frmKavloG, &message) != FALSE;
}

void MainWindow::showPage(int page) {
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        ShowWindow(pages[static_cast<std::size_t>(i)]->window(), i == page ? SW_SHOWNA : SW_HIDE);
    }
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Until the last of its controls is made, the form is a plain window.
    if (form == nullptr || form->frmKavloG == nullptr || form->lblChord == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Each control's own commands and notifications go to the control that sent them.
        case WM_COMMAND:
            if (FormChild* child = childOf(reinterpret_cast<HWND>(lParam))) {
                child->command(HIWORD(wParam));
            }
            return 0;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            if (FormChild* child = childOf(notice->hwndFrom)) {
                child->notify(*notice);
            }
            return 0;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->hwndItem == lblChord->window()) {
                lblChord->draw(item->hDC, item->rcItem);
                return TRUE;
            }
            break;
        }
        case WM_DPICHANGED:
            moveToDensity(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(frmKavloG, &paint);
            HBRUSH line = CreateSolidBrush(colorRef(form::lineColour));
            FillRect(dc, &line2_, line);
            DeleteObject(line);
            EndPaint(frmKavloG, &paint);
            return 0;
        }
        case WM_ACTIVATE:
        case WM_SIZE:
        case WM_SETFOCUS:
            if (focus_.handle(frmKavloG, cboRoot->window(), message, wParam)) {
                return 0;
            }
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(frmKavloG, message, wParam, lParam);
}

form::ListControl& MainWindow::list(FormList which) {
    return which == FormList::root ? *cboRoot : *cboChord;
}

Text MainWindow::rootRegister() const {
    return textOf(windowText(txtRoot));
}

void MainWindow::setRootRegister(const Text& text) {
    SetWindowTextW(txtRoot, wide(text).c_str());
}

void MainWindow::showCaption(const Text& caption, const Text& root, const std::u16string& said) {
    lblChord->setCaption(caption, root, said);
}

void MainWindow::publishPage(int page) {
    pages.at(static_cast<std::size_t>(page))->publish();
}

}  // namespace kavlo::win32
