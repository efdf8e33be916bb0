/*
 * Keeps a scene's root objects alive through shared pointers. Outsiders get read-only access,
 * while the friends edit the list and the loaded flag directly.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Eng {

class GameObject;
void DontDestroyOnLoad(GameObject* pObj);

// A loaded scene: its name and root objects.
class Scene {
public:
    Scene(std::string pName, int pHandle) : mName(std::move(pName)), mHandle(pHandle) {}

    const std::string& name() const { return mName; }
    bool isLoaded() const { return mLoaded; }
    int handle() const { return mHandle; }
    int rootCount() const { return static_cast<int>(mRoots.size()); }
    // This is the live list, not a copy: adding or removing roots while iterating over it
    // invalidates the iterators.
    const std::vector<std::shared_ptr<GameObject>>& GetRootGameObjects() const { return mRoots; }

private:
    friend class SceneManager;
    friend class Transform;
    friend class GameObject;
    friend void DontDestroyOnLoad(GameObject* pObj);

    std::string mName;
    int mHandle = 0;
    bool mLoaded = false;
    std::vector<std::shared_ptr<GameObject>> mRoots;
};

} // namespace Eng
