/*
 * Binds the template names of the column's own fields to its members, on top of the base table;
 * Clone() uses the same table.
 */
#include "framework/ui/layout/UILayoutVertical.h"

namespace Lorq {

const Eng::ComponentFields& UILayoutVertical::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UILayoutVertical>(
        "UILayoutVertical", &UILayout::Fields(),
        {
            {"spacing", &UILayoutVertical::spacing},
            {"cellHeight", &UILayoutVertical::cellHeight},
        });
    return sFields;
}

} // namespace Lorq
