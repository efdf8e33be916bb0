/*
 * Runs one hot update on a headless engine that lives only as long as the update, a slice per
 * call. Begin writes a settings file holding the download address, boots the engine and starts the
 * updater. Frame then turns the engine's loop once per call until the updater's finish callback
 * sets a shared flag or a deadline passes. End has to come last: it reads the outcome, then takes
 * the engine down and deletes the settings file.
 */
#include "WebUpdate.h"

#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/base/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/PlayerLoop.h"
#include "framework/app/FrameworkProcess.h"
#include "framework/app/TovlinApp.h"
#include "framework/platform/SettingManager.h"
#include "framework/resources/GamePath.h"
#include "framework/update/DownloadAb.h"
#include "framework/update/UpdaterManager.h"

namespace Fruit {

namespace {

// The update's own settings name the download address; they live outside the data folder, so
// nothing of them reaches IndexedDB.
constexpr const char* kSettingsFile = "/tmp/fruit-update-settings.json";
// Real time for the whole update, not for one download.
constexpr std::chrono::seconds kTimeout{120};

// Set only by the updater's finish callback, so it stays false on a timeout; End tells the two
// endings apart by it.
bool sDone = false;
std::chrono::steady_clock::time_point sDeadline;

} // namespace

void WebUpdate::Begin(const std::string& pUrl, const std::string& pDataDir, const std::string& pStreamingDir) {
    std::fprintf(stderr, "fruit: hot update from %s\n", pUrl.c_str());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before UseSettingsFile is given its path.
    std::ofstream(kSettingsFile) << nlohmann::json{
        {"game", {{"gameId", 1}, {"version", 1}, {"channelId", 1001}, {"subChannelId", 1001}, {"downloadUrl", pUrl}}},
        {"allSetting",
         nlohmann::json::array()}}.dump();
    Lorq::SettingManager::UseSettingsFile(kSettingsFile);
    Eng::Paths::SetPersistentDataPath(pDataDir);
    Eng::Paths::SetStreamingAssetsPath(pStreamingDir);
    Eng::Application::Boot({.virtualClock = true, .headless = true});
    Eng::Application::AddStartupHook(&Lorq::TovlinApp::OnSceneLoaded);
    Eng::SceneManager::RegisterScene("Launch", [](Eng::Scene&) {});
    Eng::Application::LoadFirstScene("Launch");
    Eng::PlayerLoop::RunFrame();
    // Cleared before StartUpdate, so a finish reported during that call is not wiped out.
    sDone = false;
    sDeadline = std::chrono::steady_clock::now() + kTimeout;
    Lorq::TovlinApp::Updater()->StartUpdate(
        Lorq::UpdaterMode::UpdateOnce, [](float) {},
        [](const std::string& pMessage) { std::fprintf(stderr, "fruit: %s\n", pMessage.c_str()); }, [] { sDone = true; });
}

bool WebUpdate::Frame() {
    // The deadline is checked only between loop turns, so a finish that comes in the last turn
    // still counts as done.
    if (sDone || std::chrono::steady_clock::now() >= sDeadline) return false;
    Eng::PlayerLoop::RunFrame();
    return !sDone;
}

std::string WebUpdate::End(bool& pApplied) {
    Lorq::UpdaterManager* updater = Lorq::TovlinApp::Updater();
    const Lorq::DownloadAb* downloader = updater->downloader();
    // Outcome values are taken before Reset and Shutdown below. Without a downloader the count is
    // 0 and pApplied is false.
    const int listed = downloader ? static_cast<int>(downloader->downloadList().size()) : 0;
    pApplied = downloader && downloader->applied();
    const std::string problem = updater->lastError();
    Lorq::FrameworkProcess::Reset();
    Eng::Application::Shutdown();
    Eng::Application::ClearStartupHooks();
    Lorq::SettingManager::UseSettingsFile("");
    std::remove(kSettingsFile);
    std::string line;
    // The timeout is tested first: an unfinished update is reported as such even if lastError
    // holds a text.
    if (!sDone) line = fmt::format("the hot update did not finish within {} s; the game keeps its bundles", kTimeout.count());
    else if (!problem.empty()) line = "the hot update failed (" + problem + "); the game keeps its bundles";
    else if (!pApplied) line = "the hot update found nothing new";
    else line = fmt::format("the hot update switched to {} bundles in {}", listed, Lorq::GamePath::patchAssetsPath());
    std::fprintf(stderr, "fruit: %s\n", line.c_str());
    return line;
}

} // namespace Fruit
