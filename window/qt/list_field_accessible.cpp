/*
 * Gives the line edit inside a DropDownList an accessible object whose text is either the chord in
 * words or the typed text. heardText makes that choice, and the offsets, the announcements and the
 * test for hidden events all rest on it. Announcements go out through heardChanged, which raises a
 * shared flag so that isHiddenFieldText does not count them among the changes to hide. Edits from
 * a screen reader go to DropDownList::type, and its typingBegan signal leads back to heardChanged.
 */
#include "window/qt/list_field_accessible.hpp"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <algorithm>

#include "window/qt/drop_down_list.hpp"

namespace kavlo {
namespace {

bool sayingOurs = false;

// Tells screen readers that what they hear of the field changed.
void heardChanged(QLineEdit* field, const QString& before, const QString& after) {
    if (after == before) {
        return;
    }
    // The flag must be up before the event goes out: the field may still show "m7" while the words
    // are heard, and isHiddenFieldText would then count this event as hidden too.
    sayingOurs = true;
    QAccessibleTextUpdateEvent changed(field, 0, before, after);
    QAccessible::updateAccessibility(&changed);
    sayingOurs = false;
}

// Null when the field's parent is not a DropDownList; isHiddenFieldText relies on that to pass
// over other line edits.
DropDownList* listOf(const QObject* field) {
    return qobject_cast<DropDownList*>(field->parent());
}

class ListFieldAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
  public:
    explicit ListFieldAccessible(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {
        // From the chord in words to the typed text as it stands.
        QObject::connect(listOf(field), &DropDownList::typingBegan, field, [field] {
            // The list has already marked itself as typed when this signal comes, so heardText
            // would no longer give the words; they are read from spokenChord instead. The lambda
            // holds only the field, which is also the connection's context, so it does not depend
            // on this object's lifetime.
            heardChanged(field, listOf(field)->spokenChord(), field->text());
        });
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::TextInterface:
                // The text interfaces are separate bases at their own addresses, so each pointer
                // must be cast to its base before it becomes a void pointer.
                return static_cast<QAccessibleTextInterface*>(this);
            case QAccessible::EditableTextInterface:
                return static_cast<QAccessibleEditableTextInterface*>(this);
            default:
                return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Value:
                return heardText(list());
            case QAccessible::Name:
                return list().accessibleName();
            default:
                return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.focusable = true;
        return state;
    }

    // Offsets count in the heard text; while it is the chord in words, the whole field is one
    // place and the caret sits after it.
    QString text(int start, int end) const override {
        return textBetween(heardText(list()), start, end);
    }
    int characterCount() const override { return static_cast<int>(heardText(list()).size()); }
    int cursorPosition() const override {
        return list().typed() ? field()->cursorPosition() : characterCount();
    }
    void setCursorPosition(int position) override {
        // An offset into the words has no counterpart in the symbols shown, so it moves the caret
        // only in typed text.
        if (list().typed()) {
            field()->setCursorPosition(position);
        }
    }

    // A pick's text selected is the chord in words selected.
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && selectionCount() == 1) {
            *start = list().typed() ? field()->selectionStart() : 0;
            *end = list().typed() ? field()->selectionEnd() : characterCount();
        }
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int start, int end) override {
        if (list().typed()) {
            // QLineEdit takes a length, not an end: 2 to 5 selects 3 characters.
            field()->setSelection(start, end - start);
        }
    }

    QRect characterRect(int) const override {
        return QRect(field()->mapToGlobal(QPoint(0, 0)), field()->size());
    }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // Edits made through a screen reader are typing: they leave the chord in words.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        // Over a pick the edit starts from empty text, so both offsets clamp to 0 and the new text
        // replaces the pick whole. In typed "Cmaj7", replacing 1 to 4 with "m" gives "Cm7".
        QString typed = list().typed() ? field()->text() : QString();
        start = std::clamp(start, 0, static_cast<int>(typed.size()));
        end = std::clamp(end, start, static_cast<int>(typed.size()));
        list().type(typed.replace(start, end - start, text));
    }

  private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
    DropDownList& list() const { return *listOf(field()); }
};

}  // namespace

// The field must already be the child of a DropDownList, as the constructor connects to that list
// at once.
QAccessibleInterface* listFieldAccessible(QLineEdit* field) {
    return new ListFieldAccessible(field);
}

QString textBetween(const QString& text, int start, int end) {
    const int size = static_cast<int>(text.size());
    start = std::clamp(start, 0, size);
    // An end before the start gives an empty text. For "G major", 2 and -1 give "major".
    end = end < 0 ? size : std::clamp(end, start, size);
    return text.mid(start, end - start);
}

QString heardText(const DropDownList& list) {
    return list.typed() || list.spokenChord().isEmpty() ? list.currentText() : list.spokenChord();
}

bool isHiddenFieldText(const QAccessibleEvent& event) {
    switch (event.type()) {
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
            break;
        default:
            return false;
    }
    const auto* field = qobject_cast<const QLineEdit*>(event.object());
    const DropDownList* list = field == nullptr ? nullptr : listOf(field);
    // Typed text is heard as shown, so its changes are never hidden.
    return list != nullptr && !sayingOurs && heardText(*list) != list->currentText();
}

void sayChord(DropDownList& list, const QString& spokenName) {
    // Read before the new words are stored, or both texts would be the same and nothing would be
    // announced.
    const QString before = heardText(list);
    list.setSpokenChord(spokenName);
    // A pick in the open list gives the field the focus again, and with it the new chord.
    if (!list.pickedInOpenList()) {
        heardChanged(list.lineEdit(), before, heardText(list));
    }
}

}  // namespace kavlo
