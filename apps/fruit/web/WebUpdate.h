#pragma once
#include <string>

namespace Fruit {

// The hot update in the browser, run before the game starts (?update=1): the framework's update
// (mode UpdateOnce) against the folder the page came from, on an engine of its own, frame by
// frame from the page's animation frames. It downloads the version file and every listed bundle,
// keeps each only when its size and MD5 match, and switches the whole set into the patch folder
// through the same journal as on the desktop; the data folder then goes to IndexedDB. The game
// that starts after it uses the new set. A failed update leaves the bundles the game had.
class WebUpdate {
public:
    // Boots the update's engine on the game's data and built-in bundle folders and asks the
    // server at pUrl (a folder address ending in '/').
    static void Begin(const std::string& pUrl, const std::string& pDataDir, const std::string& pStreamingDir);
    // One animation frame; false once the update is over (done or failed or timed out).
    static bool Frame();
    // Shuts the update's engine down; the line that says how it ended, for the log and the page.
    static std::string End(bool& pApplied);
};

} // namespace Fruit
