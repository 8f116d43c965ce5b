// Whatever lands in the lists' fields, picks still draw what the texts mean and the caption
// shows the texts as they stand.
#include <QLineEdit>
#include <QTest>
#include <map>

#include "tests/qt/window_test_support.hpp"

namespace kavlo::uitest {
namespace {

struct OddInput {
    const char* name;
    QString text;
};

void PrintTo(const OddInput& odd, std::ostream* out) {
    *out << odd.name;
}

std::vector<OddInput> oddInputs() {
    return {
        {"Empty", QString()},
        {"OnlySpaces", QStringLiteral("    ")},
        {"HundredThousandCharacters", QString(100'000, u'x')},
        {"RightToLeft",
         QStringLiteral(
             u"\u05D0\u05B8\u05DE\u05B8\u05E8 \u0645\u064F\u0648\u0633\u064A\u0642\u0649")},
        {"Emoji",
         QStringLiteral(u"\U0001F3B8\U0001F3B9\U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"ControlCharacters", QString::fromUtf16(u"C\u0001\u0007\u001B\u007F\u200E\u202E", 7)},
        {"Markup", QStringLiteral("<b>C</b>&amp;<img src=x>")},
        {"Mnemonic", QStringLiteral("&C#")},
    };
}

class OddText : public ShownWindow, public ::testing::WithParamInterface<OddInput> {
  protected:
    // Puts the text into the field the way typing or pasting does.
    void enter(DropDownList* list, const QString& text) {
        list->setFocus();
        list->lineEdit()->selectAll();
        list->lineEdit()->insert(text);
        ASSERT_EQ(list->currentText(), text);
    }

    // The keys lit on the Piano page, read from its picture: index and colour of each.
    std::map<int, QColor> litKeys() {
        const QImage image = picture(form::pianoPage);
        std::map<int, QColor> lit;
        for (int key = 0; key < keyCount; ++key) {
            const QRect place = ui->placeOf(ui->shpKey[key]).translated(ui->SSTab1->pos());
            // A sharp shows above the naturals, a natural below the sharps.
            const bool sharp = ui->shpKey[key]->box.top < ui->shpKey[0]->box.top;
            const QPoint inside = place.topLeft() + QPoint(8, sharp ? 12 : 36);
            if (image.pixelColor(inside) != white) {
                lit.emplace(key, image.pixelColor(inside));
            }
        }
        return lit;
    }
};

// C major seventh on C, whatever the root text: C E B as chord tones, the fifth G paler.
TEST_P(OddText, InTheRootListThenAPick) {
    enter(ui->cboRoot, GetParam().text);
    clickItem(ui->cboChord, 6);  // M7
    EXPECT_EQ(ui->txtRoot->text(), "0");
    EXPECT_EQ(ui->lblChord->text(), GetParam().text + "M7");
    const std::map<int, QColor> cMajorSeventh{{0, teal},  {4, teal},    {7, aquamarine},
                                              {11, teal}, {12, orchid}, {16, orchid},
                                              {19, pink}, {23, orchid}};
    EXPECT_EQ(litKeys(), cMajorSeventh);
    EXPECT_TRUE(showsEngineDrawing(*ui, engineDrawing(GetParam().text, "M7")));
}

// No chord type matches the text: F# alone, and the caption shows the text as it stands. The
// empty text is the major chord's own suffix.
TEST_P(OddText, InTheChordListThenAPick) {
    enter(ui->cboChord, GetParam().text);
    clickItem(ui->cboRoot, 9);  // F#
    EXPECT_EQ(ui->txtRoot->text(), "6");
    EXPECT_EQ(ui->lblChord->text(), "F#" + GetParam().text);
    const std::map<int, QColor> rootAlone{{6, teal}, {18, orchid}};
    const std::map<int, QColor> fSharpMajor{{6, teal},    {10, teal},   {13, teal},
                                            {18, orchid}, {22, orchid}, {1, orchid}};
    EXPECT_EQ(litKeys(), GetParam().text.isEmpty() ? fSharpMajor : rootAlone);
    EXPECT_TRUE(showsEngineDrawing(*ui, engineDrawing("F#", GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(Texts, OddText, testing::ValuesIn(oddInputs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavlo::uitest
