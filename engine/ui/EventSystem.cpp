/*
 * Turns the frame's queued pointer events into handler calls on UI objects. An Input-phase loop
 * callback runs Process, and each event goes to the method for its kind, which raycasts for the
 * object under the point, updates that pointer's record and calls out through Execute or
 * ExecuteHierarchy. Records last from event to event, which is how a release finds its press and
 * drag. A handler may destroy objects or disable this system, so records keep their targets as
 * handles, and clearing them waits for a running pass to end.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"

namespace Eng {

namespace {
EventSystem* sCurrent = nullptr;
constexpr float kMultiClickSeconds = 0.3f;

Handle<GameObject> HandleOf(GameObject* pObject) { return pObject ? Handle<GameObject>(pObject->shared()) : Handle<GameObject>(); }

// The object itself counts, and a null pObject gives false, which is why a hover that leaves the
// UI exits the whole old chain.
bool IsAncestorOrSelf(GameObject* pAncestor, GameObject* pObject) {
    for (GameObject* go = pObject; go;) {
        if (go == pAncestor) return true;
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

GameObject* ParentObject(GameObject* pObject) {
    Transform* parent = pObject->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}
} // namespace

void EventSystem::Guarded(const Component* pHost, void (*pCall)(void*), void* pContext) {
    PlayerLoop::Guard("pointer event", pHost, [&] { pCall(pContext); });
}

EventSystem::~EventSystem() {
    if (sCurrent == this) sCurrent = nullptr;
}

EventSystem* EventSystem::current() { return sCurrent; }

void EventSystem::OnEnable() {
    // The first system enabled becomes current. A second one still registers its callback, which
    // returns at once while it is not current.
    if (!sCurrent) sCurrent = this;
    mPointers.reserve(8);
    if (!mLoopCallback)
        mLoopCallback = PlayerLoop::AddLoopCallback(LoopPhase::Input, [this] {
            if (sCurrent != this) return;
            // Held for the pass: a handler may destroy this object.
            const std::shared_ptr<Object> keep = weak_from_this().lock();
            Process();
        });
}

void EventSystem::OnDisable() {
    if (sCurrent == this) sCurrent = nullptr;
    if (mLoopCallback) PlayerLoop::RemoveLoopCallback(mLoopCallback);
    mLoopCallback = 0;
    // The Handle methods up the stack hold references into mPointers. Clearing also forgets held
    // presses: a release that comes after a re-enable finds no pressed object and sends no
    // PointerUp or click.
    if (mProcessing) mDropPointers = true;
    else mPointers.clear();
}

void EventSystem::RaycastAll(Vector2 pScreenPos, std::vector<Graphic*>& pOut) const {
    pOut.clear();
    GraphicRegistry::Rebuild();
    const auto& elements = GraphicRegistry::elements();
    // The registry lists bottom first, so the walk goes backwards to meet the topmost graphic
    // first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const GraphicRegistry::Element& e = *it;
        if (!e.raycastable || !e.blocksRaycasts || !e.graphic->raycastTarget) continue;
        if (e.clipped && !e.clip.Contains(pScreenPos)) continue;
        if (e.graphic->Raycast(pScreenPos)) pOut.push_back(e.graphic);
    }
}

// Applies the same tests as RaycastAll and stops at the first hit. Keep the two alike, or the
// object that gets events would differ from the front of RaycastAll's list.
Graphic* EventSystem::RaycastAt(Vector2 pScreenPos) const {
    GraphicRegistry::Rebuild();
    const auto& elements = GraphicRegistry::elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const GraphicRegistry::Element& e = *it;
        if (!e.raycastable || !e.blocksRaycasts || !e.graphic->raycastTarget) continue;
        if (e.clipped && !e.clip.Contains(pScreenPos)) continue;
        if (e.graphic->Raycast(pScreenPos)) return e.graphic;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pPointerId) const {
    // Touch ids count only while that finger is down; the desktop has one finger, the pointer.
    if (pPointerId >= 0 && pPointerId >= Input::touchCount()) return false;
    return RaycastAt(Input::mousePosition()) != nullptr;
}

GameObject* EventSystem::HitObject(Vector2 pPosition) const {
    Graphic* g = RaycastAt(pPosition);
    return g ? g->gameObject() : nullptr;
}

// The reference holds only until mPointers grows or is cleared.
EventSystem::Pointer& EventSystem::PointerFor(int pId) {
    for (Pointer& p : mPointers)
        if (p.id == pId) return p;
    mPointers.emplace_back();
    mPointers.back().id = pId;
    mPointers.back().data.pointerId = pId;
    return mPointers.back();
}

// Copies the handles into the plain pointers that handlers read, so it must run before calling
// out. Button ids count down from -1: -1 gives button 0, -2 gives 1, -3 gives 2. Touch ids, from 0
// up, leave the button alone.
void EventSystem::Refresh(Pointer& p) {
    p.data.pointerEnter = p.enter.Get();
    p.data.pointerPress = p.press.Get();
    p.data.rawPointerPress = p.rawPress.Get();
    p.data.pointerDrag = p.drag.Get();
    p.data.used = false;
    if (p.id < 0) p.data.button = static_cast<PointerEventData::InputButton>(-1 - p.id);
}

void EventSystem::Process() {
    mProcessing = true;
    ProcessEvents();
    mProcessing = false;
    if (mDropPointers) {
        mDropPointers = false;
        mPointers.clear();
    }
}

void EventSystem::ProcessEvents() {
    const auto& events = Input::pointerEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Copied, and the list is read by index, so no reference to an element is held while
        // handlers run.
        const PointerInput e = events[i];
        switch (e.kind) {
            case PointerInput::Kind::Down: HandleDown(PointerFor(e.pointerId), e.position); break;
            case PointerInput::Kind::Up: HandleUp(PointerFor(e.pointerId), e.position); break;
            case PointerInput::Kind::Scroll: HandleScroll(PointerFor(-1), e.position, e.scrollDelta); break;
            case PointerInput::Kind::Move:
                if (e.pointerId >= 0) {
                    HandleMove(PointerFor(e.pointerId), e.position);
                } else {
                    // The mouse moves every button's pointer; only the first one hovers.
                    HandleMove(PointerFor(-1), e.position);
                    for (int id = -2; id >= -3; --id)
                        for (Pointer& p : mPointers)
                            if (p.id == id && p.pressed) HandleMove(p, e.position);
                }
                break;
        }
        if (sCurrent != this) return; // a handler turned the event system off
    }
}

// Tells only the part of the hierarchy that changes. Moving from a button's label to its icon
// sends Exit to the label and Enter to the icon; the button holds both and gets neither. Moving
// from the label to the button itself sends just the label's Exit. Exit handlers still see the old
// object in pointerEnter, Enter handlers the new one.
void EventSystem::UpdateHover(Pointer& p, GameObject* pHit) {
    GameObject* old = p.enter.Get();
    if (old == pHit) return;
    Refresh(p);
    // Exit from the old object up to (not including) the first ancestor the new one shares.
    for (GameObject* go = old; go && !IsAncestorOrSelf(go, pHit); go = ParentObject(go))
        Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    p.enter = HandleOf(pHit);
    p.data.pointerEnter = pHit;
    for (GameObject* go = pHit; go && !(old && IsAncestorOrSelf(go, old)); go = ParentObject(go))
        Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::HandleDown(Pointer& p, Vector2 pPosition) {
    p.data.delta = pPosition - p.data.position;
    p.data.position = pPosition;
    p.data.pressPosition = pPosition;
    p.data.eligibleForClick = true;
    p.data.dragging = false;
    p.data.useDragThreshold = true;
    GameObject* hit = HitObject(pPosition);
    p.data.pointerCurrentRaycast = p.data.pointerPressRaycast = hit;
    if (p.id >= 0 || p.id == -1) UpdateHover(p, hit);
    Refresh(p);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
    // An object with only a click handler can take the press too, so a click can follow although
    // nothing handled the down.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::realtimeSinceStartup();
    if (pressed && pressed == p.press.Get() && now - p.data.clickTime < kMultiClickSeconds) ++p.data.clickCount;
    else p.data.clickCount = 1;
    p.data.clickTime = now;
    p.press = HandleOf(pressed);
    p.rawPress = HandleOf(hit);
    p.pressed = true;
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    p.drag = HandleOf(drag);
    Refresh(p);
    // Sent before any movement, so a handler can clear useDragThreshold here and have the next
    // move start the drag. The flag is set again on each press.
    if (drag)
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p.data); });
}

void EventSystem::HandleMove(Pointer& p, Vector2 pPosition) {
    p.data.delta = pPosition - p.data.position;
    p.data.position = pPosition;
    GameObject* hit = HitObject(pPosition);
    p.data.pointerCurrentRaycast = hit;
    if (p.id == -1 || p.pressed) UpdateHover(p, hit);
    if (!p.pressed) return;
    GameObject* drag = p.drag.Get();
    if (!drag) return;
    Refresh(p);
    if (!p.data.dragging) {
        // Measured from the press, not from the last move. With a threshold of 10, moves of 6 and
        // then 5 pixels in one direction make 11, so the second starts the drag; exactly 10 would
        // too. That move sends BeginDrag and then Drag, whose delta is 5, not 11.
        const float moved = Vector2::Distance(p.data.pressPosition, pPosition);
        if (p.data.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
        // Set after the call, so OnBeginDrag still reads dragging as false. When the press and the
        // drag are one object the press is kept, and a release over it can still click.
        p.data.dragging = true;
        // A press taken by another object than the drag is let go: no click comes of it.
        if (GameObject* pressed = p.press.Get(); pressed != drag) {
            if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.data.eligibleForClick = false;
            p.press.Reset();
            p.rawPress.Reset();
        }
        Refresh(p);
    }
    if (GameObject* still = p.drag.Get()) Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::HandleScroll(Pointer& p, Vector2 pPosition, Vector2 pDelta) {
    GameObject* hit = HitObject(pPosition);
    p.data.pointerCurrentRaycast = hit;
    Refresh(p);
    // Zeroed again after the call, because hover and first-button events share this record and
    // would otherwise carry an old scroll.
    p.data.scrollDelta = pDelta;
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(p.data); });
    p.data.scrollDelta = {};
}

void EventSystem::HandleUp(Pointer& p, Vector2 pPosition) {
    p.data.delta = pPosition - p.data.position;
    p.data.position = pPosition;
    GameObject* hit = HitObject(pPosition);
    p.data.pointerCurrentRaycast = hit;
    Refresh(p);
    GameObject* pressed = p.press.Get();
    if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    // The pressed object must also be the nearest click handler under the release point. Its
    // handle is read again because the PointerUp handler may have destroyed it.
    if (pressed && pressed == clickHandler && p.data.eligibleForClick && p.press.Get())
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    GameObject* drag = p.drag.Get();
    if (drag && p.data.dragging) {
        // Drop runs before EndDrag and before the handles are reset, so a drop target can read the
        // dragged object from pointerDrag.
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(p.data); });
        if (GameObject* still = p.drag.Get()) Execute<IEndDragHandler>(still, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    }
    // Reset before the hover update, so the Exit handlers of a lifted finger see no press or drag.
    // Ids -2 and -3 pass their own entered object to that update, which makes it do nothing.
    p.press.Reset();
    p.rawPress.Reset();
    p.drag.Reset();
    p.pressed = false;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    p.data.pointerPress = p.data.rawPointerPress = p.data.pointerDrag = nullptr;
    // A finger that lifts leaves; the mouse stays over what it is over.
    UpdateHover(p, p.id >= 0 ? nullptr : (p.id == -1 ? hit : p.enter.Get()));
}

const ComponentFields& EventSystem::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<EventSystem>("EventSystem", nullptr, {});
    return sFields;
}

} // namespace Eng
