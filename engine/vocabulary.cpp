/*
 * Holds the fixed tables of root names and chord types, and turns the texts of the two lists into
 * numbers and tones. A root name is looked up by pitch and a chord by its suffix, both by exact
 * comparison. Text that matches nothing is no error: it becomes pitch 0 or a plan without tones.
 * setRoot joins the lookup to the controls by writing the pitch into the root register.
 */
#include "engine/vocabulary.hpp"

#include <algorithm>
#include <string>

namespace kavlo {
namespace {

using enum Role;

// Indexed by pitch: semitones above C.
constexpr std::array<std::u16string_view, 12> pitchNames{
    u"C", u"C#", u"D", u"D#", u"E", u"F", u"F#", u"G", u"G#", u"A", u"A#", u"B",
};

// A place in this list is not a pitch: C# is at place 7 here but has pitch 1, so pitches are
// looked up in pitchNames.
constexpr std::array<std::u16string_view, 12> rootList{
    u"C", u"D", u"E", u"F", u"G", u"A", u"B", u"C#", u"D#", u"F#", u"G#", u"A#",
};

// clang-format off
constexpr auto chordTable = std::to_array<ChordType>({
    // suffix  said                      tones drawn before the root
    {u"",      u"major",                 {{4, voice}, {7, voice}}},
    {u"m",     u"minor",                 {{3, voice}, {7, voice}}},
    {u"6",     u"six",                   {{4, aux}, {7, voice}, {9, voice}}},
    {u"7",     u"seven",                 {{4, voice}, {7, aux}, {10, voice}}},
    {u"m6",    u"minor six",             {{3, voice}, {7, voice}, {9, aux}}},
    {u"m7",    u"minor seven",           {{3, voice}, {7, aux}, {10, voice}}},
    {u"M7",    u"major seven",           {{4, voice}, {7, aux}, {11, voice}}},
    {u"mM7",   u"minor major seven",     {{3, voice}, {7, aux}, {11, voice}}},
    {u"9",     u"add nine",              {{2, voice}, {4, voice}, {7, voice}}},
    {u"m9",    u"minor add nine",        {{2, voice}, {3, voice}, {7, voice}}},
    {u"dim",   u"diminished",            {{3, voice}, {6, voice}}},
    {u"aug",   u"augmented",             {{4, voice}, {8, voice}}},
    {u"sus4",  u"suspended fourth",      {{5, voice}, {7, voice}}},
    {u"69",    u"six nine",              {{2, voice}, {4, voice}, {7, aux}, {9, voice}}},
    {u"79",    u"seven nine",            {{2, voice}, {4, voice}, {7, aux}, {10, voice}}},
    {u"dim7",  u"diminished seven",      {{3, voice}, {6, voice}, {9, voice}}},
    {u"m7-5",  u"minor seven flat five", {{3, voice}, {6, voice}, {10, voice}}},
    {u"1+2+5", u"one two five",          {{2, voice}, {7, voice}}},
});
// clang-format on

constexpr TonePlan noTones{};

}  // namespace

std::span<const std::u16string_view> rootNames() {
    return rootList;
}

std::span<const ChordType> chordTypes() {
    return chordTable;
}

// A pitch outside 0 to 11 throws std::out_of_range; callers reduce theirs modulo 12 first if it
// may run past B.
std::u16string_view pitchName(int pitch) {
    return pitchNames.at(pitch);
}

// The place in pitchNames is the pitch itself: "F#" is found at 6. "Bb" is not found and gives 0,
// the same result as "C".
std::int16_t pitchIndex(std::u16string_view rootName) {
    const auto found = std::find(pitchNames.begin(), pitchNames.end(), rootName);
    return found == pitchNames.end() ? 0 : static_cast<std::int16_t>(found - pitchNames.begin());
}

const TonePlan& tonePlan(std::u16string_view suffix) {
    const auto found =
        std::find_if(chordTable.begin(), chordTable.end(),
                     [suffix](const ChordType& type) { return type.suffix == suffix; });
    // Both results live as long as the program, so the returned reference stays valid.
    return found == chordTable.end() ? noTones : found->plan;
}

void setRoot(Controls& controls) {
    // The digits are plain ASCII, so copying them one by one into UTF-16 units keeps the number:
    // "A#" gives 10 and is stored as "10".
    const std::string digits = std::to_string(pitchIndex(controls.rootText()));
    controls.setRootRegister(Text(digits.begin(), digits.end()));
}

}  // namespace kavlo
