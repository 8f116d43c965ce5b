/*
 * Turns names, fills and positions into words, keeping no state between calls. root() and
 * chordType() look a text up in the engine's vocabulary and fall back to the text itself.
 * listItem() and chordName() are built on these two, and pitch() sends the notes of keys and dots
 * through root() as well, so a sharp is worded the same way for all of them.
 */
#include "window/form/spoken.hpp"

#include <algorithm>

#include "engine/display_rules.hpp"
#include "engine/vocabulary.hpp"
#include "window/form/caption.hpp"
#include "window/form/layout.hpp"

namespace kavlo::spoken {
namespace {

bool isRootName(std::u16string_view name) {
    const auto names = rootNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// At most `longest` code units, never half a character, with an ellipsis where cut.
std::u16string cut(std::u16string said, std::size_t longest) {
    if (said.size() <= longest) {
        return said;
    }
    std::size_t end = longest;
    // A high surrogate in the last kept place has lost its partner to the cut, so it goes too. The
    // ellipsis comes on top: a limit of 80 gives at most 81 code units.
    if (end > 0 && said[end - 1] >= 0xD800 && said[end - 1] <= 0xDBFF) {
        --end;
    }
    said.resize(end);
    return said + u"\u2026";
}

std::u16string number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Widens byte by byte, which is right only for ASCII, such as the string names in layout.
std::u16string latin(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

std::u16string pitch(int pitchIndex) {
    return root(pitchName(pitchIndex));
}

}  // namespace

std::u16string chordType(std::u16string_view suffix) {
    for (const ChordType& type : chordTypes()) {
        // The comparison minds letter case, which is all that tells "m7" from "M7".
        if (type.suffix == suffix) {
            return std::u16string(type.words);
        }
    }
    return std::u16string(suffix);
}

std::u16string listItem(FormList list, std::u16string_view text) {
    return list == FormList::root ? root(text) : chordType(text);
}

std::u16string root(std::u16string_view name) {
    if (!isRootName(name)) {
        return std::u16string(name);
    }
    // Relies on the vocabulary's root names being one letter, with anything after it meaning a
    // sharp.
    std::u16string said(name.substr(0, 1));
    return name.size() > 1 ? said + u" sharp" : said;
}

std::u16string chordName(std::u16string_view caption, std::u16string_view rootText) {
    const form::CaptionRuns runs = form::captionRuns(caption, rootText);
    // An empty suffix alone is no sign of free text: caption "C" with root "C" also has one, but
    // there the lengths agree and it goes on to be said as a major chord.
    if (runs.suffix.empty() && runs.root.size() != rootText.size()) {
        return cut(std::u16string(caption), longestChordName);  // not a root and a suffix
    }
    const std::u16string type = chordType(runs.suffix);
    return cut(runs.root.empty() ? type : root(runs.root) + u" " + type, longestChordName);
}

std::u16string keyName(int key) {
    // Key 23 gives pitch 23 % 12 = 11 and octave 23 / 12 + 1 = 2, so "B, octave 2".
    return pitch(key % 12) + u", octave " + number(key / 12 + 1);
}

std::u16string keyState(Colour fill) {
    if (fill == colours::voiceKey) {
        return u"chord tone";
    }
    if (fill == colours::voicePartner) {
        return u"octave partner of a chord tone";
    }
    if (fill == colours::auxKey) {
        return u"auxiliary tone";
    }
    if (fill == colours::auxPartner) {
        return u"octave partner of an auxiliary tone";
    }
    // The fill is the only evidence of a key's part in the chord, so a colour not named here is
    // still reported as lit.
    return fill == colours::keyAtRest ? u"not lit" : u"lit";
}

std::u16string dotName(int dot) {
    const layout::DotPlace place = layout::placeOfDot(dot);
    // A position outside the table gets an empty name.
    if (place.string == nullptr) {
        return {};
    }
    const std::u16string where = place.fret == 0 ? u"open" : u"fret " + number(place.fret);
    return latin(place.string->name) + u" string, " + where;
}

std::u16string dotState(int dot, bool shown, Colour fill) {
    if (!shown) {
        return u"not shown";
    }
    const std::u16string said = pitch(pitchOfPosition(dot));
    return fill == colours::lowestDot ? said + u", lowest on its string" : said;
}

}  // namespace kavlo::spoken
