#pragma once

#include <QTabBar>
#include <QWidget>
#include <vector>

#include "window/form/pages.hpp"

namespace kavlo {

// A page of the tab control, showing one of the form's pages: its frame, then the lines and
// shapes of the page in one paint. It covers the whole control, tab strip included, so that
// what it shows is placed relative to the control's top-left corner whatever the style's page
// frame. Each shape is an accessible child of the page.
class TabPage final : public QWidget {
    Q_OBJECT

  public:
    TabPage(int stripHeight, form::Page& picture, QWidget* parent);

    const form::Page& picture() const { return picture_; }

    // Where a shape of the page lies on it, in logical pixels.
    QRect placeOf(const form::PageShape& shape) const;

    // Repaints, and tells screen readers of, the shapes whose look differs from what the page
    // last showed.
    void publish();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // Tells screen readers that a shape now shows, or no longer does.
    void tellShown(const form::PageShape& shape, bool shown);
    // Tells them so of the page and of every drawn shape, as it comes to the front or goes
    // behind.
    void tellDrawnShapes(bool shown);

    int stripHeight_;
    form::Page& picture_;
};

// Tabs whose strip has a fixed height.
class TabStrip final : public QTabBar {
    Q_OBJECT

  public:
    TabStrip(int height, QWidget* parent);

  protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

  private:
    int height_;
};

// A tab control with captioned pages; switching pages is its own business.
class TabControl final : public QWidget {
    Q_OBJECT

  public:
    TabControl(int stripHeight, QWidget* parent);

    TabPage* addPage(form::Page& picture);
    void setCurrentIndex(int index);
    int currentIndex() const;
    int count() const { return static_cast<int>(pages_.size()); }
    TabPage* page(int index) const { return pages_.at(index); }
    QTabBar* tabBar() const { return strip_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showPage(int index);
    void layoutChildren();

    int stripHeight_;
    TabStrip* strip_;
    std::vector<TabPage*> pages_;
};

}  // namespace kavlo
