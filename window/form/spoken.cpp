#include "window/form/spoken.hpp"

#include "engine/display_rules.hpp"
#include "engine/vocabulary.hpp"
#include "window/form/layout.hpp"

namespace kavlo::spoken {
namespace {

std::u16string number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string latin(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

std::u16string pitch(int pitchIndex) {
    return chordName(pitchName(pitchIndex));
}

}  // namespace

std::u16string chordName(std::u16string_view caption) {
    std::u16string said;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'#') {
            said += i + 1 < caption.size() ? u" sharp " : u" sharp";
        } else {
            said += caption[i];
        }
    }
    return said;
}

std::u16string keyName(int key) {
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
    return fill == colours::keyAtRest ? u"not lit" : u"lit";
}

std::u16string dotName(int dot) {
    const layout::DotPlace place = layout::placeOfDot(dot);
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
