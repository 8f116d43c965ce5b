#pragma once

#include <QLabel>

namespace kavlo {

// The chord name above the instruments. It paints as a plain label does, but lays out only as
// much of a very long typed text as can show, so a pick stays quick whatever the user typed.
// A class of its own also gives screen readers the name spoken as a musician says it.
// Its text is the caption as it stands; what it draws is the caption as laid out, the root
// and then the suffix, left to right whatever their scripts.
class ChordCaption final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

    // Shows a caption that begins with the root text, and the chord it names in words for
    // screen readers. Captions are shown through this alone.
    void setCaption(const QString& caption, const QString& root, const QString& said);

    // The part of the text that decides every pixel of the caption.
    QString visibleText() const;

    // The chord name in words, as screen readers hear it: "C sharp minor seven".
    const QString& said() const { return said_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString workOutVisibleText() const;

    QString laidOut_;  // the caption as laid out, where that differs from how it reads
    QString said_;
    mutable QString visible_;  // visibleText(), once worked out for the text and size
    mutable bool visibleKnown_ = false;
};

}  // namespace kavlo
