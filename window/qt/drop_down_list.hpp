#pragma once

#include <QComboBox>
#include <QKeyEvent>
#include <QStringList>
#include <QWheelEvent>
#include <functional>

#include "window/form/chord_form.hpp"

namespace kavlo {

// An editable drop-down list, with the keys of Windows' own: the user may pick an item or type
// any text. Clicking an item, by mouse, keys or wheel, puts its text into the field and raises
// clicked(); closing the open list with Alt+Up, Alt+Down or F4 picks the item it
// points at, as Return does, and Escape or Tab closes it picking nothing. Typing, Return and
// leaving the field raise nothing and leave the typed text exactly as it is. As Windows'
// own list does, the first arrow key or wheel step after typing picks the first item that
// begins with the typed text, whatever its letter case (the first item when none does; from
// a field emptied, the item after or before the last pick), and
// the wheel steps once per notch however many small steps a touchpad sends.
class DropDownList final : public QComboBox, public form::ListControl {
    Q_OBJECT

  public:
    // What screen readers hear of an item's text, worked out only when one asks.
    using SpokenItem = std::function<QString(const QString& text)>;

    explicit DropDownList(QWidget* parent, SpokenItem spokenItem = {});

    // Adds items at the end without touching the text in the field.
    void appendItems(const QStringList& items);
    void appendItems(std::span<const std::u16string_view> items) override;

    // Clicks an item: the program's own pick raises clicked() exactly as the user's does.
    void click(int index) override;

    // The text in the field.
    Text text() const override;

    // Whether the field holds text that the user typed, not the last pick's.
    bool typed() const { return typed_; }

    // Whether the last pick was made in the open list, which gives the field the focus again.
    bool pickedInOpenList() const { return pickedInOpenList_; }

    // Puts text into the field as typing would, for a screen reader that edits it.
    void type(const QString& text);

    // The text in the field as a screen reader reads it on the screen: a pick's item in words
    // ("minor seven flat five"), typed text as it stands.
    QString shownInWords() const;

    // The chord that the lists make, in words: what a screen reader hears of the field while
    // it holds a pick.
    const QString& spokenChord() const { return spokenChord_; }
    void setSpokenChord(const QString& words) { spokenChord_ = words; }

    // Opens the list, wide enough for every item in full.
    void showPopup() override;

  signals:
    void clicked();
    // The first change that the user types after a pick.
    void typingBegan();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The open list showing or hiding, however it closes, is told to screen readers.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int rowsThatStayOnTheOutput() const;
    int widestItem_ = 0;  // in the list's font, once measured
    // A pick made in the open list, by a click on its item or a key.
    void clickInOpenList(int index);
    // The keys of the open list that Qt's own would leave to others; true when taken.
    bool keyInOpenList(const QKeyEvent& key);
    // One step through the items, from the typed text's item after typing; none beyond
    // either end.
    void step(int by);
    int itemOfTypedText() const;

    bool typed_ = false;
    bool pickedInOpenList_ = false;
    bool popupFitted_ = false;
    QString spokenChord_;
    int wheelTurn_ = 0;  // eighths of a degree turned since the last step, in its direction
};

}  // namespace kavlo
