/*
 * Paints the keys and dots as rectangles or discs, and the form's lines as filled strips. A shape
 * paints from its current fill and drawn flag; publish() compares these with the look it last
 * published and, only if they differ, asks for a repaint and tells screen readers.
 */
#include "window/qt/shapes.hpp"

#include <QAccessible>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "window/form/disc.hpp"
#include "window/form/form.hpp"
#include "window/form/spoken.hpp"
#include "window/qt/palette_colour.hpp"
#include "window/qt/text.hpp"

namespace kavlo {

// The look counted as published starts as this fill, drawn, so a first publish() that finds just
// that does nothing.
Shape::Shape(Role role, int index, Form form, Colour fill, QWidget* parent)
    : QWidget(parent),
      role_(role),
      index_(index),
      form_(form),
      fill_(fill),
      published_{fill, true} {
    setObjectName(role == Role::key ? QStringLiteral("shpKey") : QStringLiteral("Shape1"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(
        toQString(role == Role::key ? spoken::keyName(index) : spoken::dotName(index)));
    setAccessibleDescription(description());
}

QString Shape::description() const {
    return toQString(role_ == Role::key ? spoken::keyState(fill_)
                                        : spoken::dotState(index_, drawn_, fill_));
}

void Shape::publish() {
    const Look now{fill_, drawn_};
    if (now == published_) {
        return;
    }
    // Compared before published_ is overwritten, or the change would be lost.
    const bool drawnChanged = now.drawn != published_.drawn;
    published_ = now;
    update();
    // Screen readers hear of the new description, and of whether the shape shows.
    setAccessibleDescription(description());
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    if (drawnChanged) {
        QAccessible::State changed;
        // The event's state marks which flags changed, not their new values, so this is set both
        // for showing and for hiding.
        changed.invisible = true;
        QAccessibleStateChangeEvent shownOrHidden(this, changed);
        QAccessible::updateAccessibility(&shownOrHidden);
    }
}

void Shape::paintEvent(QPaintEvent*) {
    if (!drawn_) {
        return;
    }
    QPainter painter(this);
    const QColor outline = toQColor(form::shapeOutline, palette());
    const QColor inside = toQColor(fill_, palette());
    if (form_ == Form::circle) {
        // Drawn in the screen's own pixels, as Kavlo.exe draws it: a disc in the outline
        // colour with the disc of the fill inside it, the outline one logical pixel wide.
        const qreal ratio = devicePixelRatioF();
        // One painter unit is now one device pixel. At a ratio of 1.5, a shape 10 wide gives a
        // disc of 15 with an outline of 1, and the fill's disc is 13, moved in by 1.
        painter.scale(1 / ratio, 1 / ratio);
        const int size = qRound(width() * ratio);
        const int outlineWidth = std::max(1, static_cast<int>(std::floor(ratio)));
        form::forEachDiscRow(size, [&](int y, int first, int end) {
            painter.fillRect(QRect(first, y, end - first, 1), outline);
        });
        form::forEachDiscRow(size - 2 * outlineWidth, [&](int y, int first, int end) {
            painter.fillRect(QRect(outlineWidth + first, outlineWidth + y, end - first, 1), inside);
        });
    } else {
        const QRectF outer(rect());
        painter.fillRect(outer, outline);
        painter.fillRect(outer.adjusted(1, 1, -1, -1), inside);
    }
}

Line::Line(const char* name, int x1, int y1, int x2, int y2, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The ends may come in either order, and the added 1 takes in both: from (5, 40) to (5, 10)
    // the widget is 1 wide and 31 high, with its top at 10.
    setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(form::lineColour, palette()));
}

}  // namespace kavlo
