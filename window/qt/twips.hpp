#pragma once

#include <QRect>

#include "window/form/layout.hpp"

namespace kavlo {

// Qt's logical pixels are 96-dpi pixels; its device pixel ratio takes care of denser screens.
constexpr int pixels(int twips) {
    return layout::toPixels(twips);
}

constexpr QRect pixelRect(int left, int top, int width, int height) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

constexpr QRect pixelRect(const layout::Box& box) {
    return pixelRect(box.left, box.top, box.width, box.height);
}

}  // namespace kavlo
