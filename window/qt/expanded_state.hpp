#pragma once

#include <QObject>

namespace kavlo {

// Tells screen readers that a list was opened or closed: "Chord type combo box expanded".
void tellExpanded(QObject* list, bool expanded);

}  // namespace kavlo
