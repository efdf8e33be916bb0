#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/LifeToken.h"
#include "engine/core/SceneManager.h"
#include "framework/base/TvGameModule.h"
#include "framework/resources/IAssestResponse.h"
#include "framework/resources/MapLoadData.h"

namespace Lorq {

// Loads and unloads engine scenes by name, and maps: a scene kept in its own bundle, opened
// through the asset manager and then loaded additively. One map load runs at a time.
class SceneManager : public TvGameModule {
public:
    using NameCallback = std::function<void(const std::string&)>;
    using Callback = std::function<void()>;
    using FailCallback = std::function<void(const std::string& pWhy)>;

    void OnEvent(ModuleState pState) override;

    // pCallback receives the name once, in the late pass after the engine finished (or at once
    // in the next late pass when the engine had nothing to load).
    void LoadSceneAsync(const std::string& pName, Eng::LoadSceneMode pMode, NameCallback pCallback);
    void UnloadSceneAsync(const std::string& pName, Callback pComplete);
    // Ignored (neither callback runs) while another map is loading. A map that cannot be found
    // or loaded is logged and ends the load without pComplete; pFailed, when given, hears why.
    void LoadMapAsync(const std::string& pName, Callback pComplete, FailCallback pFailed = nullptr);
    void UnloadMapAsync(const std::string& pName, Callback pComplete);
    // Forgets the map load in flight: it finishes silently.
    void Clear();

    void OnSceneLoaded(IAssestResponse* pResponse);
    void MapLoaded(Eng::SceneOperation* pOp);

    const MapLoadData& curLoadData() const { return mCurLoadData; }

private:
    // Runs pCall once in the next late pass.
    void InNextLatePass(std::function<void()> pCall);
    void FailMap(const std::string& pWhy);

    MapLoadData mCurLoadData;
    FailCallback mMapFailed; // of the map load in flight
    int mLoadSerial = 0;     // which map load an answer belongs to
    Eng::LifeToken mLife;
};

} // namespace Lorq
