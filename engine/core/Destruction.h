#pragma once
#include <memory>

namespace Eng {

class Object;
class GameObject;

// How objects go: Destroy queues them for the end of the frame, DestroyImmediate tears them down
// at once (OnDisable, OnDestroy, routines stopped, children with their parent). Torn-down objects
// stay allocated until the end of the frame, since the destruction may come from one of their own
// hooks or routines, which still run on them.
class Destruction {
public:
    static void Queue(Object* pObj);
    static void Now(Object* pObj);
    // The end of the frame: destroys what was queued (and what that queues), then frees the dead.
    static void RunPending();
    // Forgets the queue (a new boot).
    static void Clear();
    static void Reserve();

private:
    static void TearDown(GameObject* pObj, bool pWasActive);
};

} // namespace Eng
