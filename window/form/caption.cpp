/*
 * Splits a chord caption into its root and the rest, and wraps each part in Unicode directional
 * isolates, so that the writing direction of one cannot reorder the other.
 */
#include "window/form/caption.hpp"

namespace kavlo::form {
namespace {

constexpr char16_t firstStrongIsolate = u'\u2068';
constexpr char16_t popDirectionalIsolate = u'\u2069';

void appendIsolated(std::u16string& out, std::u16string_view run) {
    out += firstStrongIsolate;
    out += run;
    out += popDirectionalIsolate;
}

}  // namespace

CaptionRuns captionRuns(std::u16string_view caption, std::u16string_view root) {
    // A caption that does not start with the root becomes the first run whole, leaving the suffix
    // empty.
    if (!caption.starts_with(root)) {
        return {caption, {}};
    }
    return {caption.substr(0, root.size()), caption.substr(root.size())};
}

std::u16string captionAsLaidOut(std::u16string_view caption, std::u16string_view root) {
    const CaptionRuns runs = captionRuns(caption, root);
    std::u16string out;
    out.reserve(caption.size() + 4);
    appendIsolated(out, runs.root);
    appendIsolated(out, runs.suffix);
    return out;
}

}  // namespace kavlo::form
