#pragma once

#include <windows.h>

#include "engine/colour.hpp"

namespace kavlo::win32 {

// Paints a system colour or a fixed one as Windows gives it.
COLORREF colorRef(Colour colour);

// The desktop's brush for the form's background, the system menu colour.
HBRUSH backgroundBrush();

}  // namespace kavlo::win32
