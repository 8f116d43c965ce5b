/*
 * Turns the chord rules, built in as JSON text, into one ChordRules object that the tests share.
 * The first call of chordRules parses the text and copies it field by field into plain structs;
 * later calls return the same object. Lists keep the order of the data, while controls, colours
 * and page descriptions are looked up by name.
 */
#include "tests/support/chord_rules.hpp"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "tests/support/chord_rules_data.hpp"

namespace kavlo::rules {
namespace {

using nlohmann::json;

// The rules' texts are ASCII.
std::u16string widened(const std::string& text) {
    // Each byte becomes one code unit without decoding: a two-byte UTF-8 character would come out
    // as two units.
    return std::u16string(text.begin(), text.end());
}

std::u16string text(const json& value) {
    return widened(value.get<std::string>());
}

ListKeys listKeys(const json& row) {
    // The values fill ListKeys by position, so their order must follow its members.
    return {row.at("list"),        row.at("keys"),          row.at("open"),
            text(row.at("field")), text(row.at("caption")), row.at("focus")};
}

ChordRules read(const json& data) {
    ChordRules rules;
    for (const auto& [name, place] : data.at("controls").items()) {
        rules.controls[name] = {place.at("left"), place.at("top"), place.at("width"),
                                place.at("height")};
    }
    // ControlPlace has no member for the strip's height, so it is read separately from the tab
    // control's entry.
    rules.tabStripHeight = data.at("controls").at("tabControl").at("stripHeight");
    for (const json& root : data.at("roots")) {
        rules.roots.push_back({text(root.at("name")), root.at("pitch")});
    }
    for (const json& chord : data.at("chords")) {
        rules.chords.push_back({text(chord.at("suffix")), chord.at("tones"), chord.at("paler"),
                                text(chord.at("said"))});
    }
    for (const auto& [name, rgbValues] : data.at("colours").items()) {
        rules.colours[name] = rgb(rgbValues.at(0), rgbValues.at(1), rgbValues.at(2));
    }
    rules.keyWidth = data.at("keySize").at("width");
    rules.keyHeight = data.at("keySize").at("height");
    for (const json& key : data.at("keys")) {
        rules.keys.push_back({key.at("left"), key.at("top")});
    }
    rules.dotSize = data.at("dotSize");
    rules.fretLeft = data.at("fretLeft").get<std::vector<int>>();
    for (const json& string : data.at("strings")) {
        // The array takes entries 0 to 4: a shorter list stops the tests, and a sixth entry would
        // go unread.
        rules.strings.push_back({string.at("name"), string.at("open"), string.at("top"),
                                 string.at("positions").get<std::array<int, 5>>()});
    }
    for (const json& line : data.at("lines")) {
        rules.lines.push_back({line.at(0), line.at(1), line.at(2), line.at(3)});
    }
    for (const json& step : data.at("typedSteps")) {
        rules.typedSteps.push_back(
            {step.at("list"), text(step.at("typed")), step.at("keys"), text(step.at("picked"))});
    }
    for (const json& row : data.at("listKeys")) {
        rules.listKeys.push_back(listKeys(row));
    }
    for (const json& row : data.at("linuxListKeys")) {
        // Kept apart from listKeys: linuxKeys swaps a row in where list and keys both match, and a
        // row without a match does not appear in its result.
        rules.linuxListKeys.push_back(listKeys(row));
    }
    for (const auto& [caption, words] : data.at("pages").items()) {
        rules.pageDescriptions[caption] = text(words);
    }
    return rules;
}

// Rules that cannot be read leave nothing to test against: the tests stop. (A field missing
// from them stops the tests too: the JSON library is built without exceptions.)
ChordRules readOrStop() {
    // With the last argument false, bad text gives a discarded value to test for instead of an
    // exception.
    const json data = json::parse(chordRulesData, nullptr, false);
    if (data.is_discarded()) {
        std::fprintf(stderr, "the chord rules as data are no JSON\n");
        std::abort();
    }
    return read(data);
}

}  // namespace

const ChordRules& chordRules() {
    static const ChordRules rules = readOrStop();
    return rules;
}

}  // namespace kavlo::rules
