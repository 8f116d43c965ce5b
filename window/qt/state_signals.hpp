#pragma once

#include <QAccessibleInterface>
#include <QObject>

namespace kavlo {

// Tells screen readers that a list was opened or closed: "Chord type combo box expanded".
void tellExpanded(QObject* list, bool expanded);

// Tells screen readers that a shape of a page now shows, or no longer does.
void tellShowing(QAccessibleInterface* shape, bool showing);

}  // namespace kavlo
