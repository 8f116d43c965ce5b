/*
 * A child widget laid exactly over the segment's pixel rectangle, so painting fills the whole
 * widget with the form's line colour; mouse events pass through to what lies beneath.
 */
#include "window/qt/line.hpp"

#include <QPainter>

#include "window/form/form.hpp"
#include "window/qt/palette_colour.hpp"
#include "window/qt/twips.hpp"

namespace kavlo {

Line::Line(const layout::Segment& segment, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(segment.name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(toQRect(layout::toPixels(segment)));
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(form::lineColour, palette()));
}

}  // namespace kavlo
