// The icon: a black staff with notes on a transparent ground, the same art in every form.
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QTest>

#include "tests/qt/window_test_support.hpp"
#include "window/qt/app_icon.hpp"

namespace kavlo::uitest {
namespace {

struct IconSize {
    int size;
};

void PrintTo(const IconSize& s, std::ostream* out) {
    *out << s.size << "px";
}

class Icon : public ::testing::TestWithParam<IconSize> {
  protected:
    QImage art() const {
        return appIconArt(GetParam().size).convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_P(Icon, IsBlackOnTransparentIn16Colours) {
    const QImage source = appIconArt(GetParam().size);
    ASSERT_FALSE(source.isNull());
    EXPECT_EQ(source.size(), QSize(GetParam().size, GetParam().size));
    EXPECT_LE(source.colorCount(), 16);
    const QImage image = art();
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 0) {
                EXPECT_EQ(pixel, qRgb(0, 0, 0)) << x << "," << y;
                ++black;
            }
        }
    }
    // Five staff lines at least, and not a solid block.
    EXPECT_GT(black, 5 * GetParam().size / 2);
    EXPECT_LT(black, image.width() * image.height() / 2);
}

TEST_P(Icon, ExportedFilesHoldTheSamePixels) {
    const QString dir = QStringLiteral(KAVLO_ICON_DIR);
    const QImage png = QImage(dir + QStringLiteral("/kavlo-%1.png").arg(GetParam().size))
                           .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(png, art());

    QImageReader ico(dir + QStringLiteral("/kavlo.ico"));
    ASSERT_TRUE(ico.canRead()) << ico.errorString().toStdString();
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
    QFile committed(QStringLiteral(KAVLO_COMMITTED_ICO));
    QFile exported(QStringLiteral(KAVLO_ICON_DIR) + QStringLiteral("/kavlo.ico"));
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(committed.readAll(), exported.readAll())
        << "window/icon/kavlo.ico differs from the art: copy the exported icon over it";
}

// The web page's installers take the icon at 192 and 512 pixels, drawn at that size: the art's
// staff, lines, stems, beam and heads where the art has them, smooth where it has steps.
class DrawnIcon : public ::testing::TestWithParam<IconSize> {};

TEST_P(DrawnIcon, IsTheArtsStaffDrawnSmooth) {
    const int size = GetParam().size;
    const QImage drawn =
        QImage(QStringLiteral(KAVLO_ICON_DIR) + QStringLiteral("/kavlo-%1.png").arg(size))
            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(size, size));
    const QImage art = appIconArt(32).convertToFormat(QImage::Format_ARGB32);
    // Each pixel of the art stands for a block of the drawing: the middle of a block under an
    // art pixel of the staff is black, the middle of an empty one is clear, save at the heads'
    // curved edges, which the art can only approximate.
    const int block = size / 32;
    int disagreeing = 0;
    int edges = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb middle = drawn.pixel(x * block + block / 2, y * block + block / 2);
            const bool inArt = qAlpha(art.pixel(x, y)) != 0;
            const bool inDrawing = qAlpha(middle) > 127;
            disagreeing += inArt != inDrawing ? 1 : 0;
            EXPECT_EQ(qRgb(qRed(middle), qGreen(middle), qBlue(middle)), qRgb(0, 0, 0))
                << "every drawn pixel is black, at " << x << "," << y;
        }
    }
    EXPECT_LE(disagreeing, 6) << "the drawing follows the art's staff";
    // Drawn, not scaled up: the heads' edges are smooth, with partly covered pixels.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int alpha = qAlpha(drawn.pixel(x, y));
            edges += alpha > 0 && alpha < 255 ? 1 : 0;
        }
    }
    EXPECT_GT(edges, size / 4) << "smooth edges, where pixels scaled up would have none";
}

// The site is built from the drawings kept beside the art; they must be the code's own.
TEST_P(DrawnIcon, CommittedFilesAreTheDrawing) {
    const QString name = QStringLiteral("/kavlo-%1.png").arg(GetParam().size);
    const QImage committed = QImage(QStringLiteral(KAVLO_COMMITTED_ICON_DIR) + name);
    const QImage exported = QImage(QStringLiteral(KAVLO_ICON_DIR) + name);
    ASSERT_FALSE(exported.isNull());
    EXPECT_EQ(committed.convertToFormat(QImage::Format_ARGB32),
              exported.convertToFormat(QImage::Format_ARGB32))
        << "window/icon" << name.toStdString()
        << " differs from the drawing: copy the exported icon over it";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawnIcon, testing::Values(IconSize{192}, IconSize{512}));

// The icon is set just after the first paint; by the time the window is in use, it is there.
TEST(WindowIcon, OffersBothSizesOnceShown) {
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!window.windowIcon().isNull());
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

}  // namespace
}  // namespace kavlo::uitest
