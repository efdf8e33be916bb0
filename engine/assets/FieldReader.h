#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ComponentFields.h"

namespace Eng {

// Reads a template's component object into a component through its type's field table: each
// described key in the spelling its kind gives (engine/assets/UIComponents.h lists them), then
// the tables' finish steps. A member of the wrong kind, or one the table does not describe,
// throws FieldError naming it. Sprite and texture names go through UIComponents' resolvers.
class FieldReader {
public:
    static void Read(const ComponentFields& pFields, Component& pObject, const ComponentRegistry::Json& pJson);
};

} // namespace Eng
