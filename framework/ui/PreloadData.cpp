/*
 * Takes batch items from the reference pool, filled with kind and name, and gives them back;
 * releasing null does nothing.
 */
#include "framework/ui/PreloadData.h"

#include "framework/base/ReferencePool.h"

namespace Lorq {

PreloadData* PreloadData::Get(AssetSubType pType, const std::string& pName) {
    auto* data = ReferencePool::Get<PreloadData>();
    data->type = pType;
    data->name = pName;
    return data;
}

void PreloadData::Release(PreloadData* pData) {
    if (pData) ReferencePool::Release(pData);
}

} // namespace Lorq
