// Whatever lands in the lists' fields, picks still draw what the texts mean and the caption
// shows the texts as they stand.
#include <QLineEdit>
#include <QTest>

#include "tests/window/window_test_support.hpp"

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
};

TEST_P(OddText, InTheRootListThenAPick) {
    enter(ui->cboRoot, GetParam().text);
    clickItem(ui->cboChord, 6);  // M7, on C since the root text is not a name
    EXPECT_TRUE(showsEngineDrawing(*ui, engineDrawing(GetParam().text, "M7")));
    EXPECT_EQ(ui->lblChord->text(), GetParam().text + "M7");
    window->grab();  // it paints
}

TEST_P(OddText, InTheChordListThenAPick) {
    enter(ui->cboChord, GetParam().text);
    clickItem(ui->cboRoot, 9);  // F#
    EXPECT_TRUE(showsEngineDrawing(*ui, engineDrawing("F#", GetParam().text)));
    EXPECT_EQ(ui->lblChord->text(), "F#" + GetParam().text);
    window->grab();
}

INSTANTIATE_TEST_SUITE_P(Texts, OddText, testing::ValuesIn(oddInputs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavlo::uitest
