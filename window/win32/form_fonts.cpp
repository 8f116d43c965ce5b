/*
 * Creates both fonts for one density, measures the list font once, and deletes the fonts with the
 * object.
 */
#include "window/win32/form_fonts.hpp"

#include "window/form/form.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {

FormFonts::FormFonts(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                               static_cast<UINT>(dpi));
    list_ = CreateFontIndirectW(&metrics.lfMessageFont);
    // A negative height asks for character height without internal leading: 9 points at 96 dpi
    // would give -12.
    caption_ = CreateFontW(-MulDiv(form::captionFontPoints, dpi, 72), 0, 0, 0, FW_BOLD, FALSE,
                           FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, wide(form::captionFontFamily).c_str());
    HDC screen = GetDC(nullptr);
    // GetTextMetricsW measures whichever font is selected; the old one goes back before the DC is
    // released.
    const HGDIOBJ old = SelectObject(screen, list_);
    TEXTMETRICW listMetrics{};
    GetTextMetricsW(screen, &listMetrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    listLineHeight_ = static_cast<int>(listMetrics.tmHeight);
}

FormFonts::~FormFonts() {
    DeleteObject(list_);
    DeleteObject(caption_);
}

}  // namespace kavlo::win32
