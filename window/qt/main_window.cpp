#include "window/qt/main_window.hpp"

#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "engine/refresh.hpp"
#include "window/form/form.hpp"
#include "window/form/layout.hpp"
#include "window/form/spoken.hpp"
#include "window/qt/accessibility.hpp"
#include "window/qt/app_icon.hpp"
#include "window/qt/chord_caption.hpp"
#include "window/qt/drop_down_list.hpp"
#include "window/qt/line.hpp"
#include "window/qt/list_field_accessible.hpp"
#include "window/qt/palette_colour.hpp"
#include "window/qt/tab_control.hpp"
#include "window/qt/text.hpp"
#include "window/qt/twips.hpp"

namespace kavlo {
namespace {

// Names a control and puts it at its place on the form.
template <typename Control>
Control* placed(Control* control, const char* name, const layout::Box& box) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(pixelRect(box));
    return control;
}

// Screen readers hear each item in words: "major" for the empty suffix, "major seven" for
// "M7".
DropDownList* createList(const char* name, const layout::Box& box, std::u16string_view role,
                         FormList kind, QWidget* parent) {
    const auto spokenItem = [kind](const QString& text) {
        return toQString(spoken::listItem(kind, toText(text)));
    };
    auto* list = placed(new DropDownList(parent, spokenItem), name, box);
    list->setAccessibleName(toQString(role));
    list->setEditText(toQString(form::listText));
    return list;
}

}  // namespace

MainWindow::MainWindow() {
    installAccessibility();
    setObjectName(QString::fromLatin1(form::formName));
    setWindowTitle(toQString(form::windowCaption));
    resize(pixelRect(layout::clientArea).size());
    setBackgroundRole(paletteRole(form::background));
    setAutoFillBackground(true);

    SSTab1 =
        placed(new TabControl(pixels(layout::tabStripHeight), this), "SSTab1", layout::tabControl);
    SSTab1->addPage(piano);
    SSTab1->addPage(guitar);
    SSTab1->setCurrentIndex(form::firstPage);

    txtRoot = placed(new QLineEdit(this), "txtRoot", layout::txtRoot);
    txtRoot->hide();

    cmdShow =
        placed(new QPushButton(toQString(form::showCaption), this), "cmdShow", layout::cmdShow);
    cmdShow->hide();

    cboChord = createList("cboChord", layout::cboChord, form::chordListName, FormList::chord, this);
    cboRoot = createList("cboRoot", layout::cboRoot, form::rootListName, FormList::root, this);

    Line2 = new Line(layout::line2, this);

    lblChord =
        placed(new ChordCaption(toQString(form::labelText), this), "lblChord", layout::lblChord);
    lblChord->setFont(
        QFont(toQString(form::captionFontFamily), form::captionFontPoints, QFont::Bold));
    // Left-aligned whatever the direction of the text: a caption in a right-to-left script
    // still starts at the label's left edge.
    lblChord->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    // Whatever the user typed is shown as it stands, never read as markup.
    lblChord->setTextFormat(Qt::PlainText);
    lblChord->setBackgroundRole(paletteRole(form::background));
    lblChord->setForegroundRole(paletteRole(form::captionText));
    lblChord->setAutoFillBackground(true);

    // The lists come first in the tab order, then the tabs.
    setTabOrder(cboRoot, cboChord);
    setTabOrder(cboChord, SSTab1->tabBar());

    connect(cboRoot, &DropDownList::clicked, this, &MainWindow::cboRootClick);
    connect(cboChord, &DropDownList::clicked, this, &MainWindow::cboChordClick);
    connect(cmdShow, &QPushButton::clicked, this, &MainWindow::cmdShowClick);
}

void MainWindow::showEvent(QShowEvent* event) {
    // The form loads once, just before it first appears.
    if (!loaded_) {
        loaded_ = true;
        formLoad(*this);
    }
    QWidget::showEvent(event);
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The icon is drawn once the form's first picture is on its way to the screen: the window
    // manager puts it in the title bar and the task bar as soon as it is set, so none of the
    // first frame waits for it.
    if (!iconSet_) {
        iconSet_ = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(appIcon()); });
    }
}

DropDownList* MainWindow::listOf(FormList list) const {
    return list == FormList::root ? cboRoot : cboChord;
}

void MainWindow::appendItems(FormList list, std::span<const std::u16string_view> items) {
    QStringList texts;
    for (const std::u16string_view item : items) {
        texts << toQString(item);
    }
    listOf(list)->appendItems(texts);
}

void MainWindow::clickItem(FormList list, int index) {
    listOf(list)->click(index);
}

void MainWindow::cboRootClick() {
    cmdShowClick();
}

void MainWindow::cboChordClick() {
    cmdShowClick();
}

void MainWindow::cmdShowClick() {
    refresh(*this);
    for (int page = 0; page < SSTab1->count(); ++page) {
        SSTab1->page(page)->publish();
    }
}

Text MainWindow::rootRegister() const {
    return toText(txtRoot->text());
}

void MainWindow::setRootRegister(const Text& text) {
    txtRoot->setText(toQString(text));
}

void MainWindow::setCaption(const Text& caption) {
    lblChord->setCaption(toQString(caption), cboRoot->currentText());
    const QString spokenName = toQString(spoken::chordName(caption, rootText()));
    sayChord(*cboRoot, spokenName);
    sayChord(*cboChord, spokenName);
    emit captionChanged(lblChord->text());
}

Text MainWindow::rootText() const {
    return toText(cboRoot->currentText());
}

Text MainWindow::chordText() const {
    return toText(cboChord->currentText());
}

}  // namespace kavlo
