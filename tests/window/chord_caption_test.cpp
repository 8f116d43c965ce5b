// The caption draws exactly what a plain label with the same text would draw, however long
// the text, while laying out only what can show.
#include <QLabel>

#include "tests/window/window_test_support.hpp"
#include "window/qt/chord_caption.hpp"

namespace kavlo::uitest {
namespace {

// The name also becomes the end of the test's name, so it must be unique and made of letters and
// digits.
struct CaptionText {
    const char* name;
    QString text;
    bool laidOutWhole;  // whether every character has to be laid out
};

// Only the name is printed, since a text can run to 100,000 characters and more.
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

// Length alone does not decide what is laid out. Zero-width characters take no room, so the Cm7
// after 99,990 of them still shows, and texts with right-to-left letters, even just 50 at the end,
// are expected whole. Long Latin, combining marks and emoji can be cut.
std::vector<CaptionText> captionTexts() {
    return {
        {"Short", QStringLiteral("A#m7-5"), true},
        {"LongLatin", QString(100'000, u'x') + QStringLiteral("m7"), false},
        {"ZeroWidthThenChord", QString(99'990, QChar(0x200B)) + QStringLiteral("Cm7"), true},
        {"CombiningMarks", repeated(QStringLiteral(u"e\u0301\u0323"), 30'000), false},
        {"Emoji", repeated(QStringLiteral(u"\U0001F3B8\U0001F1EB\U0001F1F7"), 20'000), false},
        {"RightToLeft", repeated(QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD "), 20'000), true},
        {"LatinThenHebrew", QString(50'000, u'a') + repeated(QStringLiteral(u"\u05D0"), 50), true},
    };
}

class Caption : public ::testing::TestWithParam<CaptionText> {};

TEST_P(Caption, PaintsAsAPlainLabelDoes) {
    QWidget parent;
    parent.resize(300, 60);
    auto* caption = new ChordCaption(&parent);
    auto* label = new QLabel(&parent);
    // The cast gives both pointers one type, without which the braced list could not be looped
    // over.
    for (QLabel* each : {static_cast<QLabel*>(caption), label}) {
        // This is the place of lblChord on the form, 2160, 120, 2175 by 495 twips, in pixels.
        each->setGeometry(144, 8, 145, 33);
        each->setFont(QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold));
        each->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        each->setTextFormat(Qt::PlainText);
        each->setText(GetParam().text);
    }
    EXPECT_EQ(caption->grab().toImage(), label->grab().toImage());
    // Comparing two truth values catches both errors: a text cut that must be whole, and a text
    // laid out whole that should have been cut.
    EXPECT_EQ(caption->visibleText().size() == GetParam().text.size(), GetParam().laidOutWhole);
    EXPECT_TRUE(GetParam().text.startsWith(caption->visibleText()));
}

INSTANTIATE_TEST_SUITE_P(Texts, Caption, testing::ValuesIn(captionTexts()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavlo::uitest
