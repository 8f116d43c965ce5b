/*
 * Rebuilds the whole display from the two list texts. setRoot stores the root's pitch in the
 * register and initKey clears the last chord; then each planned tone and the root are marked, and
 * the dots coloured. The register is read again for each mark, so it must be set first.
 */
#include "engine/refresh.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/display_rules.hpp"
#include "engine/vocabulary.hpp"

namespace kavlo {
namespace {

// Root 11 with interval 11 gives key 22 and fret position 30, the highest that markFret accepts;
// root 0 with interval 0 gives its lowest, 8.
void mark(Controls& controls, std::int16_t n, Colour keyColour, Colour partnerColour) {
    const double r = registerValue(controls.rootRegister());
    markKey(controls, roundToInt16(r + n), keyColour, partnerColour);
    markFret(controls, roundToInt16(r + n + lowEToC));
}

}  // namespace

// Text without a leading number gives 0, and " -2.5x" gives -2.5.
double registerValue(const Text& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    double sign = 1.0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        sign = text[i] == u'-' ? -1.0 : 1.0;
        ++i;
    }
    double value = 0.0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10.0 + (text[i] - u'0');
    }
    if (i < text.size() && text[i] == u'.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            value += (text[i] - u'0') * scale;
            scale /= 10.0;
        }
    }
    return sign * value;
}

std::int16_t roundToInt16(double value) {
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    // clamp would let NaN through, and converting that to an integer is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<std::int16_t>(std::nearbyint(std::clamp(value, lowest, highest)));
}

void voice(Controls& controls, std::int16_t n) {
    mark(controls, n, colours::voiceKey, colours::voicePartner);
}

void aux(Controls& controls, std::int16_t n) {
    mark(controls, n, colours::auxKey, colours::auxPartner);
}

void refresh(Controls& controls) {
    setRoot(controls);
    initKey(controls);
    const Text suffix = controls.chordText();
    for (const Tone tone : tonePlan(suffix)) {
        if (tone.role == Role::voice) {
            voice(controls, tone.interval);
        } else {
            aux(controls, tone.interval);
        }
    }
    // Plans leave out the root, so it is marked here even for an unknown suffix.
    voice(controls, 0);
    copy11(controls);
    leftWin(controls);
    controls.setCaption(controls.rootText() + suffix);
}

}  // namespace kavlo
