#pragma once

#include <windows.h>

#include <oleacc.h>

namespace kavlo::win32 {

class PageWindow;

// Answers WM_GETOBJECT for a page's client area with Windows' own accessibility interface:
// the page as Windows describes it, and each key or dot as a child object of its own, a
// graphic with its name, its state as description, and "invisible" while it is not drawn.
LRESULT accessibleClient(const PageWindow& page, WPARAM wParam);

// The page's accessible object itself, with one reference for the caller.
IAccessible* newPageAccessible(const PageWindow& page);

}  // namespace kavlo::win32
