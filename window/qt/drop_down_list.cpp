#include "window/qt/drop_down_list.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStandardItemModel>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "window/qt/compact_list_style.hpp"
#include "window/qt/state_signals.hpp"
#include "window/qt/text.hpp"

namespace kavlo {

namespace {

// One style serves every list and lives as long as the application.
QStyle* compactListStyle() {
    static QPointer<CompactListStyle> style;
    if (style.isNull()) {
        style = new CompactListStyle();
        style->setParent(QApplication::instance());
    }
    return style;
}

// The list's items, which tell screen readers each item's text in words when they ask.
class SpokenItems final : public QStandardItemModel {
  public:
    SpokenItems(DropDownList::SpokenItem spokenItem, QObject* parent)
        : QStandardItemModel(parent), spokenItem_(std::move(spokenItem)) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::AccessibleTextRole && spokenItem_) {
            return spokenItem_(QStandardItemModel::data(index, Qt::DisplayRole).toString());
        }
        return QStandardItemModel::data(index, role);
    }

  private:
    DropDownList::SpokenItem spokenItem_;
};

}  // namespace

DropDownList::DropDownList(QWidget* parent, SpokenItem spokenItem) : QComboBox(parent) {
    setModel(new SpokenItems(std::move(spokenItem), this));
    setStyle(compactListStyle());
    setEditable(true);
    // Qt would otherwise add the typed text as a new item on Return,
    setInsertPolicy(QComboBox::NoInsert);
    // complete it case-insensitively while typing,
    setCompleter(nullptr);
    // and, when editing finishes, select an item matching the typed text and report it as
    // picked. Typed text is the user's own and never a pick: the typed-text tests guard these
    // two lines.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);

    // Any text may be typed or pasted, however long.
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());

    connect(this, &QComboBox::activated, this, &DropDownList::clickInOpenList);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!typed_) {
            typed_ = true;
            emit typingBegan();
        }
    });
}

void DropDownList::appendItems(std::span<const std::u16string_view> items) {
    QStringList texts;
    for (const std::u16string_view item : items) {
        texts << toQString(item);
    }
    appendItems(texts);
}

QString DropDownList::shownInWords() const {
    const int item = typed_ ? -1 : findText(currentText(), Qt::MatchExactly);
    return item < 0 ? currentText() : itemData(item, Qt::AccessibleTextRole).toString();
}

Text DropDownList::text() const {
    return toText(currentText());
}

void DropDownList::appendItems(const QStringList& items) {
    // Adding the first item would otherwise select it and replace the field's text.
    const QString text = currentText();
    const QSignalBlocker quiet(this);
    addItems(items);
    setEditText(text);
    popupFitted_ = false;
}

// Every item shows at once, save where the list could run off the output unseen. Under Wayland
// the program knows neither where its window lies nor whether the compositor moves an open list
// that would run off the output (Weston does not), and a desktop's panels are not in the
// output's available part. On an output lower than the window and the whole list together, the
// list keeps within the window's own height below the field, which is on the output wherever a
// window that is itself on it lies; the rest is a scroll away.
int DropDownList::rowsThatStayOnTheOutput() const {
    if (QGuiApplication::platformName() != QLatin1String("wayland") || count() == 0) {
        return count();
    }
    const QWidget* top = window();
    const int rowHeight = std::max(1, view()->sizeHintForRow(0));
    const QWidget* popup = view()->window();
    const int chrome = popup->height() > view()->height() ? popup->height() - view()->height()
                                                          : 2 * view()->frameWidth();
    const int whole = count() * rowHeight + chrome;
    if (top->frameGeometry().height() + whole <= screen()->availableGeometry().height()) {
        return count();
    }
    const int below = top->height() - mapTo(top, QPoint(0, height())).y();
    return std::clamp((below - chrome) / rowHeight, 1, count());
}

void DropDownList::showPopup() {
    // Each item in full, beside the scroll bar where the list scrolls; the items are measured
    // when the list first opens, not while the form starts.
    if (!popupFitted_) {
        popupFitted_ = true;
        widestItem_ = 0;
        for (int i = 0; i < count(); ++i) {
            widestItem_ =
                std::max(widestItem_, view()->fontMetrics().horizontalAdvance(itemText(i)));
        }
    }
    const int rows = rowsThatStayOnTheOutput();
    const int scrollBar =
        rows < count() ? view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    view()->setMinimumWidth(widestItem_ + scrollBar +
                            4 * view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8);
    QWidget* popup = view()->window();
    if (!popup->property("kavloWatched").toBool()) {
        popup->setProperty("kavloWatched", true);
        popup->installEventFilter(this);
        // After Qt's own filter, so seen before it.
        view()->installEventFilter(this);
    }
    setMaxVisibleItems(rows);
    QComboBox::showPopup();
    // The open list's view has the keyboard now, with the current item already set: Qt tells
    // screen readers of an item only as the keys move to it, so the one the list opens on is
    // told here, as a native list's is. Orca then says it, and that the list opened on it.
    const QModelIndex current = view()->currentIndex();
    if (QAccessible::isActive() && current.isValid()) {
        QAccessibleEvent focus(view(), QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
}

namespace {

// The keys that close an open list and pick the item it points at, as Windows' own list does.
bool closesAndPicks(const QKeyEvent& key) {
    const bool alt = key.modifiers() & Qt::AltModifier;
    const bool arrow = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
    return (arrow && alt) || (key.key() == Qt::Key_F4 && !alt);
}

bool leaves(const QKeyEvent& key) {
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

}  // namespace

bool DropDownList::keyInOpenList(const QKeyEvent& key) {
    if (closesAndPicks(key)) {
        // Closed by the key that opens it, the list picks the item it points at, unless that
        // is the pick already standing in the field.
        const int pointed = view()->currentIndex().row();
        hidePopup();
        if (pointed >= 0 && (pointed != currentIndex() || typed_)) {
            clickInOpenList(pointed);
        }
        return true;
    }
    if (leaves(key)) {
        // Left with Tab, it closes picking nothing, and the keyboard goes on.
        hidePopup();
        focusNextPrevChild(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
        return true;
    }
    return false;
}

bool DropDownList::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched == view() && view()->isVisible() && keyEvent) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (event->type() == QEvent::KeyPress) {
            return keyInOpenList(key);
        }
        // Qt's own list would close on these before their press comes, picking nothing.
        if (closesAndPicks(key) || leaves(key)) {
            event->accept();
            return true;
        }
    }
    if (watched == view()->window() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        tellExpanded(this, event->type() == QEvent::Show);
    }
    return QComboBox::eventFilter(watched, event);
}

void DropDownList::clickInOpenList(int index) {
    pickedInOpenList_ = true;
    click(index);
    pickedInOpenList_ = false;
}

void DropDownList::click(int index) {
    typed_ = false;
    setCurrentIndex(index);
    // Clicking the current item again after typing must still put the item's text back; the
    // text is set once only, as every change of it is a change that screen readers hear.
    if (currentText() != itemText(index)) {
        setEditText(itemText(index));
    }
    emit clicked();
}

void DropDownList::type(const QString& text) {
    setEditText(text);
    if (!typed_) {
        typed_ = true;
        emit typingBegan();
    }
}

int DropDownList::itemOfTypedText() const {
    const QString typed = currentText();
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return 0;
}

void DropDownList::step(int by) {
    if (count() == 0) {
        return;
    }
    if (typed_ && !currentText().isEmpty()) {
        click(itemOfTypedText());
        return;
    }
    const int next = currentIndex() + by;
    if (next >= 0 && next < count()) {
        click(next);
    }
}

void DropDownList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool stepping = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                          key == Qt::Key_PageDown;
    if (stepping && !(event->modifiers() & Qt::AltModifier) && !view()->isVisible()) {
        step(key == Qt::Key_Down || key == Qt::Key_PageDown ? 1 : -1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DropDownList::wheelEvent(QWheelEvent* event) {
    if (view()->isVisible()) {
        QComboBox::wheelEvent(event);
        return;
    }
    // One notch is 120 eighths of a degree; a turn the other way starts again from nothing.
    constexpr int notch = 120;
    const int delta = event->angleDelta().y();
    event->accept();
    if (delta == 0) {
        return;
    }
    if ((delta > 0) != (wheelTurn_ > 0)) {
        wheelTurn_ = 0;
    }
    wheelTurn_ += delta;
    while (std::abs(wheelTurn_) >= notch) {
        // Turned away from the user, the wheel goes up the list.
        step(wheelTurn_ > 0 ? -1 : 1);
        wheelTurn_ -= wheelTurn_ > 0 ? notch : -notch;
    }
}

}  // namespace kavlo
