#pragma once

#include "window/form/disc.hpp"
#include "window/form/form.hpp"
#include "window/form/pages.hpp"

namespace kavlo::form {

// Paints a page as every front end shows it, bottom first: the lines, then each drawn shape,
// a rectangle or disc in the outline colour with the fill inside it. The canvas is the front
// end's: it says where a box or line of the page falls in its own pixels, how wide an outline
// is there, and fills a rectangle of pixels with a colour.
//
//     PixelRect place(const layout::Box&) const;
//     PixelRect place(const layout::Segment&) const;
//     int outlineWidth() const;
//     void fill(const PixelRect&, Colour);
template <typename Canvas>
void paintShape(const PageShape& shape, Canvas& canvas) {
    const layout::PixelRect box = canvas.place(shape.box);
    const int outline = canvas.outlineWidth();
    if (shape.form == PageShape::Form::circle) {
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

template <typename Canvas>
void paintPage(const Page& page, Canvas& canvas) {
    for (const layout::Segment& line : page.lines()) {
        canvas.fill(canvas.place(line), lineColour);
    }
    for (const PageShape& shape : page.shapes()) {
        if (shape.drawn) {
            paintShape(shape, canvas);
        }
    }
}

}  // namespace kavlo::form
