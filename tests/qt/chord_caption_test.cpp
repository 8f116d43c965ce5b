// The caption draws exactly what a plain label with the same text would draw, however long
// the text, while laying out only what can show.
#include <QLabel>
#include <QLineEdit>

#include "tests/qt/window_test_support.hpp"
#include "window/form/caption.hpp"
#include "window/qt/chord_caption.hpp"
#include "window/qt/text.hpp"

namespace kavlo::uitest {
namespace {

struct CaptionText {
    const char* name;
    QString text;
    bool laidOutWhole;  // whether every character has to be laid out
    bool rightToLeft;   // whether it has right-to-left runs, which the caption isolates
};

void PrintTo(const CaptionText& c, std::ostream* out) {
    *out << c.name;
}

QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

std::vector<CaptionText> captionTexts() {
    return {
        {"Short", QStringLiteral("A#m7-5"), true, false},
        {"LongLatin", QString(100'000, u'x') + QStringLiteral("m7"), false, false},
        {"ZeroWidthThenChord", QString(99'990, QChar(0x200B)) + QStringLiteral("Cm7"), true, false},
        {"CombiningMarks", repeated(QStringLiteral(u"e\u0301\u0323"), 30'000), false, false},
        {"Emoji", repeated(QStringLiteral(u"\U0001F3B8\U0001F1EB\U0001F1F7"), 20'000), false,
         false},
        {"RightToLeft", repeated(QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD "), 20'000), true, true},
        {"LatinThenHebrew", QString(50'000, u'a') + repeated(QStringLiteral(u"\u05D0"), 50), true,
         true},
    };
}

class Caption : public ::testing::TestWithParam<CaptionText> {};

TEST_P(Caption, PaintsAsAPlainLabelDoes) {
    QWidget parent;
    parent.resize(300, 60);
    auto* caption = new ChordCaption(&parent);
    auto* label = new QLabel(&parent);
    for (QLabel* each : {static_cast<QLabel*>(caption), label}) {
        each->setGeometry(144, 8, 145, 33);
        each->setFont(QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold));
        each->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        each->setTextFormat(Qt::PlainText);
    }
    caption->setCaption(GetParam().text, GetParam().text, GetParam().text);
    // The plain label shows the caption as laid out, on a line that reads left to right.
    const QString laidOut =
        toQString(form::captionAsLaidOut(toText(GetParam().text), toText(GetParam().text)));
    label->setText(GetParam().rightToLeft ? laidOut : GetParam().text);
    EXPECT_EQ(caption->grab().toImage(), label->grab().toImage());
    EXPECT_EQ(caption->visibleText().size() == GetParam().text.size(), GetParam().laidOutWhole);
    EXPECT_TRUE(GetParam().text.startsWith(caption->visibleText()));
}

INSTANTIATE_TEST_SUITE_P(Texts, Caption, testing::ValuesIn(captionTexts()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavlo::uitest

namespace kavlo::uitest {
namespace {

struct TypedRoot {
    const char* name;
    QString root;
};

void PrintTo(const TypedRoot& c, std::ostream* out) {
    *out << c.name;
}

class CaptionStart : public ShownWindow, public ::testing::WithParamInterface<TypedRoot> {};

// Whatever the direction of its text, the caption starts at the label's left edge.
TEST_P(CaptionStart, IsTheLabelsLeftEdge) {
    ui->cboRoot->setFocus();
    ui->cboRoot->lineEdit()->selectAll();
    ui->cboRoot->lineEdit()->insert(GetParam().root);  // as a paste does
    clickItem(ui->cboChord, 1);                        // m
    ASSERT_EQ(ui->lblChord->text(), GetParam().root + "m");

    const QImage image = picture(form::guitarPage);
    const QRect label = ui->lblChord->geometry();
    const QColor background = image.pixelColor(label.right(), label.bottom());
    int leftmost = -1;
    int rightmost = -1;
    for (int x = label.left(); x <= label.right(); ++x) {
        for (int y = label.top(); y <= label.bottom(); ++y) {
            if (image.pixelColor(x, y) != background) {
                leftmost = leftmost < 0 ? x : leftmost;
                rightmost = x;
                break;
            }
        }
    }
    ASSERT_GE(leftmost, 0) << "no caption drawn";
    EXPECT_LE(leftmost - label.left(), 3);
    // The whole caption, as typed, and nothing else: as wide as its text.
    const int advance = ui->lblChord->fontMetrics().horizontalAdvance(ui->lblChord->text());
    EXPECT_NEAR(rightmost - leftmost + 1, advance, 4);
}

// The root keeps its place and its look when a suffix follows it: the suffix only adds to the
// right, whatever the script of the root, as the caption reads root first.
TEST_P(CaptionStart, ASuffixFollowsTheRootOnItsRight) {
    ui->cboRoot->setFocus();
    ui->cboRoot->lineEdit()->selectAll();
    ui->cboRoot->lineEdit()->insert(GetParam().root);
    const QRect label = ui->lblChord->geometry();
    auto caption = [&](int chordItem) {
        clickItem(ui->cboChord, chordItem);
        return picture(form::guitarPage).copy(label);
    };
    const QImage alone = caption(0);  // the major chord: the root text alone
    const QImage withSix = caption(2);
    ASSERT_EQ(ui->lblChord->text(), GetParam().root + "6");
    const QColor background = alone.pixelColor(alone.width() - 1, alone.height() - 1);
    auto inkIn = [&](const QImage& image, int x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != background) {
                return true;
            }
        }
        return false;
    };
    int rootEnd = -1;
    for (int x = 0; x < alone.width(); ++x) {
        rootEnd = inkIn(alone, x) ? x : rootEnd;
    }
    ASSERT_GE(rootEnd, 0) << "no root drawn";
    for (int x = 0; x <= rootEnd; ++x) {
        for (int y = 0; y < alone.height(); ++y) {
            ASSERT_EQ(withSix.pixelColor(x, y), alone.pixelColor(x, y))
                << "the root moved or changed at " << x << ", " << y;
        }
    }
    bool suffixDrawn = false;
    for (int x = rootEnd + 1; x < withSix.width(); ++x) {
        suffixDrawn = suffixDrawn || inkIn(withSix, x);
    }
    EXPECT_TRUE(suffixDrawn) << "no suffix right of the root";
}

INSTANTIATE_TEST_SUITE_P(
    Directions, CaptionStart,
    testing::Values(TypedRoot{"LeftToRight", QStringLiteral("C#")},
                    TypedRoot{"Hebrew", QStringLiteral(u"\u05D3\u05D5")},
                    TypedRoot{"HebrewWord", QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD")},
                    TypedRoot{"ArabicThenLatin", QStringLiteral(u"\u0631\u0649 C")}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavlo::uitest
