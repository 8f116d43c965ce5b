#pragma once

#include <QImage>

namespace kavlo {

// The icon drawn at any size from the shapes of its 32 x 32 art, smooth where the art has
// steps: what the web page's installers ask for at 192 and 512 pixels.
QImage drawnStaff(int size);

}  // namespace kavlo
