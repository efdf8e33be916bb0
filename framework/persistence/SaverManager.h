#pragma once
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"
#include "framework/base/TvGameModule.h"
#include "framework/persistence/FileSaver.h"
#include "framework/persistence/SaverData.h"

namespace Lorq {

// Keeps the player's save files. Save(name) only marks a save changed; changed saves are written
// every 5 game-seconds, every save on pause (on workers) and at quit (on the main thread, after
// the writes under way).
class SaverManager : public TvGameModule {
public:
    static constexpr const char* kExtension = ".jss";
    static constexpr const char* kCheckTimerId = "SaverManagerCheckSave";
    static constexpr float kCheckGap = 5;

    ExDictionary<std::string, std::shared_ptr<FileSaver>> mSavers;

    // persistent data + "/ilcache"
    static std::string savePath();

    void OnEvent(ModuleState pState) override;

    // The saver of that name (created when missing) and its data; none for an unknown kind.
    template <class T>
    std::shared_ptr<T> Load(const std::string& pName, SaverType pType) {
        std::shared_ptr<FileSaver> saver = CreateSaver(pName, pType);
        return saver ? saver->Load<T>() : nullptr;
    }
    // The loaded data of an existing saver (none if it is not a T); without one, as Load.
    template <class T>
    std::shared_ptr<T> Get(const std::string& pName, SaverType pType) {
        if (std::shared_ptr<FileSaver> saver = GetSaver(pName)) return std::dynamic_pointer_cast<T>(saver->curData());
        return Load<T>(pName, pType);
    }
    ExList<SaverTranformData> LoadTransform(const std::string& pName, const ExList<Eng::Transform*>& pData);

    void Save(const std::string& pName);
    void Delete(const std::string& pName);
    void DeleteAll();

    std::shared_ptr<FileSaver> GetSaver(const std::string& pFileName);
    // The registered saver of that name whatever its kind, or a new one; none for an unknown
    // kind or a name that is not a plain file name.
    std::shared_ptr<FileSaver> CreateSaver(const std::string& pFileName, SaverType pType);

    void CheckSave();
    void OnApplicationQuit();
    void OnApplicationPause(bool pPause);
};

} // namespace Lorq
