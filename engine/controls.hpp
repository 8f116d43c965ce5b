#pragma once

#include <string>

#include "engine/colour.hpp"

namespace kavlo {

// Texts are kept in UTF-16, as the window's controls hold them, so that whatever the user
// types comes back into the caption unchanged.
using Text = std::u16string;

inline constexpr int keyCount = 24;
inline constexpr int dotCount = 30;

// The properties of the window's controls through which the chord engine reads the two lists
// and writes what the instruments show. The controls hold the only copy of that state.
class Controls {
  public:
    virtual ~Controls() = default;

    virtual void setKeyFill(int key, Colour fill) = 0;

    virtual bool dotVisible(int dot) const = 0;
    virtual void setDotVisible(int dot, bool visible) = 0;
    virtual Colour dotFill(int dot) const = 0;
    virtual void setDotFill(int dot, Colour fill) = 0;

    // The hidden field that carries the root's pitch index as decimal text.
    virtual Text rootRegister() const = 0;
    virtual void setRootRegister(const Text& text) = 0;

    virtual void setCaption(const Text& caption) = 0;

    virtual Text rootText() const = 0;
    virtual Text chordText() const = 0;
};

}  // namespace kavlo
