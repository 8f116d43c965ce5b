#include "window/qt/main_window.hpp"

#include <QFont>
#include <QLineEdit>
#include <QPushButton>

#include "engine/display_rules.hpp"
#include "engine/refresh.hpp"
#include "window/form/form.hpp"
#include "window/form/layout.hpp"
#include "window/qt/accessibility.hpp"
#include "window/qt/app_icon.hpp"
#include "window/qt/chord_caption.hpp"
#include "window/qt/drop_down_list.hpp"
#include "window/qt/palette_colour.hpp"
#include "window/qt/shapes.hpp"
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

Line* createLine(const layout::Segment& segment, QWidget* parent) {
    return new Line(segment.name, pixels(segment.x1), pixels(segment.y1), pixels(segment.x2),
                    pixels(segment.y2), parent);
}

DropDownList* createList(const char* name, const layout::Box& box, std::u16string_view role,
                         QWidget* parent) {
    auto* list = placed(new DropDownList(parent), name, box);
    list->setAccessibleName(toQString(role));
    list->setEditText(toQString(form::listText));
    return list;
}

}  // namespace

MainWindow::MainWindow() {
    installAccessibility();
    setObjectName(QString::fromLatin1(form::formName));
    setWindowTitle(toQString(form::windowCaption));
    setWindowIcon(appIcon());
    resize(pixelRect(layout::clientArea).size());
    setBackgroundRole(paletteRole(form::background));
    setAutoFillBackground(true);

    SSTab1 =
        placed(new TabControl(pixels(layout::tabStripHeight), this), "SSTab1", layout::tabControl);
    TabPage* piano = SSTab1->addPage(toQString(form::pianoCaption));
    piano->setAccessibleName(toQString(form::pianoCaption));
    piano->setAccessibleDescription(toQString(form::pianoDescription));
    createKeyboard(piano);
    TabPage* guitar = SSTab1->addPage(toQString(form::guitarCaption));
    guitar->setAccessibleName(toQString(form::guitarCaption));
    guitar->setAccessibleDescription(toQString(form::guitarDescription));
    createFretboard(guitar);
    SSTab1->setCurrentIndex(form::firstPage);

    txtRoot = placed(new QLineEdit(this), "txtRoot", layout::txtRoot);
    txtRoot->hide();

    cmdShow =
        placed(new QPushButton(toQString(form::showCaption), this), "cmdShow", layout::cmdShow);
    cmdShow->hide();

    cboChord = createList("cboChord", layout::cboChord, form::chordListName, this);
    cboRoot = createList("cboRoot", layout::cboRoot, form::rootListName, this);

    Line2 = createLine(layout::line2, this);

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

void MainWindow::createKeyboard(QWidget* page) {
    for (const int i : layout::keyStacking) {
        const layout::KeyPlace& key = layout::keys[i];
        auto* shape =
            new Shape(Shape::Role::key, i, Shape::Form::rectangle, colours::keyAtRest, page);
        shape->setGeometry(pixelRect(key.left, key.top, layout::keyWidth, layout::keyHeight));
        shpKey[i] = shape;
    }
}

void MainWindow::createFretboard(QWidget* page) {
    for (const layout::Segment& segment : layout::fretboardLines) {
        createLine(segment, page);
    }
    // The dots are created, and so stacked, in position order.
    for (int p = 0; p < dotCount; ++p) {
        const layout::DotPlace place = layout::placeOfDot(p);
        const Colour design = p == mirroredDot ? colours::designDot29 : colours::designDot;
        const Shape::Form form = place.fret == 0 ? Shape::Form::square : Shape::Form::circle;
        auto* dot = new Shape(Shape::Role::dot, p, form, design, page);
        dot->setGeometry(pixelRect(layout::fretLeft[place.fret], place.string->top, layout::dotSize,
                                   layout::dotSize));
        Shape1[p] = dot;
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
    for (Shape* key : shpKey) {
        key->publish();
    }
    for (Shape* dot : Shape1) {
        dot->publish();
    }
}

void MainWindow::setKeyFill(int key, Colour fill) {
    shpKey.at(key)->setFill(fill);
}

bool MainWindow::dotVisible(int dot) const {
    return Shape1.at(dot)->drawn();
}

void MainWindow::setDotVisible(int dot, bool visible) {
    Shape1.at(dot)->setDrawn(visible);
}

Colour MainWindow::dotFill(int dot) const {
    return Shape1.at(dot)->fill();
}

void MainWindow::setDotFill(int dot, Colour fill) {
    Shape1.at(dot)->setFill(fill);
}

Text MainWindow::rootRegister() const {
    return toText(txtRoot->text());
}

void MainWindow::setRootRegister(const Text& text) {
    txtRoot->setText(toQString(text));
}

void MainWindow::setCaption(const Text& caption) {
    lblChord->setText(toQString(caption));
    emit captionChanged(lblChord->text());
}

Text MainWindow::rootText() const {
    return toText(cboRoot->currentText());
}

Text MainWindow::chordText() const {
    return toText(cboChord->currentText());
}

}  // namespace kavlo
