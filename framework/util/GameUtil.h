#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"

namespace Eng {
class Camera;
class Transform;
} // namespace Eng

namespace Lorq {

// Device chores.
class GameUtil {
public:
    // The file's length in bytes; a file that cannot be opened raises the framework exception.
    static std::int64_t GetFileSize(const std::string& pPath);
    static bool is32Bit() { return sizeof(void*) != 8; }
    // Unloads engine assets nothing references and hands freed memory back to the system.
    static void GcOnce();
    // The pointer's world point at the depth of pTarget in front of pCamera; a pointer outside the
    // screen is replaced by a random point on it.
    static Eng::Vector3 MousePositionToWorld(const Eng::Camera& pCamera, const Eng::Transform& pTarget);
    static bool netAvailable();
    static bool isWifi();
};

} // namespace Lorq
