/*
 * Runs a single floating tip from its text to its completion callback. StartRun stores the
 * callback, sets the label and waits one timer update, then DoMoveAnim starts a coroutine on the
 * plate's image. The coroutine fits the plate to the text, brings the tip to the centre and starts
 * the rise and the fade. The end of the fade parks the tip and hands the item to the callback,
 * while Clear cancels a run at whatever stage it is.
 */
#include "game/FloatTipsItem.h"

#include <exception>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/scheduling/TimerManager.h"
#include "framework/ui/widget/UImage.h"
#include "framework/ui/widget/UText.h"
#include "framework/util/TransUtil.h"

namespace ZK::Fruit::Vimble {

FloatTipsItem::~FloatTipsItem() {
    // An item dropped by its pool takes its clone with it, so hiding the window does not leave
    // orphaned tips behind.
    if (Eng::GameObject* go = mOriginGo.Get()) Lorq::TransUtil::Destory(go);
}

void FloatTipsItem::Born() { mIsClear = false; }

// Stops the coroutine before the tweens it may have started, then parks the object for its next
// use. The callback is dropped here, not invoked, so a cancelled run reports no completion.
void FloatTipsItem::Clear() {
    mIsClear = true;
    if (Lorq::UImage* image = bg()) image->StopAllCoroutines();
    if (Eng::RectTransform* t = rectTransform()) Eng::Tweens::Kill(t);
    if (Eng::CanvasGroup* g = group()) Eng::Tweens::Kill(g);
    Park();
    mCallback.Clear();
}

void FloatTipsItem::Init(const std::shared_ptr<Eng::GameObject>& pObj) {
    mOriginGo = pObj;
    if (!pObj) return;
    pObj->SetActive(true);
    Park();
    Eng::Transform* t = pObj->transform();
    if (Eng::Transform* label = t->Find("Label")) mLabel = label->gameObject()->shared();
    if (Eng::Transform* plate = t->Find("Bg")) mBg = plate->gameObject()->shared();
}

Eng::RectTransform* FloatTipsItem::rectTransform() const {
    Eng::GameObject* go = mOriginGo.Get();
    return go ? go->GetComponent<Eng::RectTransform>() : nullptr;
}

Lorq::UImage* FloatTipsItem::bg() const {
    Eng::GameObject* go = mBg.Get();
    return go ? go->GetComponent<Lorq::UImage>() : nullptr;
}

Lorq::UText* FloatTipsItem::label() const {
    Eng::GameObject* go = mLabel.Get();
    return go ? go->GetComponent<Lorq::UText>() : nullptr;
}

Eng::CanvasGroup* FloatTipsItem::group() const {
    Eng::GameObject* go = mOriginGo.Get();
    return go ? go->GetComponent<Eng::CanvasGroup>() : nullptr;
}

// Moves the tip sideways only and keeps its height; the next run sets both coordinates back to 0.
void FloatTipsItem::Park() {
    if (Eng::RectTransform* t = rectTransform()) t->SetAnchoredPosition({kParkX, t->anchoredPosition().y});
}

void FloatTipsItem::StartRun(const std::string& pMsg, Lorq::TvGameAction<FloatTipsItem*> pComplete) {
    if (Eng::GameObject* go = mOriginGo.Get()) go->transform()->SetAsLastSibling();
    mCallback = std::move(pComplete);
    SetText(pMsg);
    // The frame's wait may outlive this item when the window hides and drops its pool.
    Lorq::TovlinApp::Timer()->WaitUpdate(1, [this, alive = std::weak_ptr<int>(mAlive)] {
        // The weak pointer is tested first, so a destroyed item is never reached through the
        // captured this.
        if (!alive.expired()) DoMoveAnim();
    });
}

void FloatTipsItem::SetText(const std::string& pText) {
    if (Lorq::UText* text = label()) text->SetText(pText);
}

void FloatTipsItem::DoMoveAnim() {
    // An item recycled during the wait still exists, so the weak pointer does not stop it; this
    // flag does, until Born resets it.
    if (mIsClear) return;
    // The previous run's fade left alpha at 0.
    if (Eng::CanvasGroup* g = group()) g->alpha = 1;
    if (Lorq::UImage* image = bg()) image->StartCoroutine(MoveRoutine());
}

Eng::Routine FloatTipsItem::MoveRoutine() {
    co_await Eng::WaitForEndOfFrame{};
    Lorq::UImage* image = bg();
    Lorq::UText* text = label();
    if (image && text) {
        // The label takes its text's size, and the plate grows around it.
        const Eng::Vector2 size{text->preferredWidth(), text->preferredHeight()};
        if (Eng::RectTransform* box = text->gameObject()->GetComponent<Eng::RectTransform>()) box->SetSizeDelta(size);
        Eng::RectTransform* plate = image->gameObject()->GetComponent<Eng::RectTransform>();
        // A text of 200 by 40 gets a plate of 350 by 120.
        if (plate) plate->SetSizeDelta({size.x + kPadW, size.y + kPadH});
    }
    // The resizing happens while the tip is still parked; it comes to the centre only a frame
    // later.
    co_await Eng::WaitForNextFrame{};
    // Fetched after the waits, since the object may have gone in the meantime.
    Eng::RectTransform* t = rectTransform();
    if (!t) co_return;
    t->SetAnchoredPosition({0, 0});
    Eng::Tweens::AnchorPosY(t, kRise, kRiseTime);
    // The fade starts at 0.5 s and lasts 1 s, so it ends together with the 1.5 s rise and can
    // finish the whole run. Without a canvas group there is nothing to wait for, and the tip hides
    // at once.
    if (Eng::CanvasGroup* g = group()) Eng::Tweens::Fade(g, 0, kFadeTime).SetDelay(kFadeDelay).OnComplete([this] { Hide(); });
    else Hide();
}

void FloatTipsItem::Hide() {
    Park();
    InvokeComplete();
}

void FloatTipsItem::InvokeComplete() {
    // Moved to a local first, so the callback may recycle or restart this item without destroying
    // the action that is running. It also means a run completes at most once.
    Lorq::TvGameAction<FloatTipsItem*> callback = std::move(mCallback);
    mCallback.Clear();
    try {
        callback.Invoke(this);
    } catch (const std::exception& e) {
        Lorq::TLogger::LogEx(e, "FloatTipsItem complete");
    }
}

} // namespace ZK::Fruit::Vimble
