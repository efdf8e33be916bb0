/*
 * Steps through mSprites on the object's image. Update gathers game time in mDeltaTime and, once a
 * step of mFStep seconds is full, advances mIndex and hands it to ChangeFrame, the one place that
 * sets the sprite. mFStep is derived from mFPS, so whatever changes the rate has to go through
 * RebuildData, as SetFps and the template read do.
 */
#include "framework/ui/graphic/USpriteAnimationStep.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"

namespace Lorq {

void USpriteAnimationStep::Start() {
    RebuildData();
    RebuildSprite();
}

void USpriteAnimationStep::TakeImage() {
    // Not yet on an object while a template reads it: the start step shows the first frame.
    if (!mImage && gameObject()) mImage = gameObject()->GetComponent<Eng::Image>();
}

// A rate of 8 gives 0.125 s. Zero or less gives 0, which Update never uses because it returns on
// such a rate first.
void USpriteAnimationStep::RebuildData() { mFStep = mFPS > 0 ? 1.0f / static_cast<float>(mFPS) : 0; }

void USpriteAnimationStep::RebuildSprite() {
    TakeImage();
    if (!mSprites.empty()) ChangeFrame(0);
}

void USpriteAnimationStep::RebuildAll() {
    RebuildData();
    RebuildSprite();
}

void USpriteAnimationStep::SetFps(int pFps) {
    mFPS = pFps;
    RebuildData();
}

void USpriteAnimationStep::SetSpritesProperty(std::vector<std::shared_ptr<Eng::Sprite>> pSprites) {
    mSprites = std::move(pSprites);
    RebuildSprite();
}

void USpriteAnimationStep::SetSprites(std::vector<std::shared_ptr<Eng::Sprite>> pSprites) {
    mSprites = std::move(pSprites);
    RebuildData();
    RebuildSprite();
}

void USpriteAnimationStep::ChangeFrame(int pIndex) {
    TakeImage();
    // An index outside the list, or an object without an image, leaves the shown sprite as it is.
    if (!mImage || pIndex < 0 || pIndex >= static_cast<int>(mSprites.size())) return;
    mImage->sprite = mSprites[static_cast<std::size_t>(pIndex)];
    if (isSnap) mImage->SetNativeSize();
}

void USpriteAnimationStep::Play() {
    mIndex = 0;
    mIsPlay = true;
}

void USpriteAnimationStep::Stop() {
    TakeImage();
    mIsPlay = false;
    ChangeFrame(0);
}

void USpriteAnimationStep::Update() {
    if (mSprites.empty() || mFPS <= 0 || !mIsPlay) return;
    mDeltaTime += Eng::Time::deltaTime();
    if (mDeltaTime < mFStep) return;
    // Only one step is taken off, so the remainder counts towards the next frame: at 0.125 s a
    // step, 0.15 s leaves 0.025 s. After a long hitch the animation catches up one frame per
    // update.
    mDeltaTime -= mFStep;
    ++mIndex;
    // The comparison also catches an index left over from a longer sprite list.
    if (mIndex >= static_cast<int>(mSprites.size())) {
        mIndex = 0;
        // Set before the callback, so an onComplete that calls Play() keeps the animation running.
        mIsPlay = isLoop;
        if (isLoop) {
            ChangeFrame(0);
        } else {
            // Called before the destroy, so the listener still receives the object.
            if (onComplete) onComplete(gameObject());
            if (isDestroyOnFinish) Eng::Destroy(gameObject());
        }
        return;
    }
    ChangeFrame(mIndex);
}

namespace {
// The frame step follows the rate just read.
void FinishRead(Eng::Component& pObject, const Eng::ComponentFields::Json&) { static_cast<USpriteAnimationStep&>(pObject).RebuildAll(); }
} // namespace

const Eng::ComponentFields& USpriteAnimationStep::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<USpriteAnimationStep>(
        "USpriteAnimationStep", nullptr,
        {
            {"sprites", &USpriteAnimationStep::mSprites},
            {"fps", &USpriteAnimationStep::mFPS},
            {"isPlay", &USpriteAnimationStep::mIsPlay},
            {"isLoop", &USpriteAnimationStep::isLoop},
            {"isSnap", &USpriteAnimationStep::isSnap},
            {"isDestroyOnFinish", &USpriteAnimationStep::isDestroyOnFinish},
            {nullptr, &USpriteAnimationStep::mFStep},
        },
        &FinishRead);
    return sFields;
}

} // namespace Lorq
