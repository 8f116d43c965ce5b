#pragma once

#include <QTabBar>
#include <QWidget>
#include <vector>

namespace kavlo {

// A page of the tab control. It covers the whole control, tab strip included, so that what it
// holds is placed relative to the control's top-left corner whatever the style's page frame.
class TabPage final : public QWidget {
    Q_OBJECT

  public:
    TabPage(int stripHeight, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int stripHeight_;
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

    TabPage* addPage(const QString& caption);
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
