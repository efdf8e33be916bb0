#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Lorq {

class ULoadData;

// Registers the framework's UI component kinds with the engine's component registry, so that
// window templates can name them ("GUIUniversalComp", "UWinEaseAnim", "UText", ...), and answers
// the templates' sprite and texture names: a plain name from the module of the window being
// made, "SubType/module:name" from that bundle's kept assets. Idempotent.
class UIComponentTypes {
public:
    static void Register();

    // The module whose assets plain names come from, while a window is instantiated.
    static void SetCurrentModule(const ULoadData* pData) { sCurrent = pData; }
    static std::shared_ptr<Eng::Sprite> FindSprite(const std::string& pName);
    static std::shared_ptr<Eng::Texture2D> FindTexture(const std::string& pName);

private:
    static inline const ULoadData* sCurrent = nullptr;
};

} // namespace Lorq
