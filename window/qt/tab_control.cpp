#include "window/qt/tab_control.hpp"

#include <QAccessible>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

#include "window/form/page_painting.hpp"
#include "window/qt/palette_colour.hpp"
#include "window/qt/state_signals.hpp"
#include "window/qt/text.hpp"
#include "window/qt/twips.hpp"

namespace kavlo {
namespace {

// A page painted in the screen's own pixels, so that round dots come out pixel for pixel as
// in every front end; outlines stay one logical pixel wide, at least one screen pixel.
class Canvas {
  public:
    Canvas(QPainter& painter, const QPalette& palette, qreal ratio)
        : painter_(painter), palette_(palette), ratio_(ratio) {
        // Cancels the device pixel ratio that Qt applies to the painter: at ratio 2 the scale of
        // 0.5 makes one unit one screen pixel.
        painter_.scale(1 / ratio_, 1 / ratio_);
    }

    layout::PixelRect place(const layout::Box& box) const {
        return onScreen(layout::toPixels(box));
    }
    layout::PixelRect place(const layout::Segment& line) const {
        return layout::toScreen(line, ratio_);
    }
    int outlineWidth() const { return layout::outlineWidth(ratio_); }
    void fill(const layout::PixelRect& rect, Colour colour) {
        painter_.fillRect(toQRect(rect), toQColor(colour, palette_));
    }

  private:
    layout::PixelRect onScreen(const layout::PixelRect& r) const {
        return layout::scaled(r, ratio_);
    }

    QPainter& painter_;
    const QPalette& palette_;
    qreal ratio_;
};

}  // namespace

TabPage::TabPage(int stripHeight, form::Page& picture, QWidget* parent)
    : QWidget(parent), stripHeight_(stripHeight), picture_(picture) {
    setAutoFillBackground(false);
    setAccessibleName(toQString(picture.caption()));
    setAccessibleDescription(toQString(picture.description()));
}

QRect TabPage::placeOf(const form::PageShape& shape) const {
    return pixelRect(shape.box);
}

void TabPage::publish() {
    picture_.publish([this](const form::PageShape& shape, bool drawnChanged) {
        update(placeOf(shape));
        if (!QAccessible::isActive()) {
            return;
        }
        // Screen readers hear of the new description, and of whether the shape shows.
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        described.setChild(shape.readingPlace());
        QAccessible::updateAccessibility(&described);
        if (drawnChanged && isVisible()) {
            tellShown(shape, shape.drawn);
        }
    });
}

void TabPage::tellShown(const form::PageShape& shape, bool shown) {
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent shownOrHidden(this, changed);
    shownOrHidden.setChild(shape.readingPlace());
    QAccessible::updateAccessibility(&shownOrHidden);
    // Qt's AT-SPI bridge passes no change of visibility on, but it tells of a child shown or
    // hidden: without it, Orca's flat review keeps reading the shapes it knew.
    QAccessibleEvent shownOrHiddenChild(this,
                                        shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    shownOrHiddenChild.setChild(shape.readingPlace());
    QAccessible::updateAccessibility(&shownOrHiddenChild);
    if (QAccessibleInterface* page = QAccessible::queryAccessibleInterface(this)) {
        tellShowing(page->child(shape.readingPlace()), shown);
    }
}

void TabPage::tellDrawnShapes(bool shown) {
    if (!QAccessible::isActive()) {
        return;
    }
    tellShowing(QAccessible::queryAccessibleInterface(this), shown);
    for (const form::PageShape& shape : picture_.shapes()) {
        if (shape.drawn) {
            tellShown(shape, shown);
        }
    }
}

// A page that comes to the front shows, with its shapes; one that goes behind hides them: Orca,
// which keeps what it learnt of the page and of each shape, hears of each.
void TabPage::showEvent(QShowEvent*) {
    tellDrawnShapes(true);
}

void TabPage::hideEvent(QHideEvent*) {
    tellDrawnShapes(false);
}

void TabPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Starts on the strip's last pixel row, so that the tabs overlap the frame's top edge: a strip
    // of 25 in a height of 200 gives top 24 and height 176.
    const QRect frame(0, stripHeight_ - 1, width(), height() - stripHeight_ + 1);
    painter.fillRect(frame, palette().color(QPalette::Window));
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.rect = frame;
    option.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    // Has to follow the frame, which is drawn in logical pixels, because the canvas rescales the
    // painter.
    Canvas canvas(painter, palette(), devicePixelRatioF());
    form::paintPage(picture_, canvas);
}

TabStrip::TabStrip(int height, QWidget* parent) : QTabBar(parent), height_(height) {
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
}

QSize TabStrip::tabSizeHint(int index) const {
    return QSize(QTabBar::tabSizeHint(index).width(), height_);
}

QSize TabStrip::minimumTabSizeHint(int index) const {
    return tabSizeHint(index);
}

TabControl::TabControl(int stripHeight, QWidget* parent)
    : QWidget(parent), stripHeight_(stripHeight), strip_(new TabStrip(stripHeight, this)) {
    connect(strip_, &QTabBar::currentChanged, this, &TabControl::showPage);
}

TabPage* TabControl::addPage(form::Page& picture) {
    auto* page = new TabPage(stripHeight_, picture, this);
    page->setGeometry(rect());
    // Stored before addTab(), since the first tab becomes current at once and showPage() then runs
    // inside that call.
    pages_.push_back(page);
    strip_->addTab(toQString(picture.caption()));
    // A new child is stacked above its siblings, so without this the page would cover the tabs.
    strip_->raise();
    layoutChildren();
    // Adding a later tab leaves the current index alone and sends no signal, so the new page is
    // hidden here.
    showPage(strip_->currentIndex());
    return page;
}

void TabControl::setCurrentIndex(int index) {
    strip_->setCurrentIndex(index);
}

int TabControl::currentIndex() const {
    return strip_->currentIndex();
}

void TabControl::showPage(int index) {
    for (int i = 0; i < count(); ++i) {
        pages_[i]->setVisible(i == index);
    }
}

void TabControl::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void TabControl::layoutChildren() {
    strip_->setGeometry(0, 0, width(), stripHeight_);
    for (TabPage* page : pages_) {
        page->setGeometry(rect());
    }
}

}  // namespace kavlo
