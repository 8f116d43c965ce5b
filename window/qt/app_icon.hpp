#pragma once

#include <QIcon>
#include <QImage>

namespace kavlo {

// Kavlo's icon, built into the program: a black five-line staff with two notes.
QIcon appIcon();

// The icon's pixel art at 16 or 32 pixels square.
QImage appIconArt(int size);

}  // namespace kavlo
