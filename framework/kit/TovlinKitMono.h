#pragma once
#include "engine/core/Component.h"

namespace Lorq::Kit {

// Records the moment the application is left (paused or quit), for the next start's login gap.
class TovlinKitMono : public Eng::Component {
public:
    const char* TypeName() const override { return "TovlinKitMono"; }

    void OnApplicationPause(bool pPaused) override;
    void OnApplicationQuit() override;

private:
    static void SaveLeaveTime();
};

} // namespace Lorq::Kit
