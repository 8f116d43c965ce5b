// On denser screens the whole picture scales by the device pixel ratio. These tests run at
// every scale factor the suite is started with (1, 1.25, 1.5, 1.75 and 2).
#include <QTest>
#include <cmath>

#include "tests/qt/window_test_support.hpp"
#include "window/form/disc.hpp"
#include "window/form/layout.hpp"

namespace kavlo::uitest {
namespace {

class HighDpi : public ShownWindow {
  protected:
    QImage devicePicture(int page) {
        ui->SSTab1->setCurrentIndex(page);
        QApplication::processEvents();
        return window->grab().toImage();
    }
    qreal ratio() const { return window->devicePixelRatioF(); }
    int device(int logical) const { return static_cast<int>(std::lround(logical * ratio())); }
};

TEST_F(HighDpi, KeyZeroScalesWithTheScreen) {
    const QImage image = devicePicture(form::pianoPage);
    ASSERT_EQ(image.width(), device(window->width()));
    const QColor text(0, 0, 0);  // the outline
    // Key 0's top-left corner lies at (64, 128) logical pixels in the client area.
    const int left = device(64);
    const int top = device(128);
    EXPECT_EQ(image.pixelColor(left, top + device(20)), text);
    EXPECT_NE(image.pixelColor(left - 1, top + device(20)), text);
    EXPECT_EQ(image.pixelColor(left + device(8), top + device(30)), QColor(0, 127, 127));
    // The border is one logical pixel: as many device pixels as the ratio, at least one.
    int border = 0;
    while (image.pixelColor(left + border, top + device(20)) == text) {
        ++border;
    }
    EXPECT_EQ(border, std::max(1, static_cast<int>(std::floor(ratio()))));
}

// Drawn in the screen's own pixels: each lit dot's left edge is, row by row, the disc of its
// size in device pixels, not a smaller disc scaled up, whose edge would step in runs of rows.
TEST_F(HighDpi, DotsAreDrawnInTheScreensOwnPixels) {
    const QImage image = devicePicture(form::guitarPage);
    for (const int p : {20, 12, 8, 27}) {  // lit circles in C major
        const QRect box = ui->placeOf(ui->Shape1[p]).translated(ui->SSTab1->pos());
        const layout::PixelRect place = layout::scaled(
            {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()}, ratio());
        const QColor background = image.pixelColor(place.left - 2, place.top);
        // Neighbouring strings' dots overlap a dot's top and bottom logical pixel.
        const int size = place.right - place.left;
        const int overlap = static_cast<int>(std::ceil(ratio()));
        form::forEachDiscRow(size, [&](int y, int first, int) {
            if (y < overlap || y >= size - overlap) {
                return;
            }
            const int row = place.top + y;
            int edge = place.left;
            while (edge < place.right && image.pixelColor(edge, row) == background) {
                ++edge;
            }
            EXPECT_EQ(edge, place.left + first) << "dot " << p << ", device row " << y;
        });
    }
}

// Every lit dot is as wide as it is tall, and its two halves mirror each other.
TEST_F(HighDpi, CirclesStayRound) {
    const QImage image = devicePicture(form::guitarPage);
    const QColor text(0, 0, 0);            // the outline
    for (const int p : {20, 12, 8, 27}) {  // lit circles in C major
        const QRect box = ui->placeOf(ui->Shape1[p]).translated(ui->SSTab1->pos());
        const QRect deviceBox(device(box.left()), device(box.top()), device(box.width()),
                              device(box.height()));
        auto painted = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return c == text || c == QColor(0, 255, 16) || c == QColor(0, 128, 16);
        };
        // Along the middle row and the middle column the circle spans the same length.
        const int middleY = deviceBox.top() + deviceBox.height() / 2 - device(3);
        const int middleX = deviceBox.left() + deviceBox.width() / 2;
        int across = 0;
        int down = 0;
        for (int x = deviceBox.left(); x <= deviceBox.right(); ++x) {
            across += painted(x, deviceBox.top() + deviceBox.height() / 4) ? 1 : 0;
        }
        for (int y = deviceBox.top(); y <= deviceBox.bottom(); ++y) {
            down += painted(deviceBox.left() + deviceBox.width() / 4, y) ? 1 : 0;
        }
        EXPECT_NEAR(across, down, 1) << "dot " << p;
        // Row by row, the gaps left and right of the circle match to a device pixel.
        for (int y = deviceBox.top(); y < middleY; ++y) {
            int leftGap = 0;
            while (leftGap < deviceBox.width() && !painted(deviceBox.left() + leftGap, y)) {
                ++leftGap;
            }
            int rightGap = 0;
            while (rightGap < deviceBox.width() && !painted(deviceBox.right() - rightGap, y)) {
                ++rightGap;
            }
            EXPECT_NEAR(leftGap, rightGap, 1) << "dot " << p << " row " << y - deviceBox.top();
        }
        EXPECT_TRUE(painted(middleX, middleY));
        // Down the middle column the outline is one logical pixel, as the keys' is.
        int top = deviceBox.top();
        while (top <= deviceBox.bottom() && image.pixelColor(middleX, top) != text) {
            ++top;
        }
        int outline = 0;
        while (image.pixelColor(middleX, top + outline) == text) {
            ++outline;
        }
        EXPECT_EQ(outline, std::max(1, static_cast<int>(std::floor(ratio())))) << "dot " << p;
    }
}

// Strings and frets are as thick as the outlines at every ratio: a run of line-coloured device
// pixels across each, as long as an outline is wide, with the page on both sides.
TEST_F(HighDpi, LinesAreAsThickAsOutlines) {
    const QImage image = devicePicture(form::guitarPage);
    const QColor text(0, 0, 0);  // the lines' colour in the test's palette
    const int width = layout::outlineWidth(ratio());
    const QPoint tab = ui->SSTab1->pos();
    // Counts the line's pixels from a place on the page before it, stepping by (dx, dy).
    auto thickness = [&](QPoint from, QPoint step, const char* what) {
        int steps = 0;
        while (image.pixelColor(from) != text && steps++ < device(10)) {
            from += step;
        }
        int run = 0;
        while (image.pixelColor(from + run * step) == text) {
            ++run;
        }
        EXPECT_EQ(run, width) << what << " at device pixel " << from.x() << ", " << from.y();
    };
    for (const layout::Segment& line : layout::fretboardLines) {
        const layout::PixelRect place = layout::toPixels(line);
        if (line.y1 == line.y2) {
            // Between fret 1 and the dots of fret 2.
            thickness({device(tab.x() + 104), device(tab.y() + place.top - 4)}, {0, 1}, line.name);
        } else {
            // Between the B and G strings.
            thickness({device(tab.x() + place.left - 4), device(tab.y() + 88)}, {1, 0}, line.name);
        }
    }
}

}  // namespace
}  // namespace kavlo::uitest
