// Turns the icon's pixel art into what desktops want: PNG files for Linux and a 16-colour .ico
// with both sizes for Windows; and draws it at the large sizes that web page installers want.
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "window/icon/staff_drawing.hpp"

namespace {

// Low byte first whatever the host's byte order, as the .ico format wants: 40 becomes 28 00 in
// hex.
void put16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void put32(QByteArray& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// One icon image as a 4-bit bitmap with a transparency mask.
QByteArray bitmapOf(const QImage& source) {
    // Indexed pixels are needed for colorTable() and pixelIndex() below.
    const QImage image = source.convertToFormat(QImage::Format_Indexed8);
    const QList<QRgb> colours = image.colorTable();
    const int size = image.width();
    // Rows are padded to whole 32-bit words. At size 48, the colour row is 192 bits, or 24 bytes,
    // and the mask row's 48 bits round up to 8 bytes.
    const int colourRowBytes = ((size * 4 + 31) / 32) * 4;
    const int maskRowBytes = ((size + 31) / 32) * 4;

    QByteArray out;
    // The header's own length in bytes; the fields up to the palette must add up to it.
    put32(out, 40);
    put32(out, size);
    put32(out, size * 2);  // colour bitmap and mask together
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, (colourRowBytes + maskRowBytes) * size);
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    // The header promises 16 entries, so a shorter palette is filled up with black. Each entry is
    // stored blue, green, red, then a zero byte.
    for (int i = 0; i < 16; ++i) {
        const QRgb colour = i < colours.size() ? colours[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qBlue(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qRed(colour)));
        out.append('\0');
    }
    // Bitmap rows are stored from the bottom up, in the mask below as well.
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourRowBytes, '\0');
        for (int x = 0; x < size; ++x) {
            const int index = image.pixelIndex(x, y);
            const bool clear = qAlpha(colours[index]) == 0;
            const int nibble = clear ? 0 : index & 0xF;
            // Two pixels share a byte, the left one in the high half: x = 5 goes to the low half
            // of byte 2.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? nibble << 4 : nibble));
        }
        out.append(row);
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRowBytes, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(colours[image.pixelIndex(x, y)]) == 0) {
                // A set bit means transparent, and the leftmost pixel has the top bit: x = 10 sets
                // 0x20 in byte 1.
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

QByteArray icoOf(const std::vector<QImage>& images) {
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(images.size()));
    // All bitmaps are made before the directory is written, because each entry states its bitmap's
    // length and offset.
    std::vector<QByteArray> bitmaps;
    for (const QImage& image : images) {
        bitmaps.push_back(bitmapOf(image));
    }
    // The first bitmap follows the 6-byte header and one 16-byte entry per image, so with two
    // images it starts at byte 38. The bitmaps must be appended in the same order as the entries.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Each side has a single byte; 256 wraps to 0, which the format reads as 256.
        out.append(static_cast<char>(images[i].width()));
        out.append(static_cast<char>(images[i].height()));
        out.append(static_cast<char>(16));
        out.append('\0');
        put16(out, 1);
        put16(out, 4);
        put32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const QByteArray& bitmap : bitmaps) {
        out.append(bitmap);
    }
    return out;
}

}  // namespace

// The sizes that web page installers ask for, drawn rather than scaled up from the art.
constexpr int drawnSizes[] = {192, 512};

// icon_export OUTPUT_DIR ART...: writes OUTPUT_DIR/kavlo-N.png for each N x N art,
// OUTPUT_DIR/kavlo.ico holding all of them, and OUTPUT_DIR/kavlo-192.png and -512.png drawn.
int main(int argc, char* argv[]) {
    // At least one art is required, so the .ico has an image to hold.
    if (argc < 3) {
        std::fputs("usage: icon_export OUTPUT_DIR ART.xpm...\n", stderr);
        return 2;
    }
    const QString outputDir = QString::fromLocal8Bit(argv[1]);
    std::vector<QImage> images;
    for (int i = 2; i < argc; ++i) {
        QImage image(QString::fromLocal8Bit(argv[i]));
        // More than 16 palette entries would not fit the four-bit pixels that bitmapOf() packs.
        if (image.isNull() || image.width() != image.height() || image.colorCount() > 16) {
            std::fprintf(stderr, "icon_export: %s is not square 16-colour art\n", argv[i]);
            return 1;
        }
        // The name comes from the size alone, so each art needs a size of its own.
        const QString png = QStringLiteral("%1/kavlo-%2.png").arg(outputDir).arg(image.width());
        if (!image.save(png, "PNG")) {
            std::fprintf(stderr, "icon_export: cannot write %s\n", qPrintable(png));
            return 1;
        }
        images.push_back(image);
    }
    // These are not added to images, so the .ico holds only the art given on the command line.
    for (const int size : drawnSizes) {
        const QString png = QStringLiteral("%1/kavlo-%2.png").arg(outputDir).arg(size);
        if (!kavlo::drawnStaff(size).save(png, "PNG")) {
            std::fprintf(stderr, "icon_export: cannot write %s\n", qPrintable(png));
            return 1;
        }
    }
    QFile ico(outputDir + QStringLiteral("/kavlo.ico"));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(icoOf(images)) < 0) {
        std::fputs("icon_export: cannot write kavlo.ico\n", stderr);
        return 1;
    }
    return 0;
}
