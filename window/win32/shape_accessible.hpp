#pragma once

#include <windows.h>

#include <oleacc.h>

namespace kavlo::win32 {

class PageWindow;

// A key or dot of a page as an accessible object of its own: a graphic with its name, its
// state as description, and "invisible" while it is not drawn. It is the child of its page's
// object (parent), which it holds a reference to, with the child id that the page's events
// name: its reading place, from 1. One reference goes to the caller.
IAccessible* newShapeAccessible(const PageWindow& page, long childId, IAccessible* parent);

}  // namespace kavlo::win32
