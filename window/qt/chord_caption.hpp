#pragma once

#include <QLabel>

namespace kavlo {

// The chord name above the instruments. It paints as a plain label does, but lays out only as
// much of a very long typed text as can show, so a pick stays quick whatever the user typed.
// A class of its own also lets screen readers get the name spoken as a musician says it.
class ChordCaption final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

    // The part of the text that decides every pixel of the caption.
    QString visibleText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kavlo
