/*
 * Describes a tab strip to screen readers as a list with one child per tab. The strip's object
 * creates tab objects on demand, registers them with Qt's accessibility cache and keeps only their
 * ids, through which later lookups go. A tab object stores just the strip and its index, so
 * caption, place and state are read afresh at each query. Pressing a tab changes the strip's
 * current index, and the tab control's own signal connection then switches the page.
 */
#include "window/qt/tab_strip_accessible.hpp"

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "window/qt/leaf_accessible.hpp"
#include "window/qt/tab_control.hpp"

namespace kavlo {
namespace {

// One tab of the strip: named by its caption, selected while its page is in front, pressed
// to bring its page to the front.
class TabAccessible final : public LeafAccessible, public QAccessibleActionInterface {
  public:
    TabAccessible(TabStrip* strip, int index) : strip_(strip), index_(index) {}

    // The pointer turns null when the strip is destroyed. The text, geometry and state queries
    // dereference it unchecked, so they rely on this being true.
    bool isValid() const override { return !strip_.isNull() && index_ < strip_->count(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(strip_.data());
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? strip_->tabText(index_) : QString();
    }
    QRect rect() const override {
        const QRect tab = strip_->tabRect(index_);
        return QRect(strip_->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        const bool current = strip_->currentIndex() == index_;
        state.selected = current;
        // With tab 1 current and the strip holding the keyboard focus, tab 1 is both selected and
        // focused; without that focus it is only selected.
        state.focused = current && strip_->hasFocus();
        state.invisible = !strip_->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes the action part may lie at another address than
        // this, and a void pointer can't be adjusted later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            strip_->setCurrentIndex(index_);
        }
    }

  private:
    QPointer<TabStrip> strip_;
    int index_;
};

class TabStripAccessible final : public QAccessibleWidget {
  public:
    explicit TabStripAccessible(TabStrip* strip)
        : QAccessibleWidget(strip, QAccessible::PageTabList) {}

    TabStripAccessible(const TabStripAccessible&) = delete;
    TabStripAccessible& operator=(const TabStripAccessible&) = delete;

    // The cache owns the registered tab objects, so they are deleted by id here; otherwise they
    // would outlive the list.
    ~TabStripAccessible() override {
        for (const QAccessible::Id id : tabs_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return strip()->count(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Fills every gap up to the index, so position i always holds tab i: asking first for
        // child 1 registers 0, then 1.
        while (static_cast<int>(tabs_.size()) <= index) {
            tabs_.push_back(QAccessible::registerAccessibleInterface(
                new TabAccessible(strip(), static_cast<int>(tabs_.size()))));
        }
        return QAccessible::accessibleInterface(tabs_[static_cast<std::size_t>(index)]);
    }

    // Finds only tabs that child() has already created; anything else gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < tabs_.size(); ++i) {
            if (QAccessible::accessibleInterface(tabs_[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const int index = strip()->tabAt(strip()->mapFromGlobal(QPoint(x, y)));
        return index < 0 ? nullptr : child(index);
    }

    QAccessibleInterface* focusChild() const override {
        return strip()->hasFocus() ? child(strip()->currentIndex()) : nullptr;
    }

  private:
    TabStrip* strip() const { return static_cast<TabStrip*>(widget()); }

    // Mutable because child() is const yet adds to it.
    mutable std::vector<QAccessible::Id> tabs_;
};

}  // namespace

QAccessibleInterface* tabStripAccessible(TabStrip* strip) {
    return new TabStripAccessible(strip);
}

}  // namespace kavlo
