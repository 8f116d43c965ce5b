#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/controls.hpp"

namespace kavlo {

// A chord tone (drawn in the voice colours) or an auxiliary tone (drawn in the paler aux colours).
enum class Role { voice, aux };

struct Tone {
    std::int16_t interval;  // semitones above the root
    Role role;

    friend constexpr bool operator==(Tone, Tone) = default;
};

// The tones of a chord other than its root, in the order they are drawn.
class TonePlan {
  public:
    static constexpr std::size_t capacity = 4;

    constexpr TonePlan() = default;
    constexpr TonePlan(std::initializer_list<Tone> tones) {
        for (const Tone tone : tones) {
            tones_[size_++] = tone;
        }
    }

    constexpr const Tone* begin() const { return tones_.data(); }
    constexpr const Tone* end() const { return tones_.data() + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }

    friend constexpr bool operator==(const TonePlan& a, const TonePlan& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    std::array<Tone, capacity> tones_{};
    std::size_t size_ = 0;
};

struct ChordType {
    std::u16string_view suffix;
    // As screen readers say it: in lower-case words that sound unlike every other type's,
    // whatever a synthesiser makes of letter case and digits ("major seven" for "M7").
    std::u16string_view words;
    TonePlan plan;
};

// The twelve root names in the order the root list offers them: naturals first, then sharps.
std::span<const std::u16string_view> rootNames();

// The eighteen chord types in the order the chord list offers them.
std::span<const ChordType> chordTypes();

// The sharp name of a pitch, 0 (C) to 11 (B).
std::u16string_view pitchName(int pitch);

// Semitones above C of a root name; any text that is not one of the twelve names counts as C.
std::int16_t pitchIndex(std::u16string_view rootName);

// The tones of the chord type with exactly this suffix; an unknown suffix has no tones.
const TonePlan& tonePlan(std::u16string_view suffix);

// Resolves the root list's text and stores its pitch index in the root register.
void setRoot(Controls& controls);

}  // namespace kavlo
