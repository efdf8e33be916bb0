#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "framework/resources/IAssestResponse.h"
#include "framework/ui/ULoadData.h"

namespace Lorq {

class BUController;

// Loads a window's asset module (once however many windows share it or ask while it loads),
// instantiates the window's template from it, and releases it when the window closes.
class WindowLoadHelper {
public:
    using Callback = std::function<void(BUController*)>;

    // Makes the window's template available (instantiating it when the window has no scene
    // object), then calls pLoadedCallback with the window: at once when the module is loaded,
    // otherwise when it arrives.
    static void Load(BUController* pUiObj, Callback pLoadedCallback);
    // Forgets the window's module (for every window sharing it) and schedules its disposal.
    static void Unload(BUController* pUiObj);
    static void ClearData();

    static void OnAssetOver(IAssestResponse* pAsset);
    static void InstatiateUI(BUController* pUiObj, ULoadData* pLoadData);
    static void SafeInvoke(const Callback& pCallback, BUController* pTarget);

    static bool IsLoading(const std::string& pUiName) { return sLoadingModule.count(pUiName) != 0; }
    static bool IsLoaded(const std::string& pUiName) { return sLoadedModule.count(pUiName) != 0; }

private:
    static inline std::unordered_map<std::string, ULoadData*> sLoadingModule;
    static inline std::unordered_map<std::string, ULoadData*> sLoadedModule;
};

} // namespace Lorq
