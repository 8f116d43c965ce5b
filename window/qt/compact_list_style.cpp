/*
 * Narrows a combo box's drop-down button to buttonWidth and leaves the rest to the text field;
 * other geometry queries go to the base style.
 */
#include "window/qt/compact_list_style.hpp"

#include <QStyleOptionComplex>

namespace kavlo {

QRect CompactListStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                       SubControl subControl, const QWidget* widget) const {
    if (control == CC_ComboBox) {
        const QRect whole = option->rect;
        switch (subControl) {
            case SC_ComboBoxArrow:
                // With left 0 and width 60, right() is 59: the button spans 51 to 59 and the field
                // 1 to 50. visualRect mirrors both for right-to-left layouts.
                return visualRect(option->direction, whole,
                                  QRect(whole.right() - buttonWidth + 1, whole.top(), buttonWidth,
                                        whole.height()));
            case SC_ComboBoxEditField:
                return visualRect(option->direction, whole,
                                  QRect(whole.left() + 1, whole.top() + 1,
                                        whole.width() - buttonWidth - 1, whole.height() - 2));
            default:
                break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

}  // namespace kavlo
