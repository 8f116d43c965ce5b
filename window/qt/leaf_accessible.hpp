#pragma once

#include <QAccessible>
#include <QAccessibleInterface>

namespace kavlo {

// An accessible object with no children and no QObject of its own, told of by its parent: a
// key, a dot, a tab.
class LeafAccessible : public QAccessibleInterface {
  public:
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent()->window(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

}  // namespace kavlo
