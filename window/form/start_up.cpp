/*
 * Loads a form through LoadingForm alone, filling each list before clicking its item 0, with chord
 * suffixes in the vocabulary's order.
 */
#include "window/form/start_up.hpp"

#include <vector>

#include "engine/vocabulary.hpp"

namespace kavlo {

void formLoad(LoadingForm& form) {
    form.appendItems(FormList::root, rootNames());
    form.clickItem(FormList::root, 0);

    std::vector<std::u16string_view> suffixes;
    for (const ChordType& type : chordTypes()) {
        suffixes.push_back(type.suffix);
    }
    form.appendItems(FormList::chord, suffixes);
    form.clickItem(FormList::chord, 0);
}

}  // namespace kavlo
