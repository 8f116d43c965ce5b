#pragma once

#include <string>
#include <string_view>

#include "engine/colour.hpp"
#include "window/form/start_up.hpp"

// What screen readers say of the chord name, the list items, the keys and the dots, for every
// front end. Screen readers do not speak letter case, and read "69" as a number, so what is
// said is in words.
namespace kavlo::spoken {

// A chord type as a musician says it: "minor seven" for "m7", "major seven" for "M7",
// "major" for the empty suffix. A text that is no chord type is said as it stands.
std::u16string chordType(std::u16string_view suffix);

// An item of a list as screen readers hear it: a root name or a chord type, said as above.
std::u16string listItem(FormList list, std::u16string_view text);

// A root name as it is said: "C sharp" for "C#". A text that is no root name is said as it
// stands.
std::u16string root(std::u16string_view name);

// The chord name of a caption that begins with the root text: "C sharp minor seven". Typed
// texts are said as typed, and a very long one is cut after longestChordName code units with
// an ellipsis.
inline constexpr std::size_t longestChordName = 80;
std::u16string chordName(std::u16string_view caption, std::u16string_view rootText);

// "C sharp, octave 2" for key 13; "chord tone", "auxiliary tone", ... for how it is lit.
std::u16string keyName(int key);
std::u16string keyState(Colour fill);

// "G string, fret 4" for dot 29; its pitch when shown ("B, lowest on its string").
std::u16string dotName(int dot);
std::u16string dotState(int dot, bool shown, Colour fill);

}  // namespace kavlo::spoken
