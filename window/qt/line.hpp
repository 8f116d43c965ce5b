#pragma once

#include <QWidget>

#include "window/form/layout.hpp"

namespace kavlo {

// A straight line of the form, one pixel wide, in the window-text colour. Both end points
// belong to it.
class Line final : public QWidget {
    Q_OBJECT

  public:
    Line(const layout::Segment& segment, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kavlo
