#pragma once

#include <QRect>

#include "window/form/layout.hpp"

namespace kavlo {

// Qt's logical pixels are 96-dpi pixels; its device pixel ratio takes care of denser screens.
constexpr int pixels(int twips) {
    return layout::toPixels(twips);
}

constexpr QRect toQRect(const layout::PixelRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

constexpr QRect pixelRect(const layout::Box& box) {
    return toQRect(layout::toPixels(box));
}

}  // namespace kavlo
