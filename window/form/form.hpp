#pragma once

#include <string_view>

#include "engine/colour.hpp"
#include "window/form/form_controls.hpp"

// The form frmKavloG as every front end builds it: its captions, texts and fonts.
namespace kavlo::form {

inline constexpr std::string_view formName = idOf(Control::frmKavloG);
inline constexpr std::u16string_view windowCaption = u"Kavlo";

inline constexpr std::u16string_view pianoCaption = u"Piano";
inline constexpr std::u16string_view guitarCaption = u"Guitar";
inline constexpr int pianoPage = 0;
inline constexpr int guitarPage = 1;
inline constexpr int firstPage = guitarPage;

// What the controls hold before the form loads.
inline constexpr std::u16string_view listText = u"Combo1";
inline constexpr std::u16string_view labelText = u"Label1";
inline constexpr std::u16string_view showCaption = u"Show";

inline constexpr std::u16string_view captionFontFamily = u"Times New Roman";
inline constexpr int captionFontPoints = 18;

// Screen readers' names for the controls that have no caption of their own.
inline constexpr std::u16string_view rootListName = u"Root";
inline constexpr std::u16string_view chordListName = u"Chord type";
inline constexpr std::u16string_view pianoDescription = u"Keyboard, two octaves from C";
inline constexpr std::u16string_view guitarDescription = u"Fretboard, open strings to fret 4";

// Keys and dots have fixed fills, so their outline is fixed too: black, the default window-text
// colour, stays visible on every fill whatever the desktop's theme. Lines lie on the page and
// follow its text colour.
inline constexpr Colour shapeOutline = rgb(0, 0, 0);
inline constexpr Colour lineColour = colours::windowText;
inline constexpr Colour background = colours::menuBackground;
inline constexpr Colour captionText = colours::windowText;

}  // namespace kavlo::form
