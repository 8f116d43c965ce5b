#include "window/qt/drop_down_list.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <limits>

#include "window/qt/compact_list_style.hpp"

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

}  // namespace

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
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

    connect(this, &QComboBox::activated, this, &DropDownList::click);
}

void DropDownList::appendItems(const QStringList& items) {
    // Adding the first item would otherwise select it and replace the field's text.
    const QString text = currentText();
    const QSignalBlocker quiet(this);
    addItems(items);
    setEditText(text);

    // The lists are short: show every item at once, each in full.
    setMaxVisibleItems(count());
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        widest = std::max(widest, view()->fontMetrics().horizontalAdvance(itemText(i)));
    }
    view()->setMinimumWidth(widest +
                            4 * view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8);
}

void DropDownList::click(int index) {
    setCurrentIndex(index);
    // Clicking the current item again after typing must still put the item's text back.
    setEditText(itemText(index));
    emit clicked();
}

}  // namespace kavlo
