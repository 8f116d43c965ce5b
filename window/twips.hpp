#pragma once

#include <QLine>
#include <QRect>
#include <cmath>

namespace kavlo {

// The layout is measured in twips, 1/1440 inch: 15 twips make one logical pixel at 96 dpi.
// Qt's device pixel ratio takes care of denser screens.
inline constexpr int twipsPerPixel = 15;

constexpr int pixels(int twips) {
    return (twips + (twips >= 0 ? twipsPerPixel / 2 : -twipsPerPixel / 2)) / twipsPerPixel;
}

constexpr QRect pixelRect(int left, int top, int width, int height) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

}  // namespace kavlo
