#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "chord_caption.hpp"
#include "controls.hpp"
#include "drop_down_list.hpp"
#include "shapes.hpp"
#include "tab_control.hpp"

namespace kavlo {

// The form frmKavloG: two lists, the chord name, and the keyboard and fretboard on two tab
// pages. Its controls hold the whole display state; the chord engine reaches it through them.
class MainWindow final : public QWidget, private Controls {
    Q_OBJECT

  public:
    static constexpr int pianoPage = 0;
    static constexpr int guitarPage = 1;

    MainWindow();

    TabControl* SSTab1;
    QLineEdit* txtRoot;
    QPushButton* cmdShow;
    DropDownList* cboChord;
    DropDownList* cboRoot;
    Line* Line2;
    ChordCaption* lblChord;
    std::array<Shape*, keyCount> shpKey{};
    std::array<Shape*, dotCount> Shape1{};

  signals:
    // The chord name has been written, whether or not it changed.
    void captionChanged(const QString& caption);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void formLoad();
    void cboRootClick();
    void cboChordClick();
    void cmdShowClick();

    void createKeyboard(QWidget* page);
    void createFretboard(QWidget* page);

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

    bool loaded_ = false;
};

}  // namespace kavlo
