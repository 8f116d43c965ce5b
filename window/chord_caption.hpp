#pragma once

#include <QLabel>

namespace kavlo {

// The chord name above the instruments. A class of its own so that screen readers get the
// name spoken the way a musician says it.
class ChordCaption final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;
};

}  // namespace kavlo
