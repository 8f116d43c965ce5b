#pragma once

#include <QString>
#include <string_view>

#include "engine/controls.hpp"

namespace kavlo {

// The engine's UTF-16 texts and Qt's strings hold the same code units.
inline QString toQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

inline Text toText(const QString& text) {
    return text.toStdU16String();
}

}  // namespace kavlo
