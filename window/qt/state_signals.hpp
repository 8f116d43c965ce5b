#pragma once

#include <QAccessibleInterface>
#include <QObject>

namespace kavlo {

// Tells screen readers that a list was opened or closed: "Chord type combo box expanded".
void tellExpanded(QObject* list, bool expanded);

// Tells screen readers that a page, or a shape of one, now shows, or no longer does.
void tellShowing(QAccessibleInterface* object, bool showing);

}  // namespace kavlo
