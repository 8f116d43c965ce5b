#pragma once

#include <QProxyStyle>

namespace kavlo {

// The lists are narrow: a slim drop-down button leaves room for every item's text in the
// platform's default font.
class CompactListStyle final : public QProxyStyle {
    Q_OBJECT

  public:
    static constexpr int buttonWidth = 8;

    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
};

}  // namespace kavlo
