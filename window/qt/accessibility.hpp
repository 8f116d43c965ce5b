#pragma once

namespace kavlo {

// Lets screen readers describe the window. Keys and dots carry their own accessible names and
// descriptions; this adds that a key or dot is a graphic that is not there while it is not
// drawn, that a list is named by its role on the form, and how a chord name is said.
void installAccessibility();

}  // namespace kavlo
