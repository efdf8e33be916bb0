#include "framework/util/GameUtil.h"

#include <fstream>
#include <malloc.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/net/Reachability.h"
#include "framework/base/TLogger.h"
#include "framework/util/RandomTool.h"

namespace Lorq {

std::int64_t GameUtil::GetFileSize(const std::string& pPath) {
    std::ifstream file(pPath, std::ios::binary | std::ios::ate);
    if (!file) TLogger::ToEx("GetFileSize: can not open " + pPath);
    // The stream was opened at its end, so the position it reports is the length in bytes.
    const std::streamoff size = file.tellg();
    if (size < 0) TLogger::ToEx("GetFileSize: can not read the length of " + pPath);
    return static_cast<std::int64_t>(size);
}

void GameUtil::GcOnce() {
    Eng::AssetBundle::UnloadUnusedAssets();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

Eng::Vector3 GameUtil::MousePositionToWorld(const Eng::Camera& pCamera, const Eng::Transform& pTarget) {
    Eng::Vector3 screen = Eng::Input::mousePosition();
    if (screen.x > static_cast<float>(Eng::Screen::width())) screen.x = static_cast<float>(RandomTool::Range(0, Eng::Screen::width()));
    if (screen.y > static_cast<float>(Eng::Screen::height())) screen.y = static_cast<float>(RandomTool::Range(0, Eng::Screen::height()));
    const Eng::Vector3 forward = pCamera.forward();
    const Eng::Vector3 toTarget = pTarget.position() - pCamera.transform()->position();
    // The depth is the length of the camera-to-target vector's projection on forward: a target 3
    // to the side and 4 ahead gives 4, not 5. A zero forward has no direction to project on and
    // gives 0.
    screen.z = forward.sqrMagnitude() > 0 ? Eng::Vector3::Project(toTarget, forward).magnitude() : 0.0f;
    return pCamera.ScreenToWorldPoint(screen);
}

bool GameUtil::netAvailable() { return Eng::Reachability::Current() != Eng::Reachability::Kind::NotReachable; }

bool GameUtil::isWifi() { return Eng::Reachability::Current() == Eng::Reachability::Kind::ViaLocalAreaNetwork; }

} // namespace Lorq
