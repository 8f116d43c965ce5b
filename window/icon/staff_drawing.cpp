#include "window/icon/staff_drawing.hpp"

#include <QPainter>
#include <QPainterPath>

namespace kavlo {
namespace {

// In the art's own pixels, 32 to the icon's side: left, top, width, height.
struct Bar {
    double left, top, width, height;
};

// clang-format off
constexpr Bar staffLines[] = {
    {1,  8, 30, 1},
    {1, 12, 30, 1},
    {1, 16, 30, 1},
    {1, 20, 30, 1},
    {1, 24, 30, 1},
};
// Two notes, their stems joined by a beam at the top.
constexpr Bar stems[] = {
    {11, 4, 1, 17.5},
    {23, 4, 1, 13.5},
};
constexpr Bar beam{11, 4, 13, 3};
// clang-format on

// A note head: an oval tilted up to the right, its middle here, as the art's heads lie.
struct Head {
    double x, y;
};
constexpr Head heads[] = {{9.0, 22.5}, {21.0, 18.5}};
constexpr double headHalfWidth = 3.1;
constexpr double headHalfHeight = 1.55;
constexpr double headTilt = -20;  // degrees

}  // namespace

QImage drawnStaff(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const Bar& bar : staffLines) {
        painter.drawRect(QRectF(bar.left, bar.top, bar.width, bar.height));
    }
    for (const Bar& bar : stems) {
        painter.drawRect(QRectF(bar.left, bar.top, bar.width, bar.height));
    }
    painter.drawRect(QRectF(beam.left, beam.top, beam.width, beam.height));
    for (const Head& head : heads) {
        painter.save();
        painter.translate(head.x, head.y);
        painter.rotate(headTilt);
        painter.drawEllipse(QPointF(0, 0), headHalfWidth, headHalfHeight);
        painter.restore();
    }
    return image;
}

}  // namespace kavlo
