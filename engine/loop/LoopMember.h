#pragma once
#include <memory>
#include <string>

namespace Eng {

// What the player loop drives each frame: the hooks of a registered member (a component) and its
// place in the loop's registry. The loop knows nothing of objects or scenes; a member answers for
// itself whether it runs.
class LoopMember {
public:
    virtual ~LoopMember();

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*pPaused*/) {}
    virtual void OnApplicationQuit() {}

    // Its frame hooks run only while this holds.
    virtual bool isActiveAndEnabled() const = 0;
    // Its routines run (and new ones start) only while this holds; a disabled member keeps them.
    virtual bool canRunRoutines() const = 0;
    // Expires when the member is gone; routines hold it to outlive their host safely.
    virtual std::weak_ptr<const void> lifeToken() const = 0;
    // Where an exception came from, for the log line ("Fruit (Cherry)").
    virtual std::string LoopName() const = 0;

protected:
    LoopMember() = default;
    // A copy is a new member: it starts again and is registered on its own.
    LoopMember(const LoopMember&) {}
    LoopMember& operator=(const LoopMember&) { return *this; }

private:
    friend class PlayerLoop;
    friend struct LoopInternal;
    bool mStarted = false;
    int mRegistryIndex = -1;
};

} // namespace Eng
