#pragma once

#include <concepts>

#include "window/form/disc.hpp"
#include "window/form/form.hpp"
#include "window/form/pages.hpp"

namespace kavlo::form {

// Where a front end paints a page: it says where a box or line of the page falls in its own
// pixels and how wide an outline is there, and fills a rectangle of pixels with a colour.
template <typename Canvas>
concept PageCanvas = requires(Canvas& canvas, const Canvas& shown, const layout::Box& box,
                              const layout::Segment& line, const layout::PixelRect& pixels,
                              Colour colour) {
    { shown.place(box) } -> std::same_as<layout::PixelRect>;
    { shown.place(line) } -> std::same_as<layout::PixelRect>;
    { shown.outlineWidth() } -> std::convertible_to<int>;
    canvas.fill(pixels, colour);
};

// Paints a shape as every front end shows it: a rectangle or disc in the outline colour with
// the fill inside it.
template <PageCanvas Canvas>
void paintShape(const PageShape& shape, Canvas& canvas) {
    const layout::PixelRect box = canvas.place(shape.box);
    const int outline = canvas.outlineWidth();
    if (shape.figure == PageShape::Figure::circle) {
        const int size = box.right - box.left;
        forEachDiscRow(size, [&](int y, int first, int end) {
            canvas.fill({box.left + first, box.top + y, box.left + end, box.top + y + 1},
                        shapeOutline);
        });
        const int left = box.left + outline;
        const int top = box.top + outline;
        forEachDiscRow(size - 2 * outline, [&](int y, int first, int end) {
            canvas.fill({left + first, top + y, left + end, top + y + 1}, shape.fill);
        });
    } else {
        canvas.fill(box, shapeOutline);
        canvas.fill(
            {box.left + outline, box.top + outline, box.right - outline, box.bottom - outline},
            shape.fill);
    }
}

// Where a line lies on a canvas: along its place, as thick as an outline, so that strings and
// frets keep the outlines' one 96-dpi pixel, and at least one screen pixel, in every front end.
template <PageCanvas Canvas>
layout::PixelRect linePlace(const layout::Segment& line, const Canvas& canvas) {
    layout::PixelRect place = canvas.place(line);
    const int width = canvas.outlineWidth();
    if (line.y1 == line.y2) {
        place.bottom = place.top + width;
    }
    if (line.x1 == line.x2) {
        place.right = place.left + width;
    }
    return place;
}

// Paints a page as every front end shows it, bottom first: the lines, then each drawn shape.
template <PageCanvas Canvas>
void paintPage(const Page& page, Canvas& canvas) {
    for (const layout::Segment& line : page.lines()) {
        canvas.fill(linePlace(line, canvas), lineColour);
    }
    for (const PageShape& shape : page.shapes()) {
        if (shape.drawn) {
            paintShape(shape, canvas);
        }
    }
}

}  // namespace kavlo::form
