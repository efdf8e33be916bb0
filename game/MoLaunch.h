#pragma once
#include <string>

#include "engine/core/Component.h"

namespace ZK::Fruit::Vimble {

// The launch scene's component, the first of the game's own code to run: starts the framework,
// loads the map "main", enters the game and unloads "Launch" 2.5 game-seconds later.
class MoLaunch : public Eng::Component {
public:
    static constexpr const char* kLaunchScene = "Launch";
    static constexpr const char* kMapName = "main";
    static constexpr float kUnloadDelay = 2.5f;

    const char* TypeName() const override { return "MoLaunch"; }

    void Start() override;
    void OnMapLoaded();
    // Why the map did not load, once its load has failed; empty while it loads and once it loaded.
    static const std::string& mapError() { return sMapError; }
    void UnloadScene();
    // The desktop shortcut: key A unloads "Launch" at once.
    void Update() override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<MoLaunch>(); }

private:
    static inline std::string sMapError;
};

} // namespace ZK::Fruit::Vimble
