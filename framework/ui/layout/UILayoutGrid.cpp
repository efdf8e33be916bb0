/*
 * Ties the template names of the grids' shared fields to the members they fill, with the base
 * layout's table as parent.
 */
#include "framework/ui/layout/UILayoutGrid.h"

namespace Lorq {

const Eng::ComponentFields& UILayoutGrid::Fields() {
    // Built on the first call and kept for the rest of the run, so the table of a derived grid can
    // hold its address as parent.
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UILayoutGrid>("UILayoutGrid", &UILayout::Fields(),
                                                                                       {
                                                                                           {"spacing", &UILayoutGrid::spacing},
                                                                                           {"cellWidth", &UILayoutGrid::cellWidth},
                                                                                           {"cellHeight", &UILayoutGrid::cellHeight},
                                                                                       });
    return sFields;
}

} // namespace Lorq
