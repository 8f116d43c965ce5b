#include "window/qt/accessibility.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <vector>

#include "window/qt/chord_caption.hpp"
#include "window/qt/drop_down_list.hpp"
#include "window/qt/leaf_accessible.hpp"
#include "window/qt/list_field_accessible.hpp"
#include "window/qt/tab_control.hpp"
#include "window/qt/tab_strip_accessible.hpp"
#include "window/qt/text.hpp"

namespace kavlo {
namespace {

// A key or dot of a page: a graphic that is not there while it is not drawn.
class ShapeAccessible final : public LeafAccessible {
  public:
    ShapeAccessible(TabPage* page, int index) : page_(page), index_(index) {}

    bool isValid() const override { return !page_.isNull(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(page_.data());
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return toQString(shape().name());
            case QAccessible::Description:
                return toQString(shape().state());
            default:
                return {};
        }
    }

    // A screen reader's review (Orca's flat review) makes one line of the shapes whose
    // middles lie within a few pixels of each other, read left to right: the short sharps
    // would make lines of their own. So a key is told as its columns over the keyboard's
    // whole height, and the keyboard reads as one line in pitch order. Pointing still finds
    // the key drawn under the point (the page's childAt).
    QRect rect() const override {
        QRect place = page_->placeOf(shape());
        if (shape().role == form::PageShape::Role::key) {
            const QRect keyboard = keyboardPlace();
            place.setTop(keyboard.top());
            place.setBottom(keyboard.bottom());
        }
        return QRect(page_->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::Role role() const override { return QAccessible::Graphic; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !shape().drawn || !page_->isVisible();
        return state;
    }

  private:
    const form::PageShape& shape() const { return page_->picture().shape(index_); }

    QRect keyboardPlace() const {
        QRect keyboard;
        const form::Page& picture = page_->picture();
        for (int i = 0; i < picture.shapeCount(); ++i) {
            if (picture.shape(i).role == form::PageShape::Role::key) {
                keyboard |= page_->placeOf(picture.shape(i));
            }
        }
        return keyboard;
    }

    QPointer<TabPage> page_;
    int index_;
};

// A tab page, whose children are its keys or dots, in the order that screen readers read them.
class PageAccessible final : public QAccessibleWidget {
  public:
    explicit PageAccessible(TabPage* page)
        : QAccessibleWidget(page, QAccessible::Client),
          shapes_(static_cast<std::size_t>(page->picture().shapeCount()), 0) {}

    PageAccessible(const PageAccessible&) = delete;
    PageAccessible& operator=(const PageAccessible&) = delete;

    ~PageAccessible() override {
        for (const QAccessible::Id id : shapes_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    int childCount() const override { return static_cast<int>(shapes_.size()); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        QAccessible::Id& id = shapes_[static_cast<std::size_t>(index)];
        if (id == 0) {
            auto* page = static_cast<TabPage*>(widget());
            id = QAccessible::registerAccessibleInterface(
                new ShapeAccessible(page, page->picture().shapeAtReadingPlace(index).index));
        }
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < shapes_.size(); ++i) {
            if (shapes_[i] != 0 && QAccessible::accessibleInterface(shapes_[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // The topmost drawn shape under a point of the screen.
    QAccessibleInterface* childAt(int x, int y) const override {
        const auto* page = static_cast<const TabPage*>(widget());
        const QPoint point = page->mapFromGlobal(QPoint(x, y));
        const form::PageShape* hit = page->picture().topmost(
            [&](const form::PageShape& shape) { return page->placeOf(shape).contains(point); });
        return hit == nullptr ? nullptr : child(hit->readingPlace());
    }

  private:
    mutable std::vector<QAccessible::Id> shapes_;
};

// The chord name as a musician says it.
class CaptionAccessible final : public QAccessibleWidget {
  public:
    explicit CaptionAccessible(ChordCaption* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return static_cast<const ChordCaption*>(widget())->said();
        }
        return QAccessibleWidget::text(kind);
    }
};

// An editable list: named by its role on the form, its value the text in its field. Qt's own
// combo box on Linux would give its current text as its name. Its text, which a screen
// reader's review of the screen (Orca's flat review) reads in the list's place, is what its
// field shows, in words.
class ListAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ListAccessible(DropDownList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("editTextChanged(QString)"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    QString text(int start, int end) const override {
        return textBetween(list().shownInWords(), start, end);
    }
    int characterCount() const override { return static_cast<int>(list().shownInWords().size()); }
    // Read, not edited: the field is where the caret and the selection are.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return list().accessibleName();
            case QAccessible::Value:
                return heardText(list());
            default:
                return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        state.expanded = list().view()->isVisible();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction()) {
            list().showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    DropDownList& list() const { return *static_cast<DropDownList*>(widget()); }
};

// Asked with the most derived class name first, so these come before Qt's own interfaces.
QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* page = qobject_cast<TabPage*>(object)) {
        return new PageAccessible(page);
    }
    if (auto* caption = qobject_cast<ChordCaption*>(object)) {
        return new CaptionAccessible(caption);
    }
    if (auto* list = qobject_cast<DropDownList*>(object)) {
        return new ListAccessible(list);
    }
    if (auto* strip = qobject_cast<TabStrip*>(object)) {
        return tabStripAccessible(strip);
    }
    // Known by its place alone: the field is asked for while the list is still making it.
    if (auto* field = qobject_cast<QLineEdit*>(object)) {
        if (qobject_cast<DropDownList*>(field->parent()) != nullptr) {
            return listFieldAccessible(field);
        }
    }
    return nullptr;
}

QAccessible::UpdateHandler platformUpdates = nullptr;

// Qt offers no way to pass an event on to its own bridge but to be out of its way.
void passOn(QAccessibleEvent* event) {
    const QAccessible::UpdateHandler ours = QAccessible::installUpdateHandler(platformUpdates);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(ours);
}

// The tab strip taking the keyboard is heard as its tab in front taking it, as arrow keys
// between the tabs are: "Guitar page tab", not the strip's "Guitar page tab list".
bool isStripFocus(const QAccessibleEvent& event) {
    return event.type() == QAccessible::Focus && event.child() < 0 &&
           qobject_cast<TabStrip*>(event.object()) != nullptr;
}

void platformUpdate(QAccessibleEvent* event) {
    if (isHiddenFieldText(*event)) {
        return;
    }
    if (isStripFocus(*event)) {
        auto* strip = static_cast<TabStrip*>(event->object());
        QAccessibleEvent tab(strip, QAccessible::Focus);
        tab.setChild(strip->currentIndex());
        passOn(&tab);
        return;
    }
    passOn(event);
}

}  // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        platformUpdates = QAccessible::installUpdateHandler(platformUpdate);
        return true;
    }();
    (void)installed;
}

}  // namespace kavlo
