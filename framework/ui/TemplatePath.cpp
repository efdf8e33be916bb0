/*
 * Climbs one parent per leading "../", giving null once no parent is left, and passes what remains
 * of the path to Transform::Find.
 */
#include "framework/ui/TemplatePath.h"

namespace Lorq {

Eng::Transform* TemplatePath::Find(Eng::Transform* pFrom, const std::string& pPath) {
    Eng::Transform* at = pFrom;
    std::string rest = pPath;
    while (at && rest.starts_with("../")) {
        at = at->parent();
        rest = rest.substr(3);
    }
    if (!at) return nullptr;
    if (rest.empty() || rest == "." || rest == "..") return rest == ".." ? at->parent() : at;
    return at->Find(rest);
}

} // namespace Lorq
