/*
 * Stands in for a real form so that the engine can run without a window. A caller sets root and
 * chord, runs refresh on the object, and then reads the fills, dots, register and caption straight
 * from the public members.
 */
#pragma once

#include <array>

#include "engine/controls.hpp"

namespace kavlo {

// Controls held in plain memory, for tests, benchmarks and fuzzing of the engine alone.
struct MemoryControls final : Controls {
    // The braces matter: they start each dot hidden and leave no element uninitialised.
    std::array<Colour, keyCount> keyFill{};
    std::array<bool, dotCount> dotShown{};
    std::array<Colour, dotCount> dotColour{};
    Text rootRegisterText;
    Text caption;
    Text root;
    Text chord;

    // The at calls throw std::out_of_range on a bad index, negative ones included, so a stray
    // index from the engine shows up at once.
    void setKeyFill(int key, Colour fill) override { keyFill.at(key) = fill; }
    bool dotVisible(int dot) const override { return dotShown.at(dot); }
    void setDotVisible(int dot, bool visible) override { dotShown.at(dot) = visible; }
    Colour dotFill(int dot) const override { return dotColour.at(dot); }
    void setDotFill(int dot, Colour fill) override { dotColour.at(dot) = fill; }
    Text rootRegister() const override { return rootRegisterText; }
    void setRootRegister(const Text& text) override { rootRegisterText = text; }
    void setCaption(const Text& text) override { caption = text; }
    Text rootText() const override { return root; }
    Text chordText() const override { return chord; }

    // Inputs count as well as the picture, so equal pictures from different root texts are
    // unequal. A new member has to be added here to be compared.
    friend bool operator==(const MemoryControls& a, const MemoryControls& b) {
        return a.keyFill == b.keyFill && a.dotShown == b.dotShown && a.dotColour == b.dotColour &&
               a.rootRegisterText == b.rootRegisterText && a.caption == b.caption &&
               a.root == b.root && a.chord == b.chord;
    }
};

}  // namespace kavlo
