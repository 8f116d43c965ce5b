#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/colour.hpp"

namespace kavlo::rules {

// The facts of tests/rules/chord_rules.txt, the file from which every front end's tests take
// what Kavlo must show, as their reader writes them for the build (chord_rules.py json): places
// in twips from the tab control's top-left corner.
struct Root {
    std::u16string name;
    int pitch;  // semitones above C
};

struct ChordType {
    std::u16string suffix;
    std::vector<int> tones;  // semitones above the root, the root first
    std::vector<int> paler;  // the tones shown in the paler colours
    std::u16string said;     // as screen readers say it, in words
};

struct KeyPlace {
    int left, top;
};

// A control's place on the form, from the form's own layout, in twips from the client area's
// top-left corner.
struct ControlPlace {
    int left, top, width, height;
};

struct GuitarString {
    std::string name;
    int open;  // semitones above C
    int top;
    std::array<int, 5> positions;  // fret 0 to fret 4
};

struct Line {
    int x1, y1, x2, y2;
};

// Text typed over a list's field, then arrow keys: the item they pick.
struct TypedStep {
    std::string list;  // "root" or "chord"
    std::u16string typed;
    std::vector<std::string> keys;  // "Down", "Up"
    std::u16string picked;
};

// Keys pressed in a list from the form as it starts, and where they leave the form.
struct ListKeys {
    std::string list;               // "root" or "chord"
    std::vector<std::string> keys;  // "Alt+Down", "F4", ...; a single letter is typed
    bool open = false;              // whether the list is left open
    std::u16string field;           // the list's field
    std::u16string caption;
    std::string focus;  // "root", "chord" or "tabs"
};

struct ChordRules {
    std::map<std::string, ControlPlace> controls;  // by the layout's name: "cboRoot", "tabControl"
    int tabStripHeight = 0;                        // the tab control's strip of tabs
    std::vector<Root> roots;
    std::vector<ChordType> chords;
    std::map<std::string, Colour> colours;
    int keyWidth = 0, keyHeight = 0;
    std::vector<KeyPlace> keys;
    int dotSize = 0;
    std::vector<int> fretLeft;
    std::vector<GuitarString> strings;
    std::vector<Line> lines;
    std::vector<TypedStep> typedSteps;
    std::vector<ListKeys> listKeys;
    std::vector<ListKeys> linuxListKeys;  // the Linux program's own rows in place of those

    // The table of the lists' keys as the Linux program takes them.
    std::vector<ListKeys> linuxKeys() const {
        std::vector<ListKeys> rows = listKeys;
        for (ListKeys& row : rows) {
            for (const ListKeys& own : linuxListKeys) {
                if (own.list == row.list && own.keys == row.keys) {
                    row = own;
                }
            }
        }
        return rows;
    }
    // Each page's picture as screen readers describe it, by its tab's caption.
    std::map<std::string, std::u16string> pageDescriptions;

    Colour colour(const std::string& name) const { return colours.at(name); }
};

// The rules, read once.
const ChordRules& chordRules();

}  // namespace kavlo::rules
