#include "window/win32/main_window.hpp"

#include <commctrl.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/refresh.hpp"
#include "window/form/caption.hpp"
#include "window/form/form.hpp"
#include "window/form/layout.hpp"
#include "window/form/spoken.hpp"
#include "window/win32/page_accessible.hpp"
#include "window/win32/spoken_accessible.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

constexpr wchar_t formClass[] = L"frmKavloG";
constexpr DWORD formStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

HINSTANCE instance() {
    return GetModuleHandleW(nullptr);
}

HWND createControl(const wchar_t* windowClass, std::u16string_view text, DWORD style, HWND parent,
                   RECT place) {
    return CreateWindowExW(0, windowClass, wide(text).c_str(), WS_CHILD | style, place.left,
                           place.top, place.right - place.left, place.bottom - place.top, parent,
                           nullptr, instance(), nullptr);
}

// Puts a window at the top of its siblings, so that those raised after it lie above it.
void raise(HWND window) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The wheel over a list's field turns its selection, as over the list itself; Wine's field
// would otherwise keep it.
LRESULT CALLBACK fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR reference) {
    if (message == WM_MOUSEWHEEL) {
        return SendMessageW(GetParent(field), message, wParam, lParam);
    }
    // The field holds the keyboard, and with it a screen reader: it carries the list's name too.
    auto& name = *reinterpret_cast<ListName*>(reference);
    if (message == WM_GETOBJECT && !name.fieldGiven) {
        name.fieldGiven = true;
        nameForScreenReaders(field, name.text);
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

// A list is named for screen readers the first time one asks for it: the accessibility
// libraries are loaded only then.
LRESULT CALLBACK listProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR reference) {
    auto& name = *reinterpret_cast<ListName*>(reference);
    if (message == WM_GETOBJECT && !name.given) {
        name.given = true;
        nameForScreenReaders(list, name.text);
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

// A list's items are heard in words: "major" for the empty suffix, "major seven" for "M7".
LRESULT CALLBACK itemsProcedure(HWND items, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR reference) {
    if (message == WM_GETOBJECT) {
        const auto list = static_cast<FormList>(reference);
        const SpokenName spoken = [items, list](long child) -> std::optional<std::u16string> {
            const LRESULT length = SendMessageW(items, LB_GETTEXTLEN, child - 1, 0);
            if (child < 1 || length == LB_ERR) {
                return std::nullopt;
            }
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                SendMessageW(items, LB_GETTEXT, child - 1, reinterpret_cast<LPARAM>(text.data()))));
            return spoken::listItem(list, textOf(text));
        };
        if (const LRESULT answer = spokenAccessibleClient(items, wParam, lParam, spoken)) {
            return answer;
        }
    }
    return DefSubclassProc(items, message, wParam, lParam);
}

// The chord name is heard in words: "C sharp minor seven".
LRESULT CALLBACK captionProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR reference) {
    if (message == WM_GETOBJECT) {
        const Text* root = reinterpret_cast<const Text*>(reference);
        const SpokenName spoken = [label, root](long child) -> std::optional<std::u16string> {
            if (child != CHILDID_SELF) {
                return std::nullopt;
            }
            return spoken::chordName(textOf(windowText(label)), *root);
        };
        if (const LRESULT answer = spokenAccessibleClient(label, wParam, lParam, spoken)) {
            return answer;
        }
    }
    return DefSubclassProc(label, message, wParam, lParam);
}

HWND createList(HWND parent, RECT place, ListName& name, FormList role) {
    const DWORD style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    HWND list = createControl(WC_COMBOBOXW, u"", style, parent, place);
    // A combo box takes no text when it is made: its field is given the design's text after.
    SetWindowTextW(list, wide(form::listText).c_str());
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(list, &parts) && parts.hwndItem != nullptr) {
        SetWindowSubclass(parts.hwndItem, fieldProcedure, 0, reinterpret_cast<DWORD_PTR>(&name));
    }
    if (parts.hwndList != nullptr) {
        SetWindowSubclass(parts.hwndList, itemsProcedure, 0, static_cast<DWORD_PTR>(role));
    }
    SetWindowSubclass(list, listProcedure, 0, reinterpret_cast<DWORD_PTR>(&name));
    return list;
}

void setFont(HWND window, HFONT font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// Whether a run of text reads right to left: its first letter that has a direction of its own
// is of a right-to-left script.
bool readsRightToLeft(std::wstring_view run) {
    for (const wchar_t c : run) {
        WORD type = 0;
        GetStringTypeW(CT_CTYPE2, &c, 1, &type);
        if (type == C2_LEFTTORIGHT || type == C2_RIGHTTOLEFT) {
            return type == C2_RIGHTTOLEFT;
        }
    }
    return false;
}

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
    windowClass.lpszClassName = formClass;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        notCreated("its window class");
    }

    // Made at its size for the screen's density, and its controls at their places; a window
    // that opens on a monitor of another density is laid out again for that one.
    dpi_ = static_cast<int>(GetDpiForSystem());
    const SIZE size = frameSize();
    frmKavloG =
        CreateWindowExW(0, formClass, wide(form::windowCaption).c_str(), formStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance(), this);
    if (frmKavloG == nullptr) {
        notCreated("its window");
    }
    // The fonts first: the lists are made as long as their items need when opened.
    makeFonts();
    createControls();
    const int windowDpi = static_cast<int>(GetDpiForWindow(frmKavloG));
    const bool moved = windowDpi != dpi_;
    dpi_ = windowDpi;
    if (moved) {
        makeFonts();
    }
    layout(moved);
}

MainWindow::~MainWindow() {
    if (IsWindow(frmKavloG)) {
        DestroyWindow(frmKavloG);
    }
    DeleteObject(listFont_);
    DeleteObject(captionFont_);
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

void MainWindow::createControls() {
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
    pages[form::pianoPage] = std::make_unique<PageWindow>(SSTab1, piano);
    pages[form::guitarPage] = std::make_unique<PageWindow>(SSTab1, guitar);
    SendMessageW(SSTab1, TCM_SETCURSEL, form::firstPage, 0);
    showPage(form::firstPage);

    txtRoot = createControl(WC_EDITW, u"", ES_AUTOHSCROLL, frmKavloG, boxOf(layout::txtRoot));
    cmdShow = createControl(WC_BUTTONW, form::showCaption, BS_PUSHBUTTON, frmKavloG,
                            boxOf(layout::cmdShow));
    cboChord =
        createList(frmKavloG, openedBoxOf(layout::cboChord), chordListName_, FormList::chord);
    cboRoot = createList(frmKavloG, openedBoxOf(layout::cboRoot), rootListName_, FormList::root);
    // Line2, along the top edge, is drawn by the form itself.
    // Drawn by the form: the caption as laid out, the root and then the suffix.
    lblChord = createControl(WC_STATICW, form::labelText, WS_VISIBLE | SS_OWNERDRAW, frmKavloG,
                             boxOf(layout::lblChord));
    if (lblChord != nullptr) {
        SetWindowSubclass(lblChord, captionProcedure, 0,
                          reinterpret_cast<DWORD_PTR>(&captionRoot_));
    }

    for (HWND control : {SSTab1, pages[0]->window(), pages[1]->window(), txtRoot, cmdShow, cboChord,
                         cboRoot, lblChord}) {
        if (control == nullptr) {
            notCreated("one of its controls");
        }
    }

    // Tab order, which follows the stacking: the root list, the chord list, then the tabs. The
    // label lies above the tab control, where its last row meets the tab strip.
    for (HWND control : {SSTab1, lblChord, cboChord, cboRoot}) {
        raise(control);
    }
}

RECT MainWindow::boxOf(const layout::Box& box) const {
    return toRect(layout::toPixels(box, dpi_));
}

// A list's box when it is open, showing every item below its field.
RECT MainWindow::openedBoxOf(const layout::Box& box) const {
    RECT opened = boxOf(box);
    opened.bottom = opened.top + openedHeight(box);
    return opened;
}

int MainWindow::openedHeight(const layout::Box& box) const {
    return px(box.height) + 18 * listItemHeight_ + 4;
}

SIZE MainWindow::frameSize() const {
    RECT frame{0, 0, px(layout::clientArea.width), px(layout::clientArea.height)};
    AdjustWindowRectExForDpi(&frame, formStyle, FALSE, 0, static_cast<UINT>(dpi_));
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

int MainWindow::px(int twips) const {
    return layout::toPixels(twips, dpi_);
}

void MainWindow::place(HWND window, int left, int top, int width, int height) {
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::layout(bool moveControls) {
    sizeFrame();
    applyFonts();
    placeControls(moveControls);
    // The form, its controls and both pages, drawn anew at the new places.
    RedrawWindow(frmKavloG, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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

void MainWindow::makeFonts() {
    DeleteObject(listFont_);
    DeleteObject(captionFont_);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                               static_cast<UINT>(dpi_));
    listFont_ = CreateFontIndirectW(&metrics.lfMessageFont);
    captionFont_ =
        CreateFontW(-MulDiv(form::captionFontPoints, dpi_, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE,
                    FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, wide(form::captionFontFamily).c_str());
    // A list item is as high as a line of the list's font.
    HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, listFont_);
    TEXTMETRICW metricsOfList{};
    GetTextMetricsW(screen, &metricsOfList);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    listItemHeight_ = static_cast<int>(metricsOfList.tmHeight);
}

void MainWindow::applyFonts() {
    // The hidden field and button are never seen: they keep the system's font.
    for (HWND control : {SSTab1, cboChord, cboRoot}) {
        setFont(control, listFont_);
    }
    // The lists are narrow: slim margins in their fields leave room for every item's text in
    // full. A new font brings the font's own margins, so these come after it.
    for (HWND list : {cboChord, cboRoot}) {
        if (HWND field = FindWindowExW(list, nullptr, WC_EDITW, nullptr)) {
            SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(1, 1));
        }
    }
    setFont(lblChord, captionFont_);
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
        place(page->window(), 0, strip, px(layout::tabControl.width),
              px(layout::tabControl.height) - strip);
    }
    line2_ = toRect(layout::toPixels(layout::line2, dpi_));
    placeBox(txtRoot, layout::txtRoot);
    placeBox(cmdShow, layout::cmdShow);
    placeBox(lblChord, layout::lblChord);
}

void MainWindow::sizeLists() {
    for (const auto& [list, box] :
         {std::pair{cboChord, layout::cboChord}, std::pair{cboRoot, layout::cboRoot}}) {
        // The closed list is as high as its place; opened, it shows every item.
        const int fieldHeight = px(box.height);
        SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight - 6);
        // Made at its opened size for its font; moved only when its items came out otherwise.
        listItemHeight_ = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, 0, 0));
        RECT opened{};
        SendMessageW(list, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&opened));
        if (opened.bottom - opened.top != openedHeight(box)) {
            place(list, px(box.left), px(box.top), px(box.width), openedHeight(box));
        }
        RECT closed;
        GetWindowRect(list, &closed);
        const int error = static_cast<int>(closed.bottom - closed.top) - fieldHeight;
        if (error != 0) {
            SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight - 6 - error);
        }
        SendMessageW(list, CB_SETMINVISIBLE, 18, 0);
    }
}

void MainWindow::show(int how) {
    // The form loads before it first appears.
    formLoad(*this);
    ShowWindow(frmKavloG, how);
    UpdateWindow(frmKavloG);
    SetFocus(cboRoot);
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
    if (form == nullptr || form->frmKavloG == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const auto from = reinterpret_cast<HWND>(lParam);
            if (HIWORD(wParam) == CBN_SELCHANGE && from == cboRoot) {
                cboRootClick();
            } else if (HIWORD(wParam) == CBN_SELCHANGE && from == cboChord) {
                cboChordClick();
            } else if (HIWORD(wParam) == BN_CLICKED && from == cmdShow) {
                cmdShowClick();
            }
            return 0;
        }
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            // Switching pages is the tab control's own business.
            if (notice->hwndFrom == SSTab1 && notice->code == TCN_SELCHANGE) {
                showPage(static_cast<int>(SendMessageW(SSTab1, TCM_GETCURSEL, 0, 0)));
            }
            return 0;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->hwndItem == lblChord) {
                drawCaption(item->hDC, item->rcItem);
                return TRUE;
            }
            break;
        }
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wParam);
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(frmKavloG, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            layout(true);
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(frmKavloG, &paint);
            HBRUSH line = CreateSolidBrush(colorRef(form::lineColour));
            FillRect(dc, &line2_, line);
            DeleteObject(line);
            EndPaint(frmKavloG, &paint);
            return 0;
        }
        // As the dialog manager does: the control that had the keyboard when the form lost it,
        // to another program or to a minimise, has it again when the form comes back. Wine
        // minimises a window without deactivating it, so the minimise is a loss of its own.
        // A window manager may give the form the focus while it is still minimised, where the
        // control cannot take it: the form gives it on again when it becomes active and is not
        // minimised, and once it is restored while it holds the focus itself.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                keepFocus();
            } else if (HIWORD(wParam) == 0) {
                giveFocusBack();
                return 0;
            }
            break;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) {
                keepFocus();
            } else if (wParam == SIZE_RESTORED && GetFocus() == frmKavloG) {
                giveFocusBack();
            }
            break;
        case WM_SETFOCUS:
            giveFocusBack();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(frmKavloG, message, wParam, lParam);
}

// Left-aligned, in the caption's font and colour on the form's background, "&" shown as typed:
// the root, then the suffix on its right, each run laid out on its own.
void MainWindow::drawCaption(HDC dc, const RECT& area) const {
    FillRect(dc, &area, backgroundBrush());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(form::captionText));
    const HGDIOBJ old = SelectObject(dc, captionFont_);
    const Text caption = textOf(windowText(lblChord));
    const form::CaptionRuns runs = form::captionRuns(caption, captionRoot_);
    const std::u16string_view parts[] = {runs.root, runs.suffix};
    int left = area.left;
    for (std::size_t i = 0; i < std::size(parts) && left < area.right; ++i) {
        if (parts[i].empty()) {
            continue;
        }
        const std::wstring text = wide(parts[i]);
        const UINT flags = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS |
                           (readsRightToLeft(text) ? DT_RTLREADING : 0);
        RECT place{left, area.top, area.right, area.bottom};
        // Only a run that another follows is measured, for where the next one starts.
        if (i + 1 < std::size(parts) && !parts[i + 1].empty()) {
            RECT measured{left, area.top, left, area.top};
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                      flags | DT_CALCRECT);
            place.right = std::max<LONG>(measured.right, left);
        }
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, flags);
        left = place.right;
    }
    SelectObject(dc, old);
}

void MainWindow::giveFocusBack() {
    if (focus_ != nullptr && IsWindow(focus_) && IsWindowVisible(focus_)) {
        SetFocus(focus_);
    } else {
        SetFocus(cboRoot);
    }
}

void MainWindow::keepFocus() {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(frmKavloG, focus)) {
        focus_ = focus;
    }
}

// A pick puts the item's text into the field before the refresh reads it: Windows tells of
// the new selection before it updates the field, and an item picked again after typing must
// replace the typed text.
void MainWindow::takeClickedItem(HWND list) {
    const auto index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) {
        return;
    }
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, index, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    SetWindowTextW(list, text.c_str());
}

void MainWindow::cboRootClick() {
    takeClickedItem(cboRoot);
    cmdShowClick();
}

void MainWindow::cboChordClick() {
    takeClickedItem(cboChord);
    cmdShowClick();
}

void MainWindow::cmdShowClick() {
    refresh(*this);
    for (const auto& page : pages) {
        page->publish();
    }
}

HWND MainWindow::listOf(FormList list) const {
    return list == FormList::root ? cboRoot : cboChord;
}

void MainWindow::appendItems(FormList list, std::span<const std::u16string_view> items) {
    HWND combo = listOf(list);
    // Adding items leaves the field's text as it is.
    for (const std::u16string_view item : items) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
    }
}

// A selection made by the program raises nothing on Windows, so the form calls the list's
// Click handler itself, as the user's pick would.
void MainWindow::clickItem(FormList list, int index) {
    SendMessageW(listOf(list), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    list == FormList::root ? cboRootClick() : cboChordClick();
}

Text MainWindow::rootRegister() const {
    return textOf(windowText(txtRoot));
}

void MainWindow::setRootRegister(const Text& text) {
    SetWindowTextW(txtRoot, wide(text).c_str());
}

void MainWindow::setCaption(const Text& caption) {
    captionRoot_ = rootText();
    SetWindowTextW(lblChord, wide(caption).c_str());
    InvalidateRect(lblChord, nullptr, FALSE);
}

Text MainWindow::rootText() const {
    return textOf(windowText(cboRoot));
}

Text MainWindow::chordText() const {
    return textOf(windowText(cboChord));
}

}  // namespace kavlo::win32
