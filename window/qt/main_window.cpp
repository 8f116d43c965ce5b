#include "window/qt/main_window.hpp"

#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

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

// Names a control as the form knows it and puts it at its place on the form.
template <typename Widget>
Widget* placed(Widget* control, form::Control name, const layout::Box& box) {
    control->setObjectName(nameOf(name));
    control->setGeometry(pixelRect(box));
    return control;
}

// Screen readers hear each item in words: "major" for the empty suffix, "major seven" for
// "M7".
DropDownList* createList(form::Control name, const layout::Box& box, std::u16string_view role,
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
    setObjectName(nameOf(form::Control::frmKavloG));
    setWindowTitle(toQString(form::windowCaption));
    resize(pixelRect(layout::clientArea).size());
    setBackgroundRole(paletteRole(form::background));
    setAutoFillBackground(true);

    SSTab1 = placed(new TabControl(pixels(layout::tabStripHeight), this), form::Control::SSTab1,
                    layout::tabControl);
    SSTab1->addPage(form_.piano);
    SSTab1->addPage(form_.guitar);
    SSTab1->setCurrentIndex(form::firstPage);

    txtRoot = placed(new QLineEdit(this), form::Control::txtRoot, layout::txtRoot);
    txtRoot->hide();

    cmdShow = placed(new QPushButton(toQString(form::showCaption), this), form::Control::cmdShow,
                     layout::cmdShow);
    cmdShow->hide();

    cboChord = createList(form::Control::cboChord, layout::cboChord, form::chordListName,
                          FormList::chord, this);
    cboRoot = createList(form::Control::cboRoot, layout::cboRoot, form::rootListName,
                         FormList::root, this);

    Line2 = new Line(layout::line2, this);

    lblChord = placed(new ChordCaption(toQString(form::labelText), this), form::Control::lblChord,
                      layout::lblChord);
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

    // The keyboard meets the controls in the form's order, the tab control at its tab strip.
    QWidget* before = nullptr;
    for (const form::Control control : form::tabOrder) {
        QWidget* next = control == form::Control::SSTab1 ? SSTab1->tabBar() : widgetOf(control);
        if (before != nullptr) {
            setTabOrder(before, next);
        }
        before = next;
    }

    connect(cboRoot, &DropDownList::clicked, this, [this] { form_.cboRootClick(); });
    connect(cboChord, &DropDownList::clicked, this, [this] { form_.cboChordClick(); });
    connect(cmdShow, &QPushButton::clicked, this, [this] { form_.cmdShowClick(); });
}

void MainWindow::showEvent(QShowEvent* event) {
    // The form loads once, just before it first appears.
    if (!loaded_) {
        loaded_ = true;
        form_.load();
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

QWidget* MainWindow::widgetOf(form::Control control) const {
    return findChild<QWidget*>(nameOf(control), Qt::FindDirectChildrenOnly);
}

form::ListControl& MainWindow::list(FormList which) {
    return which == FormList::root ? *cboRoot : *cboChord;
}

Text MainWindow::rootRegister() const {
    return toText(txtRoot->text());
}

void MainWindow::setRootRegister(const Text& text) {
    txtRoot->setText(toQString(text));
}

void MainWindow::showCaption(const Text& caption, const Text& root, const std::u16string& said) {
    const QString saidText = toQString(said);
    lblChord->setCaption(toQString(caption), toQString(root), saidText);
    sayChord(*cboRoot, saidText);
    sayChord(*cboChord, saidText);
    emit captionChanged(lblChord->text());
}

void MainWindow::publishPage(int page) {
    SSTab1->page(page)->publish();
}

}  // namespace kavlo
