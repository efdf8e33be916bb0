/*
 * Adds the column limit to the shared grid table, so a template can set it beside the grid's other
 * fields.
 */
#include "framework/ui/layout/UILayoutVerticalGrid.h"

namespace Lorq {

const Eng::ComponentFields& UILayoutVerticalGrid::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UILayoutVerticalGrid>(
        "UILayoutVerticalGrid", &UILayoutGrid::Fields(), {{"columnLimit", &UILayoutVerticalGrid::columnLimit}});
    return sFields;
}

} // namespace Lorq
