#pragma once

class QAccessibleEvent;
class QAccessibleInterface;
class QLineEdit;
class QString;

namespace kavlo {

class DropDownList;

// The field of a list as screen readers read it: while it holds a pick, the chord that the
// lists make, in words ("C sharp minor seven", "G major"), and not the symbols that it shows
// ("C#", "m7"), which a synthesiser reads letter by letter or not at all; once the user types,
// the typed text as it stands.
QAccessibleInterface* listFieldAccessible(QLineEdit* field);

// What a screen reader hears of the list's field now.
QString heardText(const DropDownList& list);

// The part of a text that a screen reader asks for, from start to end (-1 for the end), as
// offsets clamped to the text.
QString textBetween(const QString& text, int start, int end);

// A change of the text that the field shows, which screen readers are not to hear while
// they hear the chord in words instead.
bool isHiddenFieldText(const QAccessibleEvent& event);

// Gives both fields the chord in words; a screen reader hears the change in the focused one.
void sayChord(DropDownList& list, const QString& spokenName);

}  // namespace kavlo
