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
    // are not whole numbers are dropped with one error line.
    static void Begin(std::function<void(std::vector<char*>&)> pStart);
    // Calls pFrame once per animation frame (speed times with ?speed=N) until it returns false.
    static void RunFrames(std::function<bool()> pFrame);
    // The autoplay report as JSON, for window.fruit.report.
    static void PublishReport(const std::string& pJson, int pCode);
    // The run ended with pCode (window.fruit.exitCode).
    static void PublishExit(int pCode);
    // Copies the data folder to IndexedDB; called after every completed save or preferences write.
    static void FlushData(const std::string& pPath);

    static constexpr const char* kDataDir = "/data";
};

} // namespace Fruit
