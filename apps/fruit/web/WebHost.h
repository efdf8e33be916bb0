#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Fruit {

// The page around the browser build: its address gives the flags, IndexedDB (IDBFS) keeps the
// data folder across reloads, the page's animation frames drive the game, and what a run reports
// goes back to the page (window.fruit), where the page and its tests read it.
class WebHost {
public:
    // Reads the data folder back from IndexedDB, then calls pStart with the flags (argv) made from
    // the address: ?autoplay=1&seed=3&rounds=2&frames=N&speed=N. Unknown names and values that
    // are not whole numbers are dropped with one error line. With ?update=1 the hot update from
    // the page's own server runs first (WebUpdate) and the game starts after it, done or not.
    static void Begin(std::function<void(std::vector<char*>&)> pStart);
    // Calls pFrame once per animation frame (speed times with ?speed=N) until it returns false.
    static void RunFrames(std::function<bool()> pFrame);
    // The autoplay report as JSON, for window.fruit.report.
    static void PublishReport(const std::string& pJson, int pCode);
    // The start line about the settings and the ads as they run in the browser.
    static std::string SettingsLine();
    // Leaves the frame just drawn on the page; called before the engine shuts down.
    static void KeepLastFrame();
    // The run ended with pCode (window.fruit.exitCode).
    static void PublishExit(int pCode);
    // Copies the data folder to IndexedDB; called after every completed save or preferences write.
    static void FlushData(const std::string& pPath);

    static constexpr const char* kDataDir = "/data";
    // The built-in bundles, preloaded with the page.
    static constexpr const char* kStreamingDir = "/StreamingAssets";
};

} // namespace Fruit
