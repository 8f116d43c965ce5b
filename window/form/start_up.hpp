#pragma once

#include <span>
#include <string_view>

namespace kavlo {

enum class FormList { root, chord };

// What loading needs of a front end's form.
class LoadingForm {
  public:
    virtual ~LoadingForm() = default;

    // Adds items at the end of a list, leaving the text in its field as it is.
    virtual void appendItems(FormList list, std::span<const std::u16string_view> items) = 0;

    // Selects an item as the program; it raises the list's Click just as a user's pick does.
    virtual void clickItem(FormList list, int index) = 0;
};

// The form's Load: fills the root list and picks C while the chord list is still empty (a
// refresh that writes "CCombo1"), then fills the chord list and picks the major chord (a
// second refresh, ending on C major).
void formLoad(LoadingForm& form);

}  // namespace kavlo
