/*
 * Builds small UI trees for tests and logs the pointer events their objects receive. The scene
 * creates a canvas whose transform serves as the root, and its helpers hang rectangles under a
 * given parent at plain offsets. A PointerRecorder added to such an object appends text lines to a
 * log the test supplies; recorders that share one log show the order of events across objects.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace LorqTest {

// A screen-space canvas over the 720 x 1280 test screen, and helpers to place rectangles in it.
struct UiTestScene {
    // `canvas` and `root` are plain pointers taken from this object and must not be used after it
    // is gone.
    std::shared_ptr<Eng::GameObject> canvasObject;
    Eng::Canvas* canvas = nullptr;
    Eng::RectTransform* root = nullptr;

    explicit UiTestScene(const std::string& pName = "Canvas") {
        // The object is created with a RectTransform, which is what makes the static_cast below
        // valid; Place relies on the same.
        canvasObject = Eng::GameObject::CreateWith(pName, std::make_shared<Eng::RectTransform>());
        canvas = canvasObject->AddComponent<Eng::Canvas>().get();
        root = static_cast<Eng::RectTransform*>(canvasObject->transform());
    }

    // A rectangle whose lower-left corner sits at (x, y) of the parent's lower-left corner.
    static Eng::RectTransform* Place(const std::string& pName, Eng::Transform* pParent, float pX, float pY, float pW, float pH) {
        auto go = Eng::GameObject::CreateWith(pName, std::make_shared<Eng::RectTransform>(), pParent);
        auto* rt = static_cast<Eng::RectTransform*>(go->transform());
        // With both anchors on one point, the size delta is the rectangle's own size, and the zero
        // pivot makes the position its lower-left corner. Position (10, 20) with size 100 x 50
        // covers x 10 to 110 and y 20 to 70.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({pW, pH});
        rt->SetAnchoredPosition({pX, pY});
        return rt;
    }
    static Eng::Image* PlaceImage(const std::string& pName, Eng::Transform* pParent, float pX, float pY, float pW, float pH,
                                  Eng::Color pColor = Eng::Color::white()) {
        // The returned pointer owns nothing; it relies on the game object to keep the component.
        auto* img = Place(pName, pParent, pX, pY, pW, pH)->gameObject()->AddComponent<Eng::Image>().get();
        img->color = pColor;
        return img;
    }
    // A nested canvas with its own sorting order (a window).
    Eng::RectTransform* Window(const std::string& pName, int pOrder) {
        // Covers the whole test screen, so windows overlap fully and pOrder is what tells them
        // apart.
        auto* rt = Place(pName, root, 0, 0, 720, 1280);
        auto* c = rt->gameObject()->AddComponent<Eng::Canvas>().get();
        c->overrideSorting = true;
        c->sortingOrder = pOrder;
        return rt;
    }
};

// Writes every pointer event it receives as "<event> <object>".
struct PointerRecorder : Eng::Component,
                         Eng::IPointerDownHandler,
                         Eng::IPointerUpHandler,
                         Eng::IPointerClickHandler,
                         Eng::IPointerEnterHandler,
                         Eng::IPointerExitHandler,
                         Eng::IBeginDragHandler,
                         Eng::IDragHandler,
                         Eng::IEndDragHandler,
                         Eng::IDropHandler {
    // Not owned. Must be set before the first event arrives, since Write uses it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    // The name is read when the event comes: a click on an object named Ok logs "click Ok".
    void Write(const char* pWhat) { log->push_back(std::string(pWhat) + " " + gameObject()->name); }
    void OnPointerDown(Eng::PointerEventData&) override { Write("down"); }
    void OnPointerUp(Eng::PointerEventData&) override { Write("up"); }
    void OnPointerClick(Eng::PointerEventData&) override { Write("click"); }
    void OnPointerEnter(Eng::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(Eng::PointerEventData&) override { Write("exit"); }
    void OnBeginDrag(Eng::PointerEventData&) override { Write("begin"); }
    void OnDrag(Eng::PointerEventData&) override { Write("drag"); }
    void OnEndDrag(Eng::PointerEventData&) override { Write("end"); }
    void OnDrop(Eng::PointerEventData&) override { Write("drop"); }
};

} // namespace LorqTest
