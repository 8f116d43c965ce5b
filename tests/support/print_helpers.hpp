#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/colour.hpp"
#include "engine/controls.hpp"

namespace kavlo {

// Readable failure messages: colours in hex, texts in ASCII.
inline void PrintTo(Colour colour, std::ostream* out) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex = "0x";
    // Goes from the highest four bits to the lowest and keeps leading zeros: a value of 255 prints
    // as 0x000000FF.
    for (int shift = 28; shift >= 0; shift -= 4) {
        hex += digits[(colour.value >> shift) & 0xF];
    }
    *out << hex;
}

// A text as a failure message shows it: ASCII as it stands, every other code unit as \u and
// its number, so that no terminal's encoding hides which unit is where.
inline std::string printable(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) {
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else {
            out += "\\u" + std::to_string(static_cast<unsigned>(unit));
        }
    }
    return out;
}

}  // namespace kavlo
