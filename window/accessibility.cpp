/*
 * Supplies screen readers with names, states and actions for the shapes, the chord caption and the
 * drop-down lists. Once installAccessibility has registered the factory, Qt calls it for an object
 * whose interface is wanted, and it picks the matching class by type. Those classes keep no copy
 * of the text: each request reads the widget and passes its values to the free functions below,
 * which turn indexes and fills into words.
 */
#include "accessibility.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

#include "chord_caption.hpp"
#include "display_rules.hpp"
#include "drop_down_list.hpp"
#include "layout.hpp"
#include "shapes.hpp"
#include "vocabulary.hpp"

namespace kavlo {
namespace {

// "C sharp" for pitch 1.
QString spokenPitch(int pitch) {
    // A string view need not end in a null character, so its length is passed on explicitly.
    const std::u16string_view name = pitchName(pitch);
    return spokenChordName(
        QStringView(name.data(), static_cast<qsizetype>(name.size())).toString());
}

class ShapeAccessible final : public QAccessibleWidget {
  public:
    explicit ShapeAccessible(Shape* shape) : QAccessibleWidget(shape, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        const auto* shape = static_cast<const Shape*>(widget());
        // Index and object name together identify the shape. A missing index property reads as 0,
        // and every name other than shpKey is treated as a dot.
        const int index = shape->property("index").toInt();
        const bool isKey = shape->objectName() == QLatin1String("shpKey");
        switch (kind) {
            case QAccessible::Name:
                return isKey ? keyName(index) : dotName(index);
            case QAccessible::Description:
                return isKey ? keyState(shape->fill())
                             : dotState(index, shape->isShown(), shape->fill());
            default:
                return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* shape = static_cast<const Shape*>(widget());
        // A shape can be switched off while its widget is still visible, so isShown() is added to
        // Qt's own test, which already covers a hidden widget.
        state.invisible = state.invisible || !shape->isShown();
        state.focusable = false;
        return state;
    }
};

class CaptionAccessible final : public QAccessibleWidget {
  public:
    explicit CaptionAccessible(ChordCaption* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        // Only the name is respelled; other kinds of text come from Qt unchanged.
        if (kind == QAccessible::Name) {
            return spokenChordName(static_cast<const QLabel*>(widget())->text());
        }
        return QAccessibleWidget::text(kind);
    }
};

// An editable list: named by its role on the form, its value the text in its field. Qt's own
// combo box on Linux would give its current text as its name.
class ListAccessible final : public QAccessibleWidget {
  public:
    explicit ListAccessible(DropDownList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {
        // Registers the signal through which the list controls the objects connected to it. The
        // signature is plain text, so the compiler does not notice if it stops matching.
        addControllingSignal(QStringLiteral("editTextChanged(QString)"));
    }

    QString text(QAccessible::Text kind) const override {
        const auto* list = static_cast<const DropDownList*>(widget());
        switch (kind) {
            case QAccessible::Name:
                return list->accessibleName();
            case QAccessible::Value:
                return list->currentText();
            default:
                return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        // The list counts as expanded while its popup view is visible.
        state.expanded = static_cast<const DropDownList*>(widget())->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override {
        // Every name offered here must be handled in doAction, which opens the popup for this one
        // and leaves the rest to the base class.
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction()) {
            static_cast<DropDownList*>(widget())->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

// Asked with the most derived class name first, so these come before Qt's own interfaces.
QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    // The constructors take exact types, and their methods cast back without checking, so each
    // cast here must match the class created. Qt takes ownership of the returned interface.
    if (auto* shape = qobject_cast<Shape*>(object)) {
        return new ShapeAccessible(shape);
    }
    if (auto* caption = qobject_cast<ChordCaption*>(object)) {
        return new CaptionAccessible(caption);
    }
    if (auto* list = qobject_cast<DropDownList*>(object)) {
        return new ListAccessible(list);
    }
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

}  // namespace

void installAccessibility() {
    // The static initialiser runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    (void)installed;
}

QString spokenChordName(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'#') {
            // The space after the word is dropped at the end of the text: "F#" becomes "F sharp",
            // while "C#m7" becomes "C sharp m7".
            spoken += i + 1 < caption.size() ? QStringLiteral(" sharp ") : QStringLiteral(" sharp");
        } else {
            spoken += caption[i];
        }
    }
    return spoken;
}

QString keyName(int key) {
    // Keys count up from 0 in semitones. Key 13 gives pitch 13 % 12 = 1 and octave 13 / 12 + 1 =
    // 2.
    return QStringLiteral("%1, octave %2").arg(spokenPitch(key % 12)).arg(key / 12 + 1);
}

QString keyState(Colour fill) {
    if (fill == colours::voiceKey) {
        return QStringLiteral("chord tone");
    }
    if (fill == colours::voicePartner) {
        return QStringLiteral("octave partner of a chord tone");
    }
    if (fill == colours::auxKey) {
        return QStringLiteral("auxiliary tone");
    }
    if (fill == colours::auxPartner) {
        return QStringLiteral("octave partner of an auxiliary tone");
    }
    // A fill that matches none of the known colours is still reported as lit, without a reason.
    return fill == colours::keyAtRest ? QStringLiteral("not lit") : QStringLiteral("lit");
}

QString dotName(int dot) {
    for (const layout::StringDots& string : layout::strings) {
        for (int fret = 0; fret < 5; ++fret) {
            if (string.positions[fret] == dot) {
                const QString where =
                    fret == 0 ? QStringLiteral("open") : QStringLiteral("fret %1").arg(fret);
                // Both arguments are filled in by one call, so the inserted text is not searched
                // for placeholders again. A number found on no string falls through to an empty
                // result.
                return QStringLiteral("%1 string, %2").arg(QLatin1String(string.name), where);
            }
        }
    }
    return {};
}

QString dotState(int dot, bool shown, Colour fill) {
    // Tested first, so a hidden dot reveals neither its pitch nor its fill.
    if (!shown) {
        return QStringLiteral("not shown");
    }
    const QString pitch = spokenPitch(pitchOfPosition(dot));
    return fill == colours::lowestDot ? pitch + QStringLiteral(", lowest on its string") : pitch;
}

}  // namespace kavlo
