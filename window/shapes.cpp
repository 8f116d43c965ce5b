/*
 * Draws keys, dots and straight lines as small widgets that let the mouse through. A Shape
 * compares its present look with the one recorded at its last paint, and asks for a repaint and
 * informs screen readers only when they differ.
 */
#include "shapes.hpp"

#include <QAccessible>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "palette_colour.hpp"

namespace kavlo {

void nameControl(QWidget* control, const char* name, std::optional<int> index) {
    control->setObjectName(QString::fromLatin1(name));
    // Tests for presence, not value, so index 0 is recorded too.
    if (index) {
        control->setProperty("index", *index);
    }
}

Shape::Shape(Form form, Colour fill, QWidget* parent) : QWidget(parent), form_(form), fill_(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::repaintIfChanged() {
    if (painted_ == Look{fill_, shown_}) {
        return;
    }
    // Before the first paint there is no recorded look, which counts as a change.
    const bool visibilityChanged = !painted_ || painted_->shown != shown_;
    update();
    // Screen readers hear of the change too: how the shape is lit, and whether it shows.
    if (QAccessible::isActive()) {
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
        if (visibilityChanged) {
            QAccessible::State changed;
            changed.invisible = true;
            QAccessibleStateChangeEvent shownOrHidden(this, changed);
            QAccessible::updateAccessibility(&shownOrHidden);
        }
    }
}

void Shape::paintEvent(QPaintEvent*) {
    // Recorded before the early return, so that a hidden shape also counts as painted and later
    // calls with the same look do nothing.
    painted_ = Look{fill_, shown_};
    if (!shown_) {
        return;
    }
    QPainter painter(this);
    const QColor border = toQColor(colours::windowText, palette());
    const QColor inside = toQColor(fill_, palette());
    const QRectF outer(rect());
    // The fill covers all but a one-pixel rim of the border colour: 10 by 10 leaves 8 by 8.
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    if (form_ == Form::circle) {
        painter.setBrush(border);
        painter.drawEllipse(outer);
        painter.setBrush(inside);
        painter.drawEllipse(inner);
    } else {
        painter.fillRect(outer, border);
        painter.fillRect(inner, inside);
    }
}

// The widget's whole rectangle is filled, so the line has to be horizontal or vertical. From x 14
// to x 10 at one y, it gets left 10, width 5 and height 1.
Line::Line(int x1, int y1, int x2, int y2, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both end points belong to the line.
    setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(colours::windowText, palette()));
}

}  // namespace kavlo
