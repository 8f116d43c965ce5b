#pragma once

#include <QWidget>

#include "window/form/pages.hpp"
#include "window/form/start_up.hpp"

class QLineEdit;
class QPushButton;

namespace kavlo {

class ChordCaption;
class DropDownList;
class Line;
class TabControl;

// The form frmKavloG: two lists, the chord name, and the keyboard and fretboard on two tab
// pages. Its controls hold the whole display state; the chord engine reaches it through them.
// Every control carries the name the form knows it by; the keys and dots are those of the
// form's pages, which the tab pages paint.
class MainWindow final : public QWidget, private form::PageControls, private LoadingForm {
    Q_OBJECT

  public:
    MainWindow();

  signals:
    // The chord name has been written, whether or not it changed.
    void captionChanged(const QString& caption);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void cboRootClick();
    void cboChordClick();
    void cmdShowClick();

    // Loading, as the shared start-up runs it.
    void appendItems(FormList list, std::span<const std::u16string_view> items) override;
    void clickItem(FormList list, int index) override;
    DropDownList* listOf(FormList list) const;

    // The controls' texts, as the chord engine reads and writes them.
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

    bool loaded_ = false;
    bool iconSet_ = false;
};

}  // namespace kavlo
