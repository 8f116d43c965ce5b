// A dark desktop theme: the window follows it, the fixed key and dot colours do not.
#include <QTest>

#include "tests/window/window_test_support.hpp"

namespace kavlo::uitest {
namespace {

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 32, 36));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(20, 20, 24));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(45, 47, 52));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return dark;
}

class DarkTheme : public ShownWindow {
  protected:
    void SetUp() override {
        ShownWindow::SetUp();
        window->setPalette(darkPalette());
        QApplication::processEvents();
    }
};

TEST_F(DarkTheme, BackgroundsAndTextFollowThePalette) {
    const QImage image = picture(form::pianoPage);
    // Beside the lists, above the tabs.
    EXPECT_EQ(image.pixelColor(130, 20), QColor(30, 32, 36));
    // The chord label's background, right of the caption's text.
    EXPECT_EQ(image.pixelColor(280, 30), QColor(30, 32, 36));
    // The caption's text is drawn in the light text colour.
    bool lightText = false;
    for (int x = 144; x < 180 && !lightText; ++x) {
        for (int y = 8; y < 41 && !lightText; ++y) {
            lightText = image.pixelColor(x, y).lightness() > 200;
        }
    }
    EXPECT_TRUE(lightText);
    // Key borders and the top line are in the text colour.
    EXPECT_EQ(tabPixel(image, 960, 1320 + 300), QColor(230, 230, 230));
    EXPECT_EQ(image.pixelColor(100, 0), QColor(230, 230, 230));
}

TEST_F(DarkTheme, KeyAndDotColoursStayFixed) {
    QImage image = picture(form::pianoPage);
    EXPECT_EQ(tabPixel(image, 960 + 127, 1320 + 500), QColor(0, 127, 127));
    EXPECT_EQ(tabPixel(image, 2640 + 127, 1320 + 500), QColor(219, 112, 219));
    EXPECT_EQ(tabPixel(image, 1200 + 127, 1320 + 500), QColor(255, 255, 255));
    image = picture(form::guitarPage);
    EXPECT_EQ(tabPixel(image, 480 + 127, 2040 + 75), QColor(0, 255, 16));
    EXPECT_EQ(tabPixel(image, 2640 + 127, 2040 + 75), QColor(0, 128, 16));
}

}  // namespace
}  // namespace kavlo::uitest
