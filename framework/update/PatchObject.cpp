/*
 * Carries one bundle from web request to staged file and reports the outcome through callbacks.
 * PatchManager keeps these objects in a pool, so Init opens a run and Dispose clears it; the name
 * has to be set before StartDownload, which uses the address built from it. State and serial
 * together let a web callback recognise that its run is over. Success and failure end in the same
 * completion, and stored tells them apart.
 */
#include "framework/update/PatchObject.h"

#include <span>

#include "engine/crypto/Digest.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/GameConst.h"
#include "framework/base/ModuleEntry.h"
#include "framework/base/TLogger.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/LoadHelper.h"
#include "framework/resources/PatchFolder.h"
#include "framework/update/UpdaterManager.h"
#include "framework/update/WebRequestManager.h"
#include "framework/util/FileHelper.h"

namespace Lorq {

namespace {

// Shared by all objects and raised before use, so the first run gets 1 and 0 means an object that
// was never initialised.
std::uint64_t sNextSerial = 0;

// Compares without regard to case, so "9AF0" equals "9af0".
bool SameHex(const std::string& pA, const std::string& pB) {
    if (pA.size() != pB.size()) return false;
    for (std::size_t i = 0; i < pA.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(pA[i])) != std::tolower(static_cast<unsigned char>(pB[i]))) return false;
    return true;
}

} // namespace

PatchObject* PatchObject::SetAbName(std::string pAbName) {
    mAbName = std::move(pAbName);
    GenDownloadUrl();
    return this;
}

PatchObject* PatchObject::SetIndex(int pIndex) {
    mIndex = pIndex;
    return this;
}

PatchObject* PatchObject::SetPropress(ProgressCallback pCallback) {
    mProgress = std::move(pCallback);
    return this;
}

PatchObject* PatchObject::SetComplete(CompleteCallback pCallback) {
    mComplete = std::move(pCallback);
    return this;
}

void PatchObject::GenDownloadUrl() {
    mDownloadUrl = FileHelper::CombinePath({UpdaterManager::DownloadUrl(), LoadHelper::AbNameWithExtention(mAbName)});
}

void PatchObject::StartDownload() {
    state = PatchState::Downloading;
    // A reused object may already serve another bundle when an old request answers: the lambda
    // holds 7, mSerial is 9, and the data is ignored.
    const std::uint64_t serial = mSerial;
    mWebRequest = TovlinApp::Web()->Request(mDownloadUrl);
    mWebSerial = mWebRequest->serial();
    mWebRequest
        ->OnComplete([this, serial](const std::vector<std::uint8_t>* pData) {
            if (mSerial == serial && state == PatchState::Downloading) DownloadComplete(pData);
        })
        ->OnProgress([this, serial](float pValue) {
            if (mSerial == serial && state == PatchState::Downloading) ProgressData(pValue);
        });
}

// The checks run in the order file name, list entry, length, MD5, and the first to fail logs its
// reason and returns false. Nothing is staged before all have passed.
bool PatchObject::StoreBundle(const std::string& pAbName, const std::vector<std::uint8_t>* pData) {
    const std::string fileName = LoadHelper::AbNameWithExtention(pAbName);
    if (!LoadHelper::IsBundleFileName(fileName)) {
        TLogger::Error("ZK__ DownloadComplete refused bundle name \"" + pAbName + "\"");
        return false;
    }
    // Without a registered updater the entry stays null, and the bundle is refused just like an
    // unlisted one.
    UpdaterManager* updater = ModuleEntry::FindModule<UpdaterManager>() ? TovlinApp::Updater() : nullptr;
    const VersionFile::VersionData* entry = updater ? updater->FindAbData(pAbName) : nullptr;
    if (!entry) {
        TLogger::Error("ZK__ DownloadComplete Size Error: " + fileName + " is not in the server version list");
        return false;
    }
    // A null pData is refused here, which is why the code below can dereference it.
    if (!pData || pData->size() != static_cast<std::size_t>(entry->size)) {
        TLogger::Error("ZK__ DownloadComplete Size Error: " + fileName + " expected " + std::to_string(entry->size) + " bytes, " +
                       (pData ? "received " + std::to_string(pData->size()) : std::string("received nothing (the download failed)")));
        return false;
    }
    if (updater->checkDigest) {
        const std::string md5 = Eng::Digest::ToHex(Eng::Digest::Md5(std::span(pData->data(), pData->size())));
        if (!SameHex(md5, entry->md5Value)) {
            TLogger::Error("ZK__ DownloadComplete Digest Error: " + fileName + " has MD5 " + md5 + ", the version file says " +
                           entry->md5Value);
            return false;
        }
    }
    // Staged only: the set switches once every bundle of it has arrived (PatchFolder::Commit).
    std::string error;
    if (!PatchFolder::Stage(fileName, std::string(pData->begin(), pData->end()), error)) {
        TLogger::Error("ZK__ DownloadComplete " + error);
        return false;
    }
    return true;
}

void PatchObject::DownloadComplete(const std::vector<std::uint8_t>* pData) {
    try {
        // If this throws, the assignment never happens and stored keeps the false from Init.
        // Finish still runs, so whoever counts completions is not left waiting.
        stored = StoreBundle(mAbName, pData);
    } catch (const std::exception& e) {
        TLogger::LogEx(e, "");
    }
    Finish();
}

void PatchObject::Finish() {
    // Set before the callback, so a second web answer for this run fails the Downloading test and
    // cannot complete it again.
    state = PatchState::Complete;
    if (!mComplete) return;
    // A copy: the callback may start the next run, which replaces the member.
    const auto call = mComplete;
    TLogger::Guard([&] { call(mIndex); });
}

void PatchObject::ProgressData(float pValue) {
    if (!mProgress) return;
    const auto call = mProgress;
    TLogger::Guard([&] { call(mIndex, pValue); });
}

void PatchObject::Init() {
    state = PatchState::Prepare;
    stored = false;
    mSerial = ++sNextSerial;
}

void PatchObject::Dispose() {
    // Leaving Downloading already shuts out late web callbacks, before the next Init hands out a
    // new serial.
    state = PatchState::None;
    // Only our own request: the operation may have gone back to the pool and serve someone else.
    if (mWebRequest)
        if (auto* web = static_cast<WebRequestManager*>(ModuleEntry::FindModule<WebRequestManager>()))
            web->CancelRequest(mWebRequest, mWebSerial);
    mWebRequest = nullptr;
    mWebSerial = 0;
    // Clearing the callbacks also releases what they captured, such as the shared counters of a
    // download group.
    mProgress = nullptr;
    mComplete = nullptr;
    mAbName.clear();
    mDownloadUrl.clear();
    mIndex = 0;
}

} // namespace Lorq
