#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/json/Json.h"
#include "framework/base/TLogger.h"
#include "framework/persistence/SaveFileWriter.h"
#include "framework/persistence/SaverData.h"

namespace Lorq {

// One save: a data object kept as plain JSON text in save folder + "/" + name + ".jss".
// The object is turned into bytes on the main thread; only the bytes go to the worker.
class FileSaver {
public:
    explicit FileSaver(std::string pFileName);
    virtual ~FileSaver() = default;
    FileSaver(const FileSaver&) = delete;
    FileSaver& operator=(const FileSaver&) = delete;

    const std::string& filePath() const { return mFilePath; }
    const std::string& fileName() const { return mFileName; }
    const std::shared_ptr<SaverData>& curData() const { return mCurData; }
    // Changed (or a write failed) since the last completed write.
    bool isDirty() const { return mWriter->isDirty(); }
    SaveFileWriter& writer() { return *mWriter; }

    // Marks the save changed; the manager writes it at its next check.
    void Save() { mWriter->MarkChanged(); }
    // Writes now (on a worker) when changed and no write of this file is under way.
    void Checker();
    // Writes on a worker thread.
    virtual void SaveImmediately();
    // Writes on the calling thread, after the writes under way (used at quit).
    virtual void SaveImmediatelyInMain();
    // The whole file as text; a file that cannot be read raises the framework exception.
    virtual std::string LoadImmediately();

    // The loaded object; on the first call the file is read, or a fresh object is made (and
    // written at once) when there is no file or it cannot be read. An unreadable file is moved
    // aside, never lost. Later calls return the same object without reading the file again. The
    // after-load hooks run on every call.
    template <class T>
    std::shared_ptr<T> Load();

    // Deletes the file (after the writes under way).
    void Delete();
    void InitData();
    // save folder + "/" + pBaseFileName + ".jss"; the folder is made when missing.
    static std::string GetDestPath(const std::string& pBaseFileName);

protected:
    // The bytes of the file for the current data (main thread).
    virtual std::string MakeSaveBytes();
    // Savers of transforms hold no data object.
    virtual bool holdsData() const { return true; }
    void SetAside();

    std::string mFilePath;
    std::shared_ptr<SaverData> mCurData;
    std::string mFileName;
    std::shared_ptr<SaveFileWriter> mWriter;

private:
    bool MakeBytesOrKeepFile(std::string& pBytes);
    void AfterLoad();
    bool FileExists() const;

    std::function<std::string(const SaverData&)> mToText;
};

template <class T>
std::shared_ptr<T> FileSaver::Load() {
    static_assert(std::is_base_of_v<SaverData, T>, "save data derives from SaverData");
    if (!holdsData()) {
        TLogger::Error("Save '" + mFileName + "' holds transforms, not a data object.");
        return nullptr;
    }
    if (mCurData) {
        std::shared_ptr<T> same = std::dynamic_pointer_cast<T>(mCurData);
        if (!same) {
            TLogger::Error("Save '" + mFileName + "' is already loaded as another type.");
            return nullptr;
        }
        AfterLoad();
        return same;
    }
    mWriter->WaitIdle(); // read what the writes under way leave behind
    std::shared_ptr<T> data;
    if (FileExists()) {
        try {
            const std::string text = LoadImmediately();
            auto parsed = std::make_shared<T>();
            Eng::Json::FromText(text, *parsed);
            data = parsed;
        } catch (const std::exception& e) {
            TLogger::LogEx(e, "JsonServer Load Error");
            SetAside();
        }
    }
    mToText = [](const SaverData& pData) { return Eng::Json::ToText(static_cast<const T&>(pData)); };
    if (data) {
        mCurData = data;
    } else {
        data = std::make_shared<T>();
        mCurData = data;
        InitData();
        SaveImmediately();
    }
    AfterLoad();
    return data;
}

} // namespace Lorq
