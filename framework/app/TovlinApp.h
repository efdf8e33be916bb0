#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Lorq {

class MonoManager;
class ThreadManager;
class TimerManager;
class SaverManager;
class ThingManager;
class SceneManager;
class SoundManager;
class EventManager;
class WebRequestManager;
class IoManager;
class UpdaterManager;
class PatchManager;
class LanguageManager;
class PreloadManager;
namespace Module::Statistic {
class ReporterManager;
}
class UIManager;
class SettingManager;
class SdkManager;
class PluginManager;
class AdManager;

// The framework's one static door: the start-up hook, Init, platform flags, the user id, pause
// and resume through the time scale, and one accessor per module.
class TovlinApp {
public:
    static inline bool isOrganic = false;
    static inline bool isPushOpen = false;
    static inline bool isWin = false;
    static inline bool isAndroid = false;
    static inline bool isEditor = false;
    static inline bool isIOS = false;
    static inline bool isMobile = false;
    static inline bool isFullScreen = false;
    static inline std::string userId;
    static inline float sOldTimeScale = 0;

    static std::string osName();

    // Run by the engine once the first scene's objects exist, before any of them starts.
    static void OnSceneLoaded();
    // Resets the module registry, then initialises the SDK module once per process; called by the
    // game's launch component.
    static void Init();
    static void AttachSDK();
    static void AttachDebugInfo();

    static void Pause();
    static void Resume();
    static void SetUesrId(const std::string& pUserId);
    // The native bridge's language code ("EN-US"), for rooms below the platform's.
    static std::string DeviceLanguage();
    static void Gc();

    static MonoManager* Mono();
    static ThreadManager* Thread();
    static TimerManager* Timer();
    static SaverManager* Saver();
    static ThingManager* Thing();
    static SceneManager* Scene();
    static SoundManager* Sound();
    static EventManager* Event();
    static WebRequestManager* Web();
    static IoManager* IO();
    static UpdaterManager* Updater();
    static PatchManager* Patch();
    static LanguageManager* Lang();
    static PreloadManager* Preload();
    static Module::Statistic::ReporterManager* Reporter();
    static UIManager* UI();
    static SettingManager* Setting();
    static SdkManager* SDK();
    static PluginManager* Plugin();
    static AdManager* Ad();

    // The installed build's version code, from the native host.
    static int VersionCode();

    // The lazy hot update, as the asset loader asks it: whether a bundle ("<name>.mn") has a newer
    // copy on the server, and the download of a group of bundles ("<name>.mn") that switch into
    // the patch folder together (pDone runs once, also on failure).
    static bool BundleHasUpdate(const std::string& pAbNameWithExt);
    static void DownloadBundleGroup(const std::vector<std::string>& pAbNamesWithExt, std::function<void(bool)> pDone);
};

// Fills the platform flags of TovlinApp from the running platform and screen.
class GamePlatformHelper {
public:
    static void Check();
    static void CheckFullScreen();
};

} // namespace Lorq
