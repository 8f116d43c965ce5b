#pragma once

#include <string>
#include <string_view>

namespace kavlo::form {

// The chord name as it is laid out: the root text, then the suffix on its right, whatever
// their scripts, on a line that reads left to right, each run drawn as typed, its direction
// taken from its own first letter. Left to the text alone, a number after a right-to-left root
// would join the root's run and be drawn on its left. A caption that does not begin with the
// root text is one run.
struct CaptionRuns {
    std::u16string_view root;
    std::u16string_view suffix;
};
CaptionRuns captionRuns(std::u16string_view caption, std::u16string_view root);

// The same as one text, for a layout engine that knows Unicode's isolates: each run isolated,
// so that neither moves the other; the isolates themselves show nothing.
std::u16string captionAsLaidOut(std::u16string_view caption, std::u16string_view root);

}  // namespace kavlo::form
