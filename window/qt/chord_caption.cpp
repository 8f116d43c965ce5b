#include "window/qt/chord_caption.hpp"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>

#include "window/form/caption.hpp"
#include "window/qt/text.hpp"

namespace kavlo {
namespace {

constexpr qsizetype shortText = 256;

// Right-to-left runs and embeddings reorder what shows at the left; line breaks add lines.
// Either way only the whole text tells what the caption shows.
bool needsWholeText(const QString& text) {
    for (const QChar c : text) {
        switch (c.direction()) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
            case QChar::DirFSI:
            case QChar::DirB:
                return true;
            default:
                break;
        }
    }
    return false;
}

// The first boundary between user-perceived characters at or after position, found in a
// window of the text rather than the whole of it; -1 when none lies before the end.
qsizetype characterBoundaryFrom(const QString& text, qsizetype position) {
    for (qsizetype window = 64; position + window < text.size(); window *= 4) {
        const QString head = text.left(position + window);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
        graphemes.setPosition(position);
        const qsizetype boundary = graphemes.isAtBoundary() ? position : graphemes.toNextBoundary();
        // A boundary at the window's end may only be where the window cut the text.
        if (boundary >= 0 && boundary < head.size()) {
            return boundary;
        }
    }
    return -1;
}

}  // namespace

void ChordCaption::setCaption(const QString& caption, const QString& root, const QString& said) {
    // Only a text with right-to-left runs or line breaks is laid out differently from how it
    // reads: the caption as laid out then decides the picture, on a line read left to right.
    // Worked out once here, not at every paint, however long the text.
    laidOut_ = needsWholeText(caption)
                   ? toQString(form::captionAsLaidOut(
                         toText(caption), toText(caption.startsWith(root) ? root : caption)))
                   : QString();
    said_ = said;
    visibleKnown_ = false;
    setText(caption);
}

// Worked out when the text, the size or the font changes, not at every paint.
QString ChordCaption::visibleText() const {
    if (!visibleKnown_) {
        visible_ = workOutVisibleText();
        visibleKnown_ = true;
    }
    return visible_;
}

void ChordCaption::resizeEvent(QResizeEvent* event) {
    visibleKnown_ = false;
    QLabel::resizeEvent(event);
}

void ChordCaption::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        visibleKnown_ = false;
    }
    QLabel::changeEvent(event);
}

QString ChordCaption::workOutVisibleText() const {
    const QString full = text();
    if (full.size() <= shortText || !laidOut_.isEmpty()) {
        return full;
    }
    // Left to right on one line: a prefix, cut between characters, that already runs past the
    // right edge draws the same pixels as the whole text.
    const int room = contentsRect().width() + 2 * fontMetrics().maxWidth();
    for (qsizetype cut = shortText; cut < full.size(); cut *= 2) {
        const qsizetype boundary = characterBoundaryFrom(full, cut);
        if (boundary < 0) {
            break;
        }
        const QString prefix = full.left(boundary);
        if (fontMetrics().horizontalAdvance(prefix) > room) {
            return prefix;
        }
    }
    return full;
}

void ChordCaption::paintEvent(QPaintEvent* event) {
    const bool reordered = !laidOut_.isEmpty();
    const QString shown = reordered ? laidOut_ : visibleText();
    if (!reordered && shown.size() == text().size()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QRect area = contentsRect();
    const int m = margin();
    area.adjust(m, m, -m, -m);
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) |
                      (reordered ? Qt::TextForceLeftToRight : 0);
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace kavlo
