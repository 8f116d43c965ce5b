// What the keyboard and the fretboard look like, pixel by pixel.
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTest>
#include <set>
#include <vector>

#include "tests/qt/window_test_support.hpp"
#include "tests/support/chord_rules.hpp"

namespace kavlo::uitest {
namespace {

// The middle of a key's visible part, in twips relative to the tab control: a sharp's above
// the naturals, a natural's below the sharps.
QPoint keyMiddle(int key) {
    const rules::ChordRules& rules = rules::chordRules();
    const rules::KeyPlace& place = rules.keys[static_cast<std::size_t>(key)];
    const int sharpTop = rules.keys[1].top;
    const int naturalTop = rules.keys[0].top;
    const int middle = place.left + rules.keyWidth / 2;
    if (place.top == sharpTop) {
        return {middle, (sharpTop + naturalTop) / 2};
    }
    return {middle, (sharpTop + naturalTop) / 2 + rules.keyHeight};
}

class Drawing : public ShownWindow {
  protected:
    void pick(const QString& root, const QString& chord) {
        ui->cboRoot->setEditText(root);
        ui->cboChord->click(ui->cboChord->findText(chord, Qt::MatchExactly));
    }
    QColor keyColour(const QImage& image, int key) const {
        const QPoint middle = keyMiddle(key);
        return tabPixel(image, middle.x(), middle.y());
    }
};

// Both pages lie on the form's background as the style shows a tab page on it: its pane over
// the window colour, which some styles fill lighter and others leave as it is; never a text
// field's white.
TEST_F(Drawing, PagesLieOnTheFormsBackground) {
    for (const int page : {form::pianoPage, form::guitarPage}) {
        QWidget* pageWidget = ui->SSTab1->page(page);
        QImage pane(40, 40, QImage::Format_ARGB32);
        pane.fill(window->palette().color(QPalette::Window));
        {
            QPainter painter(&pane);
            QStyleOptionTabWidgetFrame option;
            option.initFrom(pageWidget);
            option.rect = pane.rect();
            option.shape = QTabBar::RoundedNorth;
            pageWidget->style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter,
                                               pageWidget);
        }
        const QColor background = pane.pixelColor(20, 20);
        const QImage image = picture(page);
        // Below the keys and the strings, and right of them.
        for (const QPoint place : {QPoint{4800, 2600}, QPoint{600, 2600}, QPoint{4700, 1000}}) {
            EXPECT_EQ(tabPixel(image, place.x(), place.y()), background)
                << "page " << page << " at " << place.x() << "," << place.y() << " in the "
                << pageWidget->style()->name().toStdString() << " style";
        }
    }
}

TEST_F(Drawing, CMajorOnTheKeyboard) {
    const QImage image = picture(form::pianoPage);
    for (int key = 0; key < keyCount; ++key) {
        const QColor expected = (key == 0 || key == 4 || key == 7)      ? teal
                                : (key == 12 || key == 16 || key == 19) ? orchid
                                                                        : white;
        EXPECT_EQ(keyColour(image, key), expected) << "key " << key;
    }
}

TEST_F(Drawing, AuxiliaryTonesArePaler) {
    pick("A#", "m7");  // A# C# F G#: the fifth, F, is auxiliary
    const QImage image = picture(form::pianoPage);
    EXPECT_EQ(keyColour(image, 10), teal);
    EXPECT_EQ(keyColour(image, 22), orchid);
    EXPECT_EQ(keyColour(image, 17), aquamarine);
    EXPECT_EQ(keyColour(image, 5), pink);
    EXPECT_EQ(keyColour(image, 13), teal);
    EXPECT_EQ(keyColour(image, 20), teal);
    EXPECT_EQ(keyColour(image, 8), orchid);
}

// A lit sharp shows its colour only above the naturals, which cover its lower part.
TEST_F(Drawing, ALitSharpShowsItsColourAboveTheNaturalsOnly) {
    pick("D", "");  // D F# A
    const QImage image = picture(form::pianoPage);
    EXPECT_EQ(tabPixel(image, 1800 + 127, 960 + 30), teal);
    EXPECT_EQ(tabPixel(image, 1800 + 127, 1320 - 30), teal);
    // Below 1320 the sharp's middle lies under G, a natural that is not lit.
    EXPECT_EQ(tabPixel(image, 1800 + 160, 1320 + 30), white);
    EXPECT_EQ(tabPixel(image, 1800 + 160, 1320 + 300), white);
}

TEST_F(Drawing, KeysHaveAOnePixelBorderInTheTextColour) {
    const QImage image = picture(form::pianoPage);
    const QColor text(0, 0, 0);  // the outline
    // Key 0: left edge and top edge are border, one pixel in is the fill.
    EXPECT_EQ(tabPixel(image, 960, 1320 + 300), text);
    EXPECT_EQ(tabPixel(image, 960 + 15, 1320 + 300), teal);
    EXPECT_EQ(tabPixel(image, 960 + 100, 1320), text);
    EXPECT_EQ(tabPixel(image, 960 + 100, 1320 + 15), teal);
    // The bottom edge.
    EXPECT_EQ(tabPixel(image, 960 + 100, 1320 + 735 - 15), text);
    EXPECT_EQ(tabPixel(image, 960 + 100, 1320 + 735 - 30), teal);
}

// C major on the guitar, dot by dot.
TEST_F(Drawing, CMajorOnTheFretboard) {
    const QImage image = picture(form::guitarPage);
    const QColor background = tabPixel(image, 4800, 2400);
    const int fretLeft[] = {480, 1200, 1920, 2640, 3360};
    const int stringTop[] = {840, 1080, 1320, 1560, 1800, 2040};  // high E to low E
    // high E: E . . G .   B: . C . . .   G: G . . . .   D: . . E . .   A: . . . C .   low E: E . .
    // G .
    const char* expected[6] = {"B..D.", ".B...", "B....", "..B..", "...B.", "B..D."};
    for (int string = 0; string < 6; ++string) {
        for (int fret = 0; fret < 5; ++fret) {
            // Just above the string line, inside the dot.
            const QColor pixel = tabPixel(image, fretLeft[fret] + 127, stringTop[string] + 75);
            const char mark = expected[string][fret];
            const QColor want = mark == 'B' ? brightGreen : mark == 'D' ? darkGreen : background;
            EXPECT_EQ(pixel, want) << "string " << string << " fret " << fret;
        }
    }
}

// Dot 29, the G string's fourth fret, is drawn on the G string and follows the open B string.
TEST_F(Drawing, Dot29SitsOnTheGStringAtFretFour) {
    pick("G", "");  // G B D: the open B string sounds
    const QImage image = picture(form::guitarPage);
    const QColor background = tabPixel(image, 4800, 2400);
    EXPECT_EQ(tabPixel(image, 3360 + 127, 1320 + 75), darkGreen);   // G string, fret 4
    EXPECT_EQ(tabPixel(image, 3360 + 127, 1080 + 75), background);  // B string, fret 4: D#
    EXPECT_EQ(tabPixel(image, 480 + 127, 1080 + 75), brightGreen);  // open B string
}

TEST_F(Drawing, CirclesAreRoundAndSquaresSquare) {
    const QImage image = picture(form::guitarPage);
    const QColor background = tabPixel(image, 4800, 2400);
    // Dot 12 (D string, fret 2) is lit in C major: its corners are background, its middle fill.
    EXPECT_EQ(tabPixel(image, 1920, 1560), background);
    EXPECT_EQ(tabPixel(image, 1920 + 240, 1560 + 240), background);
    EXPECT_EQ(tabPixel(image, 1920 + 127, 1560 + 30), brightGreen);
    // Dot 0 (open low E) is a square: its corner is border, not background.
    const QColor text(0, 0, 0);  // the outline
    EXPECT_EQ(tabPixel(image, 480, 2040), text);
    EXPECT_EQ(tabPixel(image, 480 + 15, 2040 + 15), brightGreen);
}

TEST(DesignDrawing, EveryDotIsShownBeforeTheWindowLoads) {
    MainWindow window;
    const FormControls ui(window);
    ui.SSTab1->setCurrentIndex(form::guitarPage);
    QImage image = window.grab().toImage();
    auto at = [&](int left, int top) { return image.pixelColor(left / 15, (600 + top) / 15); };
    EXPECT_EQ(at(480 + 127, 2040 + 75), QColor(0, 255, 0));
    EXPECT_EQ(at(2640 + 127, 1560 + 75), QColor(0, 255, 0));
    EXPECT_EQ(at(3360 + 127, 1320 + 75), QColor(255, 255, 0));
}

// Collects what a page is asked to repaint.
class RepaintRecorder : public QObject {
  public:
    explicit RepaintRecorder(QWidget* page) { page->installEventFilter(this); }
    QRegion repainted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            repainted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

struct RepaintCase {
    const char* name;
    int page;
    std::vector<int> changed;  // keys on the Piano page, dots on the Guitar page
};

void PrintTo(const RepaintCase& c, std::ostream* out) {
    *out << c.name;
}

class Repaint : public ShownWindow, public ::testing::WithParamInterface<RepaintCase> {
  protected:
    // A corner of the page that no shape covers: asking for its repaint and seeing it arrive
    // shows that every repaint asked for before it has been delivered too.
    static constexpr QRect marker{2, 170, 4, 4};

    void waitForMarker(QWidget* page, RepaintRecorder& recorder) {
        page->update(marker);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.repainted.contains(marker); }));
    }

    // Bringing a page up paints it whole, perhaps more than once: wait until a round trip
    // repaints the marker alone.
    void waitUntilSettled(QWidget* page, RepaintRecorder& recorder) {
        for (int round = 0; round < 50; ++round) {
            recorder.repainted = QRegion();
            waitForMarker(page, recorder);
            if (recorder.repainted == QRegion(marker)) {
                recorder.repainted = QRegion();
                return;
            }
        }
        FAIL() << "the page kept repainting";
    }
};

// C major to C minor with the page in front: exactly the shapes whose look changes repaint,
// and picking the same chord again repaints nothing.
TEST_P(Repaint, APickRepaintsWhatChangesOnThePageInFront) {
    const RepaintCase& c = GetParam();
    ui->SSTab1->setCurrentIndex(c.page);
    QWidget* page = ui->SSTab1->page(c.page);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    RepaintRecorder recorder(page);
    waitUntilSettled(page, recorder);

    clickItem(ui->cboChord, 1);  // m: E gives way to D#
    waitForMarker(page, recorder);
    QRegion changed(marker);
    for (const int i : c.changed) {
        changed += ui->placeOf(c.page == form::pianoPage ? ui->shpKey[i] : ui->Shape1[i]);
    }
    EXPECT_EQ(recorder.repainted, changed);

    recorder.repainted = QRegion();
    clickItem(ui->cboChord, 1);  // the same chord again
    waitForMarker(page, recorder);
    EXPECT_EQ(recorder.repainted, QRegion(marker));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Repaint,
    testing::Values(RepaintCase{"Piano", form::pianoPage, {3, 4, 15, 16}},
                    RepaintCase{"Guitar", form::guitarPage, {0, 3, 11, 12, 23, 24, 27}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavlo::uitest
