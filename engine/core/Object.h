#pragma once
#include <memory>
#include <string>

namespace Eng {

// Base of everything in a scene: a name, an instance id and a destroyed flag. Objects are owned
// by shared pointers held by their parent; others keep weak handles (see Handle.h).
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    int GetInstanceID() const { return mInstanceId; }
    bool destroyed() const { return mDestroyed; }

protected:
    Object();
    explicit Object(std::string pName);

    int mInstanceId;
    bool mDestroyed = false;

    friend class GameObject;
    friend class Destruction;
};

// True when the handle points at a live, not destroyed object: the "destroyed object is null" rule.
template <class T>
bool IsAlive(const std::shared_ptr<T>& pObj) {
    return pObj && !pObj->destroyed();
}
template <class T>
bool IsAlive(const T* pObj) {
    return pObj && !pObj->destroyed();
}

// A weak handle that reads as empty once its object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(const std::shared_ptr<T>& pObj) : mPtr(pObj) {}
    Handle(std::nullptr_t) {}

    std::shared_ptr<T> Lock() const {
        auto p = mPtr.lock();
        return p && !p->destroyed() ? p : nullptr;
    }
    T* Get() const {
        T* p = mPtr.lock().get(); // the owner keeps it alive for the duration of the call
        return p && !p->destroyed() ? p : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return !mPtr.owner_before(o.mPtr) && !o.mPtr.owner_before(mPtr); }
    void Reset() { mPtr.reset(); }

private:
    std::weak_ptr<T> mPtr;
};

} // namespace Eng
