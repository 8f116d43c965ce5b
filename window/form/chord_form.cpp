#include "window/form/chord_form.hpp"

#include <algorithm>

#include "engine/refresh.hpp"
#include "engine/vocabulary.hpp"
#include "window/form/form.hpp"
#include "window/form/spoken.hpp"

namespace kavlo::form {

void ChordForm::cmdShowClick() {
    refresh(*this);
    view_.publishPage(pianoPage);
    view_.publishPage(guitarPage);
}

// The chord is put in words once for each refresh, for every screen reader of every front end.
void ChordForm::setCaption(const Text& caption) {
    const Text root = rootText();
    view_.showCaption(caption, root, spoken::chordName(caption, root));
}

Page& ChordForm::page(int index) {
    return index == pianoPage ? static_cast<Page&>(piano) : guitar;
}

const Page& ChordForm::page(int index) const {
    return index == pianoPage ? static_cast<const Page&>(piano) : guitar;
}

int openListRows() {
    return static_cast<int>(std::max(rootNames().size(), chordTypes().size()));
}

}  // namespace kavlo::form
