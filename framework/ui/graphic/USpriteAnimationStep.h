#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/render/Sprite.h"

namespace Eng {
class Image;
class GameObject;
} // namespace Eng

namespace Lorq {

// A frame-by-frame sprite animation on the UI image of its object: at most one frame a step, at
// mFPS frames a second of game time, looping or once (then onComplete, and destroying the object
// when asked).
class USpriteAnimationStep : public Eng::Component {
public:
    const char* TypeName() const override { return "USpriteAnimationStep"; }

    std::function<void(Eng::GameObject*)> onComplete;

    const std::vector<std::shared_ptr<Eng::Sprite>>& sprites() const { return mSprites; }
    void SetSpritesProperty(std::vector<std::shared_ptr<Eng::Sprite>> pSprites);
    int fps() const { return mFPS; }
    void SetFps(int pFps);
    bool isPlay() const { return mIsPlay; }
    bool isLoop = true;
    bool isSnap = true;
    bool isDestroyOnFinish = false;
    // Seconds of one pass.
    float Length() const { return mFPS > 0 ? static_cast<float>(mSprites.size()) / static_cast<float>(mFPS) : 0; }
    int index() const { return mIndex; }

    void Play();
    void Pause() { mIsPlay = false; }
    void Stop();
    void SetSprites(std::vector<std::shared_ptr<Eng::Sprite>> pSprites);
    void ChangeFrame(int pIndex);
    void RebuildData();
    void RebuildSprite();
    void RebuildAll();

    void Start() override;
    void Update() override;
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    void TakeImage();

    std::vector<std::shared_ptr<Eng::Sprite>> mSprites;
    int mFPS = 8;
    bool mIsPlay = true;
    float mDeltaTime = 0;
    float mFStep = 1.0f / 8;
    int mIndex = 0;
    Eng::Image* mImage = nullptr;
};

} // namespace Lorq
