#pragma once

#include <QComboBox>
#include <QStringList>

namespace kavlo {

// An editable drop-down list: the user may pick an item or type any text. Clicking an item,
// by mouse, keys or wheel, puts its text into the field and raises clicked(); typing, Return
// and leaving the field raise nothing and leave the typed text exactly as it is.
class DropDownList final : public QComboBox {
    Q_OBJECT

  public:
    explicit DropDownList(QWidget* parent);

    // Adds items at the end without touching the text in the field.
    void appendItems(const QStringList& items);

    // Clicks an item: the program's own pick raises clicked() exactly as the user's does.
    void click(int index);

  signals:
    void clicked();
};

}  // namespace kavlo
