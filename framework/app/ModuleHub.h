#pragma once

namespace Lorq {

class MonoManager;
class ThreadManager;
class TimerManager;
class EventManager;
class TaskManager;
class AssetManager;
class SaverManager;
class ThingManager;
class SceneManager;
class SoundManager;
class PreloadManager;
class UIManager;
class SettingManager;
class SdkManager;
class PluginManager;
class AdManager;

// One lazily filled accessor per module. Each accessor creates its module on first use through
// the registry; Mono is the frame driver's owner and is never forgotten.
class ModuleHub {
public:
    static MonoManager* Mono();
    static ThreadManager* Thread();
    static TimerManager* Timer();
    static EventManager* Event();
    static TaskManager* Task();
    static AssetManager* Asset();
    static SaverManager* Saver();
    static ThingManager* Thing();
    static SceneManager* Scene();
    static SoundManager* Sound();
    static PreloadManager* Preload();
    static UIManager* UI();
    static SettingManager* Setting();
    static SdkManager* SDK();
    static PluginManager* Plugin();
    static AdManager* Ad();

    // Forgets every module accessor (not Mono).
    static void Clear();
    // Empties the frame driver's callback lists and main-thread queue (a reset's first step).
    static void ClearFrameDriver();

private:
    // The slot's module, created through the registry on first use.
    template <class T>
    static T* Lazy(T*& pSlot);

    static inline ThreadManager* sThreadModule = nullptr;
    static inline TimerManager* sTimerModule = nullptr;
    static inline EventManager* sEventModule = nullptr;
    static inline TaskManager* sTaskModule = nullptr;
    static inline AssetManager* sAssetModule = nullptr;
    static inline SaverManager* sSaverModule = nullptr;
    static inline ThingManager* sThingModule = nullptr;
    static inline SceneManager* sSceneModule = nullptr;
    static inline SoundManager* sSoundModule = nullptr;
    static inline PreloadManager* sPreloadModule = nullptr;
    static inline UIManager* sUIModule = nullptr;
    static inline SettingManager* sSettingModule = nullptr;
    static inline SdkManager* sSdkModule = nullptr;
    static inline PluginManager* sPluginModule = nullptr;
    static inline AdManager* sAdModule = nullptr;
};

} // namespace Lorq
