#pragma once

#include <QLabel>

namespace kavlo {

// The chord name above the instruments. It paints as a plain label does, but lays out only as
// much of a very long typed text as can show, so a pick stays quick whatever the user typed.
// A class of its own also lets screen readers get the name spoken as a musician says it.
// Its text is the caption as it stands; what it draws is the caption as laid out, the root
// and then the suffix, left to right whatever their scripts.
class ChordCaption final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

    // Shows a caption that begins with the root text. Captions are shown through this alone.
    void setCaption(const QString& caption, const QString& root);

    // The part of the text that decides every pixel of the caption.
    QString visibleText() const;

    // The root text the caption was shown with, for saying the chord's name.
    const QString& rootText() const { return root_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString workOutVisibleText() const;

    QString laidOut_;  // the caption as laid out, where that differs from how it reads
    QString root_;
    mutable QString visible_;  // visibleText(), once worked out for the text and size
    mutable bool visibleKnown_ = false;
};

}  // namespace kavlo
