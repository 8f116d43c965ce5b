// The icon: a black staff with notes on a transparent ground, the same art in every form.
#include <QFile>
#include <QIcon>
#include <QImageReader>

#include "tests/window/window_test_support.hpp"
#include "window/qt/app_icon.hpp"

namespace kavlo::uitest {
namespace {

// A type of its own around the number lets PrintTo name a case "16px".
struct IconSize {
    int size;
};

void PrintTo(const IconSize& s, std::ostream* out) {
    *out << s.size << "px";
}

class Icon : public ::testing::TestWithParam<IconSize> {
  protected:
    // Both sides of a pixel comparison are brought to ARGB32, so that a difference in how the
    // pixels are stored does not count as a difference in the art.
    QImage art() const {
        return appIconArt(GetParam().size).convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_P(Icon, IsBlackOnTransparentIn16Colours) {
    // The colours are counted on the unconverted image, because an ARGB32 image has no colour
    // table.
    const QImage source = appIconArt(GetParam().size);
    ASSERT_FALSE(source.isNull());
    EXPECT_EQ(source.size(), QSize(GetParam().size, GetParam().size));
    EXPECT_LE(source.colorCount(), 16);
    const QImage image = art();
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A fully transparent pixel may hold any colour value. Every other one must equal
            // qRgb(0, 0, 0), whose alpha is 255, so a half-transparent black fails too.
            if (qAlpha(pixel) != 0) {
                EXPECT_EQ(pixel, qRgb(0, 0, 0)) << x << "," << y;
                ++black;
            }
        }
    }
    // Five staff lines at least, and not a solid block.
    EXPECT_GT(black, 5 * GetParam().size / 2);
    // With the bound above, 16 pixels a side asks for more than 40 and fewer than 128 black
    // pixels, 32 a side for more than 80 and fewer than 512.
    EXPECT_LT(black, image.width() * image.height() / 2);
}

TEST_P(Icon, ExportedFilesHoldTheSamePixels) {
    const QString dir = QStringLiteral(KAVLO_ICON_DIR);
    const QImage png = QImage(dir + QStringLiteral("/kavlo-%1.png").arg(GetParam().size))
                           .convertToFormat(QImage::Format_ARGB32);
    // A PNG that is absent or unreadable loads as a null image, which differs from the art and so
    // fails here.
    EXPECT_EQ(png, art());

    QImageReader ico(dir + QStringLiteral("/kavlo.ico"));
    ASSERT_TRUE(ico.canRead()) << ico.errorString().toStdString();
    // Without this flag an .ico lacking the wanted size would pass, as the loop would then compare
    // nothing.
    bool found = false;
    for (int i = 0; i < ico.imageCount(); ++i) {
        ico.jumpToImage(i);
        const QImage image = ico.read().convertToFormat(QImage::Format_ARGB32);
        if (image.width() == GetParam().size) {
            found = true;
            EXPECT_EQ(image, art());
        }
    }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Icon, testing::Values(IconSize{16}, IconSize{32}));

// Kavlo.exe is built with the .ico kept beside the art; it must be the art's own export.
TEST(WindowsIcon, IsTheExportOfTheArt) {
    // The files are compared byte for byte, so a difference in the container counts even where the
    // pixels agree.
    QFile committed(QStringLiteral(KAVLO_COMMITTED_ICO));
    QFile exported(QStringLiteral(KAVLO_ICON_DIR) + QStringLiteral("/kavlo.ico"));
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(committed.readAll(), exported.readAll())
        << "window/icon/kavlo.ico differs from the art: copy the exported icon over it";
}

// This asks only which sizes the window's icon offers; the pixels are compared in the tests above.
TEST(WindowIcon, OffersBothSizes) {
    MainWindow window;
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

}  // namespace
}  // namespace kavlo::uitest
