#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Eng {

class Sprite;

// A named animation: a number of frames shown at a frame rate, optionally with their sprites.
struct SpriteClip {
    std::string name;
    int frameCount = 1;
    float frameRate = 30;
    std::vector<std::shared_ptr<Sprite>> sprites; // empty, or one per frame

    float duration() const { return frameRate > 0 ? static_cast<float>(frameCount) / frameRate : 0; }
};

} // namespace Eng
