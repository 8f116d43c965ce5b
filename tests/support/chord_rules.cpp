#include "tests/support/chord_rules.hpp"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "tests/support/chord_rules_text.hpp"

namespace kavlo::rules {
namespace {

// The rules' texts are ASCII.
std::u16string widened(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::vector<int> numbers(std::istringstream& fields) {
    std::vector<int> read;
    for (int n; fields >> n;) {
        read.push_back(n);
    }
    return read;
}

// A rules file that cannot be read leaves nothing to test against: the tests stop.
[[noreturn]] void unreadable(const char* why, const std::string& line) {
    std::fprintf(stderr, "the chord rules have %s: %s\n", why, line.c_str());
    std::abort();
}

ChordRules parse(std::string_view text) {
    ChordRules rules;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        if (!(fields >> kind) || kind.starts_with('#')) {
            continue;
        }
        if (kind == "root") {
            std::string name;
            int pitch = 0;
            fields >> name >> pitch;
            rules.roots.push_back({widened(name), pitch});
        } else if (kind == "chord") {
            std::string suffix;
            fields >> suffix;
            ChordType chord{suffix == "-" ? u"" : widened(suffix), numbers(fields), {}, {}};
            fields.clear();
            if (std::string cut; fields >> cut && cut == "/") {
                chord.paler = numbers(fields);
            }
            rules.chords.push_back(std::move(chord));
        } else if (kind == "colour") {
            std::string name;
            int red = 0, green = 0, blue = 0;
            fields >> name >> red >> green >> blue;
            rules.colours[name] =
                rgb(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                    static_cast<std::uint8_t>(blue));
        } else if (kind == "key-size") {
            fields >> rules.keyWidth >> rules.keyHeight;
        } else if (kind == "key") {
            int index = 0;
            KeyPlace place{};
            fields >> index >> place.left >> place.top;
            rules.keys.push_back(place);
        } else if (kind == "dot-size") {
            fields >> rules.dotSize;
        } else if (kind == "fret-left") {
            rules.fretLeft = numbers(fields);
        } else if (kind == "string") {
            GuitarString string{};
            fields >> string.open >> string.top;
            for (int& position : string.positions) {
                fields >> position;
            }
            std::getline(fields >> std::ws, string.name);
            rules.strings.push_back(string);
        } else if (kind == "line") {
            Line segment{};
            fields >> segment.x1 >> segment.y1 >> segment.x2 >> segment.y2;
            rules.lines.push_back(segment);
        } else if (kind == "said") {
            std::string suffix;
            fields >> suffix;
            const std::u16string wanted = suffix == "-" ? u"" : widened(suffix);
            std::string words;
            std::getline(fields >> std::ws, words);
            for (ChordType& chord : rules.chords) {
                if (chord.suffix == wanted) {
                    chord.said = widened(words);
                }
            }
        } else if (kind == "page") {
            std::string caption;
            std::string words;
            fields >> caption;
            std::getline(fields >> std::ws, words);
            rules.pageDescriptions[caption] = widened(words);
        } else if (kind == "step") {
            TypedStep step;
            std::string typed;
            fields >> step.list >> typed;
            step.typed = typed == "-" ? u"" : widened(typed);
            for (std::string key; fields >> key && key != "=";) {
                step.keys.push_back(key);
            }
            std::string picked;
            fields >> picked;
            step.picked = picked == "-" ? u"" : widened(picked);
            rules.typedSteps.push_back(std::move(step));
        } else if (kind == "keys" || kind == "linux-keys") {
            ListKeys keys;
            keys.linuxOnly = kind == "linux-keys";
            fields >> keys.list;
            for (std::string key; fields >> key && key != "=";) {
                keys.keys.push_back(key);
            }
            std::string open;
            std::string field;
            std::string caption;
            fields >> open >> field >> caption >> keys.focus;
            keys.open = open == "open";
            keys.field = field == "-" ? u"" : widened(field);
            keys.caption = widened(caption);
            (keys.linuxOnly ? rules.linuxListKeys : rules.listKeys).push_back(std::move(keys));
        } else {
            unreadable("an unknown kind of line", line);
        }
        if (fields.bad()) {
            unreadable("a line that cannot be read", line);
        }
    }
    return rules;
}

// A kind of line that the reader no longer recognises would leave its table empty, and every
// test that loops over it would pass on nothing: each table must hold at least one case.
const ChordRules& checkedWhole(const ChordRules& rules) {
    const std::pair<const char*, bool> tables[] = {
        {"chord", rules.chords.empty()},    {"key", rules.keys.empty()},
        {"string", rules.strings.empty()},  {"line", rules.lines.empty()},
        {"step", rules.typedSteps.empty()}, {"page", rules.pageDescriptions.size() != 2},
        {"keys", rules.listKeys.empty()},
    };
    for (const auto& [kind, empty] : tables) {
        if (empty) {
            unreadable("no line read of the kind", kind);
        }
    }
    return rules;
}

}  // namespace

const ChordRules& chordRules() {
    static const ChordRules rules = parse(chordRulesText);
    static const ChordRules& whole = checkedWhole(rules);
    return whole;
}

}  // namespace kavlo::rules
