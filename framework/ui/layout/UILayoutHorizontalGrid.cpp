/*
 * Adds the row limit to the shared grid table, so a template can set it beside the spacing and
 * cell size.
 */
#include "framework/ui/layout/UILayoutHorizontalGrid.h"

namespace Lorq {

const Eng::ComponentFields& UILayoutHorizontalGrid::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UILayoutHorizontalGrid>(
        "UILayoutHorizontalGrid", &UILayoutGrid::Fields(), {{"rowLimit", &UILayoutHorizontalGrid::rowLimit}});
    return sFields;
}

} // namespace Lorq
