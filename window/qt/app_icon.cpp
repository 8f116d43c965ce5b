#include "window/qt/app_icon.hpp"

#include <QPixmap>

namespace kavlo {
namespace {

// The art is XPM, which is C: compiled in, it needs no resource or plugin lookup at start-up.
#include "window/icon/kavlo-16.xpm"
#include "window/icon/kavlo-32.xpm"

}  // namespace

QImage appIconArt(int size) {
    return QImage(size == 16 ? kavlo_16 : kavlo_32);
}

QIcon appIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(appIconArt(16)));
    icon.addPixmap(QPixmap::fromImage(appIconArt(32)));
    return icon;
}

}  // namespace kavlo
