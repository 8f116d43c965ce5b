/*
 * Builds the chord window and carries each pick from the lists to the keyboard and fretboard. The
 * constructor creates the controls and fills both shape arrays; the first show event then loads
 * the lists. A pick ends in cmdShowClick, which hands the window to refresh and then lets the
 * shapes repaint. The overrides at the end read and write the widgets directly, so display state
 * lives in the widgets themselves.
 */
#include "main_window.hpp"

#include <QFont>

#include "accessibility.hpp"
#include "app_icon.hpp"
#include "display_rules.hpp"
#include "layout.hpp"
#include "palette_colour.hpp"
#include "refresh.hpp"
#include "twips.hpp"
#include "vocabulary.hpp"

namespace kavlo {
namespace {

QRect place(const layout::Box& box) {
    return pixelRect(box.left, box.top, box.width, box.height);
}

// Names a control and puts it at its place on the form.
template <typename Control>
Control* placed(Control* control, const char* name, const layout::Box& box) {
    nameControl(control, name);
    control->setGeometry(place(box));
    return control;
}

Line* createLine(const layout::Segment& segment, QWidget* parent) {
    auto* line = new Line(pixels(segment.x1), pixels(segment.y1), pixels(segment.x2),
                          pixels(segment.y2), parent);
    nameControl(line, segment.name);
    return line;
}

// toString makes a deep copy, so the result stays valid after the viewed characters are gone.
QString toQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

Text toText(const QString& text) {
    return text.toStdU16String();
}

}  // namespace

MainWindow::MainWindow() {
    // The factory has to be in place before the lists are built, because the accessible interface
    // of a list's field is asked for while the list is still making it.
    installAccessibility();
    nameControl(this, "frmKavloG");
    setWindowTitle(QStringLiteral("Kavlo"));
    setWindowIcon(appIcon());
    resize(place(layout::clientArea).size());
    setBackgroundRole(paletteRole(colours::menuBackground));
    setAutoFillBackground(true);

    SSTab1 =
        placed(new TabControl(pixels(layout::tabStripHeight), this), "SSTab1", layout::tabControl);
    // Piano is added before Guitar to match pianoPage 0 and guitarPage 1; the latter selects the
    // page in front below.
    TabPage* piano = SSTab1->addPage(QStringLiteral("Piano"));
    piano->setAccessibleName(QStringLiteral("Piano"));
    piano->setAccessibleDescription(QStringLiteral("Two-octave keyboard"));
    createKeyboard(piano);
    TabPage* guitar = SSTab1->addPage(QStringLiteral("Guitar"));
    guitar->setAccessibleName(QStringLiteral("Guitar"));
    guitar->setAccessibleDescription(QStringLiteral("Fretboard, open strings to fret 4"));
    createFretboard(guitar);
    SSTab1->setCurrentIndex(guitarPage);

    txtRoot = placed(new QLineEdit(this), "txtRoot", layout::txtRoot);
    txtRoot->hide();

    cmdShow = placed(new QPushButton(QStringLiteral("Show"), this), "cmdShow", layout::cmdShow);
    cmdShow->hide();

    cboChord = placed(new DropDownList(this), "cboChord", layout::cboChord);
    cboChord->setAccessibleName(QStringLiteral("Chord type"));
    cboChord->setEditText(QStringLiteral("Combo1"));

    cboRoot = placed(new DropDownList(this), "cboRoot", layout::cboRoot);
    cboRoot->setAccessibleName(QStringLiteral("Root"));
    cboRoot->setEditText(QStringLiteral("Combo1"));

    Line2 = createLine(layout::line2, this);

    lblChord =
        placed(new ChordCaption(QStringLiteral("Label1"), this), "lblChord", layout::lblChord);
    lblChord->setFont(QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold));
    lblChord->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Whatever the user typed is shown as it stands, never read as markup.
    lblChord->setTextFormat(Qt::PlainText);
    lblChord->setBackgroundRole(paletteRole(colours::menuBackground));
    lblChord->setForegroundRole(paletteRole(colours::windowText));
    lblChord->setAutoFillBackground(true);

    // The lists come first in the tab order, then the tabs.
    setTabOrder(cboRoot, cboChord);
    // Each call puts its second widget right after its first, so this one must follow the
    // root-to-chord call. Creation order alone would put the tabs first and the chord list before
    // the root list.
    setTabOrder(cboChord, SSTab1->tabBar());

    connect(cboRoot, &DropDownList::clicked, this, &MainWindow::cboRootClick);
    connect(cboChord, &DropDownList::clicked, this, &MainWindow::cboChordClick);
    connect(cmdShow, &QPushButton::clicked, this, &MainWindow::cmdShowClick);
}

void MainWindow::showEvent(QShowEvent* event) {
    // The form loads once, just before it first appears.
    if (!loaded_) {
        // A hidden window that is shown again gets another show event, and a second formLoad would
        // append every item twice. Setting the flag first also keeps a show event raised during
        // loading from starting another.
        loaded_ = true;
        formLoad();
    }
    QWidget::showEvent(event);
}

void MainWindow::createKeyboard(QWidget* page) {
    // Siblings created later lie on top, so keyStacking decides which key covers which where they
    // overlap, while shpKey is still indexed by key number.
    for (const int i : layout::keyStacking) {
        const layout::KeyPlace& key = layout::keys[i];
        auto* shape = new Shape(Shape::Form::rectangle, colours::keyAtRest, page);
        nameControl(shape, "shpKey", i);
        shape->setGeometry(pixelRect(key.left, key.top, layout::keyWidth, layout::keyHeight));
        shpKey[i] = shape;
    }
}

void MainWindow::createFretboard(QWidget* page) {
    for (const layout::Segment& segment : layout::fretboardLines) {
        createLine(segment, page);
    }
    for (const layout::StringDots& string : layout::strings) {
        for (int fret = 0; fret < 5; ++fret) {
            const int p = string.positions[fret];
            const Colour design = p == mirroredDot ? colours::designDot29 : colours::designDot;
            auto* dot =
                new Shape(fret == 0 ? Shape::Form::square : Shape::Form::circle, design, page);
            dot->setGeometry(
                pixelRect(layout::fretLeft[fret], string.top, layout::dotSize, layout::dotSize));
            Shape1[p] = dot;
        }
    }
    // The dots are stacked and named in position order.
    for (int p = 0; p < dotCount; ++p) {
        // The pass above runs string by string; raising in ascending order leaves the highest
        // position on top. The string tables must cover each position from 0 to dotCount - 1,
        // since an unfilled slot is a null pointer.
        nameControl(Shape1[p], "Shape1", p);
        Shape1[p]->raise();
    }
}

void MainWindow::formLoad() {
    QStringList roots;
    for (const std::u16string_view name : rootNames()) {
        roots << toQString(name);
    }
    cboRoot->appendItems(roots);
    cboRoot->pick(0);

    QStringList suffixes;
    for (const ChordType& type : chordTypes()) {
        suffixes << toQString(type.suffix);
    }
    cboChord->appendItems(suffixes);
    cboChord->pick(0);
}

void MainWindow::cboRootClick() {
    cmdShowClick();
}

void MainWindow::cboChordClick() {
    cmdShowClick();
}

void MainWindow::cmdShowClick() {
    // The shapes are asked to repaint only after refresh has returned, so they compare and draw
    // final values.
    refresh(*this);
    for (Shape* key : shpKey) {
        key->repaintIfChanged();
    }
    for (Shape* dot : Shape1) {
        dot->repaintIfChanged();
    }
}

void MainWindow::setKeyFill(int key, Colour fill) {
    // at() throws std::out_of_range for a key outside 0 to keyCount - 1 instead of writing past
    // the array.
    shpKey.at(key)->setFill(fill);
}

bool MainWindow::dotVisible(int dot) const {
    return Shape1.at(dot)->isShown();
}

void MainWindow::setDotVisible(int dot, bool visible) {
    Shape1.at(dot)->setShown(visible);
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
    // In an editable list this is the text in the field, which may have been typed and match no
    // item.
    return toText(cboRoot->currentText());
}

Text MainWindow::chordText() const {
    return toText(cboChord->currentText());
}

}  // namespace kavlo
