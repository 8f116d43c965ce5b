#include "window/qt/tab_control.hpp"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

namespace kavlo {

TabPage::TabPage(int stripHeight, QWidget* parent) : QWidget(parent), stripHeight_(stripHeight) {
    setAutoFillBackground(false);
}

void TabPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame(0, stripHeight_ - 1, width(), height() - stripHeight_ + 1);
    painter.fillRect(frame, palette().color(QPalette::Window));
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.rect = frame;
    option.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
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

TabPage* TabControl::addPage(const QString& caption) {
    auto* page = new TabPage(stripHeight_, this);
    page->setGeometry(rect());
    pages_.push_back(page);
    strip_->addTab(caption);
    strip_->raise();
    layoutChildren();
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
