#pragma once

namespace kavlo {

// Lets screen readers describe the window: each key or dot is a graphic child of its page,
// with its name and its state as description, and not there while it is not drawn; a list is
// named by its role on the form; a chord name is said as a musician says it.
void installAccessibility();

}  // namespace kavlo
