/*
 * Keeps a registry of savers by name and decides when they write. Init hooks the quit and pause
 * events and starts a repeating check; Dispose unhooks them and empties the registry. Loading goes
 * through CreateSaver, which registers one saver per name, and the later calls work on that same
 * object. The check, pause and quit handlers each walk all registered savers but ask for a
 * different kind of save.
 */
#include "framework/persistence/SaverManager.h"

#include "engine/base/Paths.h"
#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/persistence/EncryptedJsonSaver.h"
#include "framework/persistence/TransformSaver.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/scheduling/TimerManager.h"
#include "framework/util/FileHelper.h"
#include "framework/util/FilerPattern.h"

namespace Lorq {

namespace {
// A save name becomes a file name: no folders, no way out of the save folder.
bool IsPlainName(const std::string& pName) {
    // The explicit length 3 brings the null character into the search set; without it the string
    // would end before that character.
    return !pName.empty() && pName != "." && pName != ".." && pName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
} // namespace

std::string SaverManager::savePath() { return Eng::Paths::persistentDataPath() + "/ilcache"; }

void SaverManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Init) {
        TovlinApp::Mono()->applicationQuit().Add(this, &SaverManager::OnApplicationQuit);
        TovlinApp::Mono()->applicationPause().Add(this, &SaverManager::OnApplicationPause);
        // The id is what lets Dispose remove this timer, whose callback holds a plain this
        // pointer.
        TovlinApp::Timer()->GameSecond([this] { CheckSave(); })->SetLoop(-1)->SetGap(kCheckGap)->SetId(kCheckTimerId);
    } else if (pState == ModuleState::Dispose) {
        TovlinApp::Mono()->applicationQuit().Remove(this, &SaverManager::OnApplicationQuit);
        TovlinApp::Mono()->applicationPause().Remove(this, &SaverManager::OnApplicationPause);
        TovlinApp::Timer()->Remove(kCheckTimerId);
        mSavers.Clear(); // writes under way hold their own bytes
    }
}

std::shared_ptr<FileSaver> SaverManager::GetSaver(const std::string& pFileName) {
    // Find gives a pointer to the stored entry, or null when the name is absent; the caller
    // receives its own shared reference.
    std::shared_ptr<FileSaver>* found = mSavers.Find(pFileName);
    return found ? *found : nullptr;
}

std::shared_ptr<FileSaver> SaverManager::CreateSaver(const std::string& pFileName, SaverType pType) {
    // An existing saver wins whatever pType says, so the kind is fixed by the first call for a
    // name until the saver is removed.
    if (std::shared_ptr<FileSaver> saver = GetSaver(pFileName)) return saver;
    if (!IsPlainName(pFileName)) {
        TLogger::Error("Save name \"" + pFileName + "\" is not a plain file name; no saver.");
        return nullptr;
    }
    std::shared_ptr<FileSaver> saver;
    switch (pType) {
        case SaverType::Transform: saver = std::make_shared<TransformSaver>(pFileName); break;
        case SaverType::Encraypted: saver = std::make_shared<EncryptedJsonSaver>(pFileName); break;
        case SaverType::File: saver = std::make_shared<FileSaver>(pFileName); break;
        // Reached when an int outside the enum was cast to SaverType. Returning before the Add
        // keeps null savers out of the map, which the loops below rely on.
        default:
            TLogger::Error("Unknown save kind " + std::to_string(static_cast<int>(pType)) + " for \"" + pFileName + "\".");
            return nullptr;
    }
    mSavers.Add(pFileName, saver);
    return saver;
}

ExList<SaverTranformData> SaverManager::LoadTransform(const std::string& pName, const ExList<Eng::Transform*>& pData) {
    // The cast gives null both when no saver could be made and when the name is already held by
    // another kind of saver.
    auto saver = std::dynamic_pointer_cast<TransformSaver>(CreateSaver(pName, SaverType::Transform));
    if (!saver) {
        TLogger::Error("Save \"" + pName + "\" is not a transform save.");
        return {};
    }
    return saver->Load(pData);
}

void SaverManager::Save(const std::string& pName) {
    // A name without a registered saver is ignored; nothing is created or written.
    if (std::shared_ptr<FileSaver> saver = GetSaver(pName)) saver->Save();
}

void SaverManager::Delete(const std::string& pName) {
    // Makes a plain saver when none is registered, so a file from an earlier run can be deleted
    // without loading it first.
    std::shared_ptr<FileSaver> saver = CreateSaver(pName, SaverType::File);
    if (!saver) return;
    saver->Delete();
    saver->InitData();
    // Dropped last, so the next Load of this name builds a new saver, possibly of another kind.
    mSavers.Remove(pName);
}

void SaverManager::DeleteAll() {
    try {
        // Has to come before the files are removed: a write still queued or running could
        // otherwise put a file back afterwards.
        for (auto& entry : mSavers) entry.second->writer().CancelAndForget();
        FileHelper::DelFileWithFormat(savePath(), FilerPattern(kExtension));
        for (auto& entry : mSavers) entry.second->InitData();
    } catch (const TvGameException& e) {
        TLogger::LogEx(e, "");
    }
    // Outside the try, so the registry is emptied even when an exception cut the steps above
    // short.
    mSavers.Clear();
}

void SaverManager::CheckSave() {
    for (auto& entry : mSavers) entry.second->Checker();
}

void SaverManager::OnApplicationPause(bool pPause) {
    // The event also arrives with false, when there is nothing to save.
    if (!pPause) return;
    for (auto& entry : mSavers) entry.second->SaveImmediately();
}

void SaverManager::OnApplicationQuit() {
    // Uses the main-thread form, since a job handed to a worker might not finish before the
    // process ends.
    for (auto& entry : mSavers) entry.second->SaveImmediatelyInMain();
}

} // namespace Lorq
