// A dark desktop theme: the page, the caption and the lines follow it; the keys and dots keep
// their fixed fills and the black outline that shows on every one of them.
#include <QTest>

#include "tests/qt/window_test_support.hpp"

namespace kavlo::uitest {
namespace {

// Every role a colour of its own, so that a control painted in the wrong role shows.
QPalette darkPalette() {
    QPalette dark;
    int shade = 0;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role != QPalette::NoRole) {
            dark.setColor(static_cast<QPalette::ColorRole>(role), QColor(40 + shade, 20, 60));
            shade += 7;
        }
    }
    dark.setColor(QPalette::Window, QColor(30, 32, 36));
    dark.setColor(QPalette::WindowText, QColor(230, 231, 232));
    dark.setColor(QPalette::Base, QColor(20, 21, 24));
    dark.setColor(QPalette::Text, QColor(200, 201, 202));
    dark.setColor(QPalette::Button, QColor(45, 47, 52));
    dark.setColor(QPalette::ButtonText, QColor(210, 211, 212));
    dark.setColor(QPalette::Light, QColor(240, 240, 240));
    dark.setColor(QPalette::Mid, QColor(100, 100, 100));
    dark.setColor(QPalette::Dark, QColor(10, 10, 10));
    return dark;
}

const QColor darkWindow(30, 32, 36);
const QColor darkWindowText(230, 231, 232);
const QColor black(0, 0, 0);

class DarkTheme : public ShownWindow {
  protected:
    void SetUp() override {
        ShownWindow::SetUp();
        window->setPalette(darkPalette());
        QApplication::processEvents();
    }
};

TEST_F(DarkTheme, BackgroundsCaptionAndLinesFollowThePalette) {
    QImage image = picture(form::pianoPage);
    // Beside the lists, above the tabs.
    EXPECT_EQ(image.pixelColor(130, 20), darkWindow);
    // The chord label's background, right of the caption's text.
    EXPECT_EQ(image.pixelColor(280, 30), darkWindow);
    // The caption's text is drawn in the window-text colour: its solid pixels have that
    // colour, and its smoothed edges lie between it and the background.
    int textPixels = 0;
    for (int x = 144; x < 180; ++x) {
        for (int y = 8; y < 41; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            textPixels += pixel == darkWindowText ? 1 : 0;
            EXPECT_LE(pixel.lightness(), darkWindowText.lightness()) << x << "," << y;
        }
    }
    EXPECT_GT(textPixels, 20);
    // Line2 along the top edge, and the strings and frets on the Guitar page.
    EXPECT_EQ(image.pixelColor(100, 0), darkWindowText);
    image = picture(form::guitarPage);
    EXPECT_EQ(tabPixel(image, 2000, 960), darkWindowText);   // high E string
    EXPECT_EQ(tabPixel(image, 840, 1500), darkWindowText);   // nut
    EXPECT_EQ(tabPixel(image, 3840, 1500), darkWindowText);  // fret 4
}

// White keys side by side stay apart: each keeps its black outline.
TEST_F(DarkTheme, KeysAndDotsKeepTheirOutlineAndFill) {
    QImage image = picture(form::pianoPage);
    EXPECT_EQ(tabPixel(image, 960, 1320 + 300), black);   // key 0, left edge
    EXPECT_EQ(tabPixel(image, 1200, 1320 + 500), black);  // key 2, left edge
    EXPECT_EQ(tabPixel(image, 1200 + 100, 1320), black);  // key 2, top edge
    EXPECT_EQ(tabPixel(image, 1080 + 100, 960), black);   // key 1, a sharp, top edge
    EXPECT_EQ(tabPixel(image, 960 + 127, 1320 + 500), QColor(0, 127, 127));
    EXPECT_EQ(tabPixel(image, 2640 + 127, 1320 + 500), QColor(219, 112, 219));
    EXPECT_EQ(tabPixel(image, 1200 + 127, 1320 + 500), QColor(255, 255, 255));
    image = picture(form::guitarPage);
    EXPECT_EQ(tabPixel(image, 480, 2040), black);  // dot 0, a square, corner
    EXPECT_EQ(tabPixel(image, 480 + 127, 2040 + 75), QColor(0, 255, 16));
    EXPECT_EQ(tabPixel(image, 2640 + 127, 2040 + 75), QColor(0, 128, 16));
    EXPECT_EQ(tabPixel(image, 2640 + 127, 2040), black);  // dot 3, a circle, top
}

}  // namespace
}  // namespace kavlo::uitest
