/*
 * Binds the template names of the row's own fields to its members, on top of the base table;
 * Clone() uses the same table.
 */
#include "framework/ui/layout/UILayoutHorizontal.h"

namespace Lorq {

const Eng::ComponentFields& UILayoutHorizontal::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UILayoutHorizontal>(
        "UILayoutHorizontal", &UILayout::Fields(),
        {
            {"spacing", &UILayoutHorizontal::spacing},
            {"cellWidth", &UILayoutHorizontal::cellWidth},
        });
    return sFields;
}

} // namespace Lorq
