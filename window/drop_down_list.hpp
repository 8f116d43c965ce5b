#pragma once

#include <QComboBox>
#include <QStringList>

namespace kavlo {

// An editable drop-down list: the user may pick an item or type any text. Picking an item puts
// its text into the field and raises clicked(); typing, Return and leaving the field raise
// nothing and leave the typed text exactly as it is.
class DropDownList final : public QComboBox {
    Q_OBJECT

  public:
    explicit DropDownList(QWidget* parent);

    // Adds items at the end without touching the text in the field.
    void appendItems(const QStringList& items);

    // The program's own pick: it raises clicked() exactly as the user's pick does.
    void pick(int index);

  signals:
    void clicked();

  private:
    void picked(int index);
};

}  // namespace kavlo
