#include "window/qt/accessibility.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

#include "window/form/spoken.hpp"
#include "window/qt/chord_caption.hpp"
#include "window/qt/drop_down_list.hpp"
#include "window/qt/shapes.hpp"
#include "window/qt/text.hpp"

namespace kavlo {
namespace {

class ShapeAccessible final : public QAccessibleWidget {
  public:
    explicit ShapeAccessible(Shape* shape) : QAccessibleWidget(shape, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = state.invisible || !static_cast<const Shape*>(widget())->drawn();
        state.focusable = false;
        return state;
    }
};

// The chord name as a musician says it, worked out only when a screen reader asks.
class CaptionAccessible final : public QAccessibleWidget {
  public:
    explicit CaptionAccessible(ChordCaption* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return toQString(
                spoken::chordName(toText(static_cast<const QLabel*>(widget())->text())));
        }
        return QAccessibleWidget::text(kind);
    }
};

// An editable list: named by its role on the form, its value the text in its field. Qt's own
// combo box on Linux would give its current text as its name.
class ListAccessible final : public QAccessibleWidget {
  public:
    explicit ListAccessible(DropDownList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {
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
        state.expanded = static_cast<const DropDownList*>(widget())->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override {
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
    if (auto* shape = qobject_cast<Shape*>(object)) {
        return new ShapeAccessible(shape);
    }
    if (auto* caption = qobject_cast<ChordCaption*>(object)) {
        return new CaptionAccessible(caption);
    }
    if (auto* list = qobject_cast<DropDownList*>(object)) {
        return new ListAccessible(list);
    }
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    (void)installed;
}

}  // namespace kavlo
