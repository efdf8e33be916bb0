#include "WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "WebUpdate.h"
#include "engine/base/AtomicFile.h"
#include "engine/ui/SceneRenderer.h"
#include "framework/app/TovlinApp.h"
#include "framework/platform/SettingManager.h"

// The page's side, as JavaScript functions (EM_JS keeps commas inside the code intact).
EM_JS(char*, fruit_query, (), {
    const query = window.location.search.replace(/^[?]/, "");
    const size = lengthBytesUTF8(query) + 1;
    const text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});

// The folder the page was loaded from, as an address ending in '/': the hot update's server.
EM_JS(char*, fruit_page_folder, (), {
    const folder = new URL(".", window.location.href).href;
    const size = lengthBytesUTF8(folder) + 1;
    const text = _malloc(size);
    stringToUTF8(folder, text, size);
    return text;
});

EM_JS(void, fruit_mount_data, (const char* pDir), {
    const dir = UTF8ToString(pDir);
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(
        true, function(err) {
            if (err) console.error("fruit: the saved data could not be read back from IndexedDB: " + err);
            Module.ccall("fruit_data_ready", null, [], []);
        });
});

EM_JS(void, fruit_publish_report, (const char* pJson, int pCode), {
    window.fruit = window.fruit || {};
    window.fruit.report = JSON.parse(UTF8ToString(pJson));
    window.fruit.reportCode = pCode;
});

EM_JS(void, fruit_publish_update, (const char* pLine, int pApplied), {
    window.fruit = window.fruit || {};
    window.fruit.update = {line : UTF8ToString(pLine), applied : pApplied != 0};
});

// A WebGL canvas keeps its picture only until the frame is composited, and the engine's shutdown
// takes the context with it: the last frame stays on the page as an image over the canvas.
EM_JS(void, fruit_keep_last_frame, (), {
    const canvas = Module.canvas;
    if (!canvas || !canvas.parentNode) return;
    const still = document.getElementById("lastframe") || document.createElement("img");
    still.id = "lastframe";
    still.alt = "";
    still.src = canvas.toDataURL("image/png");
    if (!still.parentNode) canvas.parentNode.insertBefore(still, canvas.nextSibling);
});

EM_JS(void, fruit_publish_exit, (int pCode), {
    window.fruit = window.fruit || {};
    window.fruit.exitCode = pCode;
});

// One sync at a time: a write during a sync asks for one more after it, so the last completed
// write always reaches IndexedDB. A sync stores the folder's changes in one transaction: a tab
// closed halfway keeps the old state or the new one.
EM_JS(void, fruit_flush_data, (), {
    const f = Module.fruitSync = Module.fruitSync || {busy : false, again : false, done : 0};
    const run = function() {
        f.busy = true;
        f.again = false;
        FS.syncfs(
            false, function(err) {
                if (err) console.error("fruit: the data folder could not be written to IndexedDB: " + err);
                else f.done++;
                f.busy = false;
                if (f.again) run();
            });
    };
    if (f.busy) f.again = true;
    else run();
});

namespace Fruit {

namespace {

std::function<void(std::vector<char*>&)> sStart;
std::function<bool()> sFrame;
std::vector<std::string> sArgStore;
std::vector<char*> sArgv;
int sSpeed = 1;
bool sDraws = false; // the game draws its frames (it has a window)
bool sUpdate = false;

bool IsWholeNumber(const std::string& pText) {
    if (pText.empty() || pText.size() > 12) return false;
    for (char c : pText)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string Take(char* pText) {
    std::string text = pText ? pText : "";
    std::free(pText);
    return text;
}

// The query string, as "name=value&..." (without the '?').
std::string Query() { return Take(fruit_query()); }

void BuildArguments() {
    sArgStore = {"fruit", "--data-dir", WebHost::kDataDir, "--streaming-dir", WebHost::kStreamingDir};
    std::string query = Query();
    std::size_t at = 0;
    while (at < query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        at = end + 1;
        const std::size_t eq = pair.find('=');
        const std::string name = pair.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
        if (name.empty()) continue;
        // Only these names, and only whole numbers, become flags: the address is outside input.
        if (name == "autoplay" && (value.empty() || value == "1")) {
            sArgStore.push_back("--autoplay");
        } else if (name == "update" && (value.empty() || value == "1")) {
            // A flag, not an address: the update comes only from the server of the page itself,
            // so no link can make the game take its bundles from anywhere else.
            sUpdate = true;
        } else if ((name == "seed" || name == "rounds" || name == "frames") && IsWholeNumber(value)) {
            sArgStore.push_back("--" + name);
            sArgStore.push_back(value);
        } else if (name == "speed" && IsWholeNumber(value)) {
            sSpeed = std::max(1, std::min(64, std::atoi(value.c_str())));
        } else {
            std::fprintf(
                stderr,
                "fruit: the address parameter \"%s\" is not one the game knows (autoplay, update, seed, rounds, frames, speed) or its "
                "value is not a whole number; ignored\n",
                name.c_str());
        }
    }
    sArgv.clear();
    for (auto& arg : sArgStore) sArgv.push_back(arg.data());
}

// Of several game frames in one animation frame only the last reaches the screen, so only it is
// drawn (drawing changes nothing the game does: headless runs draw no frame at all).
void OnFrame() {
    for (int i = 0; i < sSpeed; ++i) {
        Eng::SceneRenderer::SetDrawEveryFrame(sDraws && i == sSpeed - 1);
        if (sFrame()) continue;
        emscripten_cancel_main_loop();
        return;
    }
}

// The update's frames; once it is over the game starts on whatever set it left.
void OnUpdateFrame() {
    if (WebUpdate::Frame()) return;
    bool applied = false;
    const std::string line = WebUpdate::End(applied);
    // The switch's last steps (the journal removed) are no write of their own: copy them too.
    WebHost::FlushData(WebHost::kDataDir);
    fruit_publish_update(line.c_str(), applied ? 1 : 0);
    emscripten_cancel_main_loop();
    sStart(sArgv);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void fruit_data_ready() {
    Eng::AtomicFile::SetCommitHook(&WebHost::FlushData);
    BuildArguments();
    if (!sUpdate) {
        sStart(sArgv);
        return;
    }
    WebUpdate::Begin(Take(fruit_page_folder()), WebHost::kDataDir, WebHost::kStreamingDir);
    emscripten_set_main_loop(&OnUpdateFrame, 0, 0);
}

void WebHost::Begin(std::function<void(std::vector<char*>&)> pStart) {
    sStart = std::move(pStart);
    fruit_mount_data(kDataDir);
}

void WebHost::RunFrames(std::function<bool()> pFrame) {
    sFrame = std::move(pFrame);
    sDraws = Eng::SceneRenderer::drawEveryFrame();
    emscripten_set_main_loop(&OnFrame, 0, 0);
}

void WebHost::PublishReport(const std::string& pJson, int pCode) { fruit_publish_report(pJson.c_str(), pCode); }

void WebHost::PublishExit(int pCode) { fruit_publish_exit(pCode); }

std::string WebHost::SettingsLine() {
    Lorq::SettingManager* settings = Lorq::TovlinApp::Setting();
    std::string networks;
    for (const auto& entry : settings->Ad())
        networks += (networks.empty() ? "" : ", ") + std::string(Lorq::GameSettingNamesName(entry->name));
    const std::string& source = settings->source();
    return "ads: settings " + (source.empty() ? std::string("(defaults)") : source) + ", ad network " +
        (networks.empty() ? std::string("none") : networks) +
        "; the fallback video ad is left out of the web build (no video decoding), so the ad simulator is the ad runtime";
}

void WebHost::KeepLastFrame() {
    // The quit may come in a frame that was not drawn.
    if (sDraws && !Eng::SceneRenderer::drawEveryFrame()) {
        Eng::SceneRenderer::SetDrawEveryFrame(true);
        Eng::SceneRenderer::RenderFrame();
    }
    fruit_keep_last_frame();
}

void WebHost::FlushData(const std::string& /*pPath*/) { fruit_flush_data(); }

} // namespace Fruit
