#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/base/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/PlayerLoop.h"
#include "framework/app/FrameworkProcess.h"
#include "framework/app/TovlinApp.h"
#include "framework/platform/SettingManager.h"
#include "framework/resources/GamePath.h"
#include "framework/update/DownloadAb.h"
#include "framework/update/UpdaterManager.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace fs = std::filesystem;

namespace LorqTool {

namespace {

struct UpdateArgs {
    std::string url;
    std::string dataDir;
    double timeout = 120;
};

// Runs the framework's hot update (mode UpdateOnce) headless against a download address, as the
// game would, and leaves the accepted bundles in the data folder's patch folder.
void RunUpdate(const UpdateArgs& pArgs) {
    std::error_code ec;
    fs::create_directories(pArgs.dataDir, ec);
    if (!fs::is_directory(pArgs.dataDir)) throw ToolError("cannot use the data folder " + pArgs.dataDir);
    const fs::path settings = fs::path(pArgs.dataDir) / "lorq-tool-update-settings.json";
    std::ofstream(settings) << nlohmann::json{
        {"game", {{"gameId", 1}, {"version", 1}, {"channelId", 1001}, {"subChannelId", 1001}, {"downloadUrl", pArgs.url}}},
        {"allSetting",
         nlohmann::json::array()}}.dump(2);
    Lorq::SettingManager::UseSettingsFile(settings.string());
    Eng::Paths::SetPersistentDataPath(pArgs.dataDir);

    Eng::Application::Boot({.virtualClock = true, .headless = true});
    Eng::Application::AddStartupHook(&Lorq::TovlinApp::OnSceneLoaded);
    Eng::SceneManager::RegisterScene("Launch", [](Eng::Scene&) {});
    Eng::Application::LoadFirstScene("Launch");
    Eng::PlayerLoop::RunFrame();

    bool done = false;
    // On a terminal one line is rewritten in place; into a file or a pipe, a line every tenth.
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    bool lineOpen = false;
    float last = -1;
    auto endLine = [&] {
        if (lineOpen) fmt::print("\n"), lineOpen = false;
    };
    Lorq::UpdaterManager* updater = Lorq::TovlinApp::Updater();
    auto showProgress = [&](float p) {
        const Lorq::DownloadAb* downloader = updater->downloader();
        const int files = downloader ? static_cast<int>(downloader->downloadList().size()) : 0;
        if (files == 0 || !downloader || downloader->totalSize() == 0) return; // still on the version file
        const std::string line = fmt::format("progress {:3.0f}%  {}  {}/{} files", p * 100, updater->GetReadableProgressStr(),
                                             downloader->finishedCount(), files);
        if (terminal) {
            fmt::print("\r{:<60}", line);
            std::fflush(stdout);
            lineOpen = true;
            // The last file is in: the switch's own log lines follow on lines of their own.
            if (downloader->finishedCount() == files) endLine();
        } else if (p == 1 || last < 0 || p - last >= 0.1f) {
            fmt::print("{}\n", line);
            last = p;
        }
    };
    updater->StartUpdate(
        Lorq::UpdaterMode::UpdateOnce, showProgress, [&](const std::string& m) { endLine(), fmt::print("{}\n", m); }, [&] { done = true; });
    // The virtual clock runs frames back to back; the transfers need wall time between them.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(pArgs.timeout);
    while (!done && std::chrono::steady_clock::now() < until) {
        Eng::PlayerLoop::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    endLine();
    const Lorq::DownloadAb* downloader = updater->downloader();
    const int listed = downloader ? static_cast<int>(downloader->downloadList().size()) : 0;
    const bool applied = downloader && downloader->applied();
    const std::string problem = updater->lastError();
    Lorq::FrameworkProcess::Reset();
    Eng::Application::Shutdown();
    Lorq::SettingManager::UseSettingsFile("");
    fs::remove(settings, ec);
    if (!done) throw ToolError(fmt::format("the update did not finish within {} s", pArgs.timeout));
    if (!problem.empty()) throw ToolError(problem);
    if (!applied) {
        fmt::print("update finished: nothing to switch\n");
        return;
    }
    fmt::print("update finished: switched to {} bundles in {}\n", listed, Lorq::GamePath::patchAssetsPath());
}

} // namespace

void AddUpdateCommand(CLI::App& pApp) {
    auto* cmd = pApp.add_subcommand("update", "run the hot update against a download address, into a data folder's patch folder");
    // CLI11 keeps references to these fields and fills them during parsing, after this function
    // has returned. The callback's copy of the pointer keeps them alive until then.
    auto args = std::make_shared<UpdateArgs>();
    cmd->add_option("url", args->url, "download address (the folder holding the version file and the bundles)")->required();
    cmd->add_option("--data-dir", args->dataDir, "the game's data folder (as fruit --data-dir)")->required();
    cmd->add_option("--timeout", args->timeout, "seconds to wait for the whole update")->capture_default_str();
    cmd->callback([args] { RunUpdate(*args); });
}

} // namespace LorqTool
