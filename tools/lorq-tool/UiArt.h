#pragma once
#include <functional>
#include <string>

namespace LorqTool {

// The art of the game's windows: buttons with their pressed faces, panels with rounded corners
// and a soft shadow, leaderboard rows and medals, stars, the hand hint, the game-over banner, the
// tip plate and the field's background. Drawn from one small palette so the screens match.
class UiArt {
public:
    // pSave receives each sprite's content-relative path and PNG bytes.
    using Save = std::function<void(const std::string& pRel, const std::string& pPng)>;
    static void Draw(const Save& pSave);
};

} // namespace LorqTool
