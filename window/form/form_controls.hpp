#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Every control of the form frmKavloG, named once. The front ends name their controls from this
// list, the page's scripts take it as a module generated at build time, and the page's markup
// and style are checked against it then.
namespace kavlo::form {

// Each control as control(name), the tab control's tabs as tab(name, page): a tab is known by
// its tab control's name and its page, "SSTab1-tab0".
// clang-format off
#define KAVLO_FORM_CONTROLS(control, tab) \
    control(frmKavloG)                    \
    control(SSTab1)                       \
    control(txtRoot)                      \
    control(cmdShow)                      \
    control(cboChord)                     \
    control(cboRoot)                      \
    control(Line2)                        \
    control(lblChord)                     \
    tab(pianoTab, 0)                      \
    tab(guitarTab, 1)
// clang-format on

#define KAVLO_CONTROL_ENUMERATOR(name) name,
#define KAVLO_TAB_ENUMERATOR(name, page) name,
enum class Control : int { KAVLO_FORM_CONTROLS(KAVLO_CONTROL_ENUMERATOR, KAVLO_TAB_ENUMERATOR) };
#undef KAVLO_CONTROL_ENUMERATOR
#undef KAVLO_TAB_ENUMERATOR

#define KAVLO_CONTROL_ID(name) #name,
#define KAVLO_TAB_ID(name, page) "SSTab1-tab" #page,
inline constexpr auto controlIds =
    std::to_array<std::string_view>({KAVLO_FORM_CONTROLS(KAVLO_CONTROL_ID, KAVLO_TAB_ID)});
#undef KAVLO_CONTROL_ID
#undef KAVLO_TAB_ID

inline constexpr int controlCount = static_cast<int>(controlIds.size());

constexpr std::string_view idOf(Control control) {
    return controlIds[static_cast<std::size_t>(control)];
}

// The tabs' ids begin with their tab control's: the tab control's name is written once.
static_assert(idOf(Control::pianoTab).starts_with(idOf(Control::SSTab1)) &&
              idOf(Control::guitarTab).starts_with(idOf(Control::SSTab1)));

// The order in which the keyboard meets the controls: the two lists, then the tab in front.
inline constexpr std::array tabOrder{Control::cboRoot, Control::cboChord, Control::SSTab1};

}  // namespace kavlo::form
