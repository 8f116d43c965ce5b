#pragma once

#include <QProxyStyle>

namespace kavlo {

// The lists are narrow: the drop-down button is as wide as it can be while every item's text
// still shows in full in the field with the platform's default font (9 pixels; one more and
// "1+2+5" is cut).
class CompactListStyle final : public QProxyStyle {
    Q_OBJECT

  public:
    static constexpr int buttonWidth = 9;

    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
};

}  // namespace kavlo
