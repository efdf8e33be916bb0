#pragma once
#include "engine/math/Vector3.h"

namespace Lorq {

enum class SaverType : int { File = 1, Encraypted = 2, Transform = 3 };

// Base of every save data object. A data class needs a public parameterless constructor and its
// saved state in fields declared with ENG_JSON_FIELDS / ENG_JSON_FIELDS_DERIVED.
class SaverData {
public:
    virtual ~SaverData() = default;

    // After loading, when the framework's new-day check is true.
    virtual void OnNewDay() {}
    // After loading, when the framework's new-player check is true.
    virtual void OnNewPlayer() {}
    // When the object is made fresh (no file or an unreadable one) and when the save is deleted.
    virtual void OnFirstBorn() {}
    // After every load.
    virtual void OnEachLoaded() {}
};

// One saved transform: local position, rotation (x, y, z of the quaternion) and scale.
struct SaverTranformData {
    Eng::Vector3 postion;
    Eng::Vector3 rotation;
    Eng::Vector3 scale;
};

} // namespace Lorq
