#pragma once

#include <QWidget>
#include <array>

#include "engine/controls.hpp"
#include "window/form/start_up.hpp"

class QLineEdit;
class QPushButton;

namespace kavlo {

class ChordCaption;
class DropDownList;
class Line;
class Shape;
class TabControl;

// The form frmKavloG: two lists, the chord name, and the keyboard and fretboard on two tab
// pages. Its controls hold the whole display state; the chord engine reaches it through them.
// Every control carries the name the form knows it by.
class MainWindow final : public QWidget, private Controls, private LoadingForm {
    Q_OBJECT

  public:
    MainWindow();

  signals:
    // The chord name has been written, whether or not it changed.
    void captionChanged(const QString& caption);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void cboRootClick();
    void cboChordClick();
    void cmdShowClick();

    void createKeyboard(QWidget* page);
    void createFretboard(QWidget* page);

    // Loading, as the shared start-up runs it.
    void appendItems(FormList list, std::span<const std::u16string_view> items) override;
    void clickItem(FormList list, int index) override;
    DropDownList* listOf(FormList list) const;

    // The controls' properties, as the chord engine reads and writes them.
    void setKeyFill(int key, Colour fill) override;
    bool dotVisible(int dot) const override;
    void setDotVisible(int dot, bool visible) override;
    Colour dotFill(int dot) const override;
    void setDotFill(int dot, Colour fill) override;
    Text rootRegister() const override;
    void setRootRegister(const Text& text) override;
    void setCaption(const Text& caption) override;
    Text rootText() const override;
    Text chordText() const override;

    TabControl* SSTab1;
    QLineEdit* txtRoot;
    QPushButton* cmdShow;
    DropDownList* cboChord;
    DropDownList* cboRoot;
    Line* Line2;
    ChordCaption* lblChord;
    std::array<Shape*, keyCount> shpKey{};
    std::array<Shape*, dotCount> Shape1{};

    bool loaded_ = false;
};

}  // namespace kavlo
