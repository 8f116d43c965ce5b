#pragma once

#include <QWidget>

#include "engine/colour.hpp"

namespace kavlo {

// A key of the keyboard or a dot of the fretboard: a filled shape with a one-pixel outline.
// Its fill and whether it is drawn are the display state; a shape that is not drawn shows
// nothing.
class Shape final : public QWidget {
    Q_OBJECT

  public:
    enum class Role { key, dot };
    enum class Form { rectangle, square, circle };

    // Named shpKey or Shape1 after its role, with its index in that control array.
    Shape(Role role, int index, Form form, Colour fill, QWidget* parent);

    Role role() const { return role_; }
    int index() const { return index_; }
    Form form() const { return form_; }
    Colour fill() const { return fill_; }
    bool drawn() const { return drawn_; }

    // Changing these only records the new state; publish() repaints the shape and tells screen
    // readers when the state differs from the one last published, so a shape switched off
    // and on again within one refresh is neither drawn nor announced twice.
    void setFill(Colour fill) { fill_ = fill; }
    void setDrawn(bool drawn) { drawn_ = drawn; }
    void publish();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Look {
        Colour fill;
        bool drawn;
        friend bool operator==(const Look&, const Look&) = default;
    };

    QString description() const;

    Role role_;
    int index_;
    Form form_;
    Colour fill_;
    bool drawn_ = true;
    Look published_;
};

// A straight line, one pixel wide, in the window-text colour. Both end points belong to it.
class Line final : public QWidget {
    Q_OBJECT

  public:
    Line(const char* name, int x1, int y1, int x2, int y2, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kavlo
