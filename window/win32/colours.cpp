#include "window/win32/colours.hpp"

#include "window/form/form.hpp"

namespace kavlo::win32 {

COLORREF colorRef(Colour colour) {
    // A fixed colour is laid out as a COLORREF is, 0x00BBGGRR.
    return isSystemColour(colour) ? GetSysColor(systemColourIndex(colour))
                                  : static_cast<COLORREF>(colour.value);
}

HBRUSH backgroundBrush() {
    return GetSysColorBrush(systemColourIndex(form::background));
}

}  // namespace kavlo::win32
