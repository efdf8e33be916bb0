/*
 * Builds a named object that outlives scene loads and hands the caller shared ownership.
 */
#include "framework/core/TransUtil.h"

namespace Lorq {

std::shared_ptr<Eng::GameObject> TransUtil::CreateDontSaveGo(const std::string& pName) {
    auto go = Eng::GameObject::Create(pName);
    Eng::DontDestroyOnLoad(go.get());
    go->transform()->ResetLocal();
    return go;
}

} // namespace Lorq
