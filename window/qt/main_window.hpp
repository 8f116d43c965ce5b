#pragma once

#include <QWidget>

#include "window/form/chord_form.hpp"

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
// form's pages, which the tab pages paint. The form's behaviour is the shared form's: this
// shows and tells what it gives.
class MainWindow final : public QWidget, private form::FormView {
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
    // What the shared form asks of its view.
    form::ListControl& list(FormList which) override;
    Text rootRegister() const override;
    void setRootRegister(const Text& text) override;
    void showCaption(const Text& caption, const Text& root, const std::u16string& said) override;
    void publishPage(int page) override;
    // A control of the form by the name it carries.
    QWidget* widgetOf(form::Control control) const;

    form::ChordForm form_{*this};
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
