#pragma once
#include <string>

#include "framework/base/IReference.h"
#include "framework/resources/AssetSubType.h"

namespace Lorq {

// One item of a preload batch, pooled through ReferencePool.
class PreloadData : public IReference {
public:
    AssetSubType type = AssetSubType::UIModule;
    std::string name;
    void* shareObj = nullptr; // the window controller of a window item

    void Born() override {}
    void Clear() override {
        name.clear();
        shareObj = nullptr;
    }

    static PreloadData* Get(AssetSubType pType, const std::string& pName);
    static void Release(PreloadData* pData);
};

} // namespace Lorq
