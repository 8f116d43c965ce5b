#pragma once

#include <QString>
#include <string_view>

#include "engine/controls.hpp"
#include "window/form/form_controls.hpp"

namespace kavlo {

// The engine's UTF-16 texts and Qt's strings hold the same code units.
inline QString toQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

inline Text toText(const QString& text) {
    return text.toStdU16String();
}

// The name that a control of the form carries, as its object name.
inline QString nameOf(form::Control control) {
    const std::string_view id = form::idOf(control);
    return QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size()));
}

}  // namespace kavlo
