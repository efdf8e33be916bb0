#pragma once
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"

namespace Lorq {

class BUController;
class ULoadData;

// Gives the images of a freshly made window what their template names: an image's "sprite" and a
// raw image's "texture", from the window's module. A name the module lacks is reported (bundle,
// template, object, field) and the image goes on without it.
class WindowSpriteBinder {
public:
    static void Bind(BUController* pUiObj, ULoadData* pLoadData, const Eng::ObjectTemplate& pTemplate, Eng::GameObject* pInstance);
};

} // namespace Lorq
