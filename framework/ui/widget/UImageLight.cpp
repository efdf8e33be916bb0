/*
 * Alternates two graphics by enabling one as it disables the other, driven by summed game time.
 * Awake turns the template paths into handles, OnEnable restarts the cycle, and Update swaps each
 * time a full gap has built up. mShowSecond holds the phase for both.
 */
#include "framework/ui/widget/UImageLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "framework/ui/TemplatePath.h"

namespace Lorq {

namespace {
// Gives an empty handle when the path finds nothing or the object carries no graphic; Swap then
// passes over that side.
Eng::Handle<Eng::Graphic> GraphicAt(Eng::Transform* pSelf, const std::string& pPath) {
    Eng::Transform* t = TemplatePath::Find(pSelf, pPath);
    Eng::Graphic* g = t ? t->gameObject()->GetComponent<Eng::Graphic>() : nullptr;
    return g ? Eng::Handle<Eng::Graphic>(std::static_pointer_cast<Eng::Graphic>(g->shared_from_this())) : nullptr;
}
} // namespace

void UImageLight::Awake() {
    // A handle set beforehand is kept and its path ignored.
    if (!mPath1.empty() && !mGraphic1) mGraphic1 = GraphicAt(transform(), mPath1);
    if (!mPath2.empty() && !mGraphic2) mGraphic2 = GraphicAt(transform(), mPath2);
    // Hides the first graphic even with mEnable off, and no Swap shows it while that stays off.
    if (Eng::Graphic* g = mGraphic1.Get()) g->SetEnabled(false);
}

void UImageLight::OnEnable() {
    mShowSecond = false;
    mElapsed = 0;
    // The phase was just reset to false, so this swap brings up the second graphic first.
    if (mEnable) Swap();
}

void UImageLight::Update() {
    // A gap of zero or less would keep the loop below from ending.
    if (!mEnable || mGap <= 0) return;
    mElapsed += Eng::Time::deltaTime();
    // Catches up after a long frame and keeps the rest: with a gap of 0.5, a sum of 1.2 swaps
    // twice and carries 0.2 over.
    while (mElapsed >= mGap) {
        mElapsed -= mGap;
        Swap();
    }
}

void UImageLight::Swap() {
    mShowSecond = !mShowSecond;
    if (Eng::Graphic* g = mGraphic2.Get()) g->SetEnabled(mShowSecond);
    if (Eng::Graphic* g = mGraphic1.Get()) g->SetEnabled(!mShowSecond);
}

const Eng::ComponentFields& UImageLight::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UImageLight>("UImageLight", nullptr,
                                                                                      {
                                                                                          {"mGap", &UImageLight::mGap},
                                                                                          {"mEnable", &UImageLight::mEnable},
                                                                                          {"graphic1", &UImageLight::mPath1},
                                                                                          {"graphic2", &UImageLight::mPath2},
                                                                                      });
    return sFields;
}

} // namespace Lorq
