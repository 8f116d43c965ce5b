#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/colour.hpp"
#include "window/form/form.hpp"
#include "window/form/layout.hpp"

namespace kavlo::web {

// A page's picture as a canvas shows it: RGBA bytes, one pixel of the screen each. What no
// shape or line covers stays transparent, so that the page's own background shows through.
class PixelCanvas {
  public:
    // Starts a clear picture; the buffer grows only when the picture does.
    void reset(int width, int height, double ratio, std::uint32_t lineRgb) {
        width_ = std::max(width, 0);
        height_ = std::max(height, 0);
        ratio_ = ratio;
        lineColour_ = rgb(lineRgb >> 16 & 0xFF, lineRgb >> 8 & 0xFF, lineRgb & 0xFF);
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    }

    const std::uint8_t* pixels() const { return pixels_.data(); }

    layout::PixelRect place(const layout::Box& box) const {
        return layout::scaled(layout::toPixels(box), ratio_);
    }
    layout::PixelRect place(const layout::Segment& line) const {
        return layout::toScreen(line, ratio_);
    }
    int outlineWidth() const { return layout::outlineWidth(ratio_); }

    void fill(const layout::PixelRect& rect, Colour colour) {
        const Colour solid = colour == form::lineColour ? lineColour_ : colour;
        const int left = std::clamp(rect.left, 0, width_);
        const int right = std::clamp(rect.right, 0, width_);
        const int top = std::clamp(rect.top, 0, height_);
        const int bottom = std::clamp(rect.bottom, 0, height_);
        for (int y = top; y < bottom; ++y) {
            std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + left) * 4];
            for (int x = left; x < right; ++x, pixel += 4) {
                pixel[0] = redOf(solid);
                pixel[1] = greenOf(solid);
                pixel[2] = blueOf(solid);
                pixel[3] = 0xFF;
            }
        }
    }

  private:
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1;
    Colour lineColour_{};
    std::vector<std::uint8_t> pixels_;
};

}  // namespace kavlo::web
