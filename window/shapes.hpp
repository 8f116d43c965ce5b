#pragma once

#include <QWidget>
#include <optional>

#include "colour.hpp"

namespace kavlo {

// Names a control the way the form knows it; members of a control array also carry their index.
void nameControl(QWidget* control, const char* name, std::optional<int> index = std::nullopt);

// A filled shape with a one-pixel border in the window-text colour: a key or a fret dot.
// Its fill and visibility are the display state; a hidden shape draws nothing.
class Shape final : public QWidget {
    Q_OBJECT

  public:
    enum class Form { rectangle, square, circle };

    Shape(Form form, Colour fill, QWidget* parent);

    Form form() const { return form_; }
    Colour fill() const { return fill_; }
    bool isShown() const { return shown_; }

    // Changing these only records the new state; repaintIfChanged() asks for a repaint when
    // the state differs from what is on screen, so a shape switched off and on again within
    // one refresh is not drawn twice.
    void setFill(Colour fill) { fill_ = fill; }
    void setShown(bool shown) { shown_ = shown; }
    void repaintIfChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Look {
        Colour fill;
        bool shown;
        friend bool operator==(const Look&, const Look&) = default;
    };

    Form form_;
    Colour fill_;
    bool shown_ = true;
    std::optional<Look> painted_;
};

// A straight line, one pixel wide, in the window-text colour.
class Line final : public QWidget {
    Q_OBJECT

  public:
    Line(int x1, int y1, int x2, int y2, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kavlo
