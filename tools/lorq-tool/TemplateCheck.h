#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "framework/resources/AssetSubType.h"

namespace LorqTool {

// Reads every component of an object template or a scene root through the component registry,
// as the game will when it makes the object: the engine's, the framework's and the game's kinds
// are all registered, so an unknown type or a field a reader refuses is a fault here and not
// an error line per instance at run time. Sprite and texture names are checked against the
// images of the build: a plain name only in a window template, against its own module;
// "SubType/module:name" against that bundle when this build makes it.
//
// Faults are collected, each naming the file, the object, the component and what its reader
// said (the field, for the readers that name theirs), so one build lists them all.
class TemplateCheck {
public:
    // The image names of a bundle this build makes, or null when it makes no such bundle.
    using ImagesOf = std::function<const std::set<std::string>*(Lorq::AssetSubType, const std::string& pModule)>;

    explicit TemplateCheck(ImagesOf pImagesOf);

    // pOwnImages: the images plain names may use (a window template's module), null elsewhere.
    // pWhere: where the tree stands in its file ("root", "roots[2]").
    void Check(const std::string& pRel, const Eng::ObjectTemplate::Node& pRoot, const std::string& pWhere,
               const std::set<std::string>* pOwnImages);

    const std::vector<std::string>& faults() const { return mFaults; }

private:
    void CheckNode(const std::string& pRel, const Eng::ObjectTemplate::Node& pNode, const std::string& pWhere, const std::string& pObject,
                   const std::set<std::string>* pOwnImages);
    // Why a sprite or texture name finds no image, or empty when it does.
    std::string Unresolved(const std::string& pName, const std::set<std::string>* pOwnImages) const;

    ImagesOf mImagesOf;
    std::vector<std::string> mFaults;
    std::vector<std::string> mAsked; // the sprite and texture names the reader running now asked for
};

} // namespace LorqTool
