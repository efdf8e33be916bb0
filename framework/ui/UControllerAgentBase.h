#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "framework/ui/GUIUniversalComp.h"
#include "framework/ui/IULoadData.h"

namespace Lorq {

class BUController;

// A window's control finder: the named controls of its template, collected once when the template
// is instantiated, looked up by name.
class UControllerAgentBase {
public:
    virtual ~UControllerAgentBase() = default;

    template <class T>
    requires std::is_base_of_v<UControllerAgentBase, T>
    static std::unique_ptr<UControllerAgentBase> Create() { return std::make_unique<T>(); }

    // Takes the window's table; without one a table component is added to the window's root.
    virtual void Register(BUController* pController, IULoadData* pLoadedData, GUIUniversalComp* pComp);

    // The control's object; null when the name is not in the table or its entry is empty.
    Eng::GameObject* Get(const std::string& pName) const;
    // The control's object (T = Eng::GameObject) or its component of kind T; null without one.
    template <class T>
    T* Get(const std::string& pName) const {
        Eng::GameObject* go = Get(pName);
        if constexpr (std::is_same_v<T, Eng::GameObject>) return go;
        else return go ? go->GetComponent<T>() : nullptr;
    }
    // The named list; null when the name is not in the table or the list is empty.
    const std::vector<Eng::Handle<Eng::GameObject>>* GetList(const std::string& pName) const;
    // pRet gets, for each object of the list, its T component (null where it has none).
    template <class T>
    void GetList(const std::string& pName, std::vector<T*>& pRet) const {
        pRet.clear();
        auto it = mCompsList.find(pName);
        if (it == mCompsList.end()) return;
        for (const auto& h : it->second) {
            Eng::GameObject* go = h.Get();
            pRet.push_back(go ? go->GetComponent<T>() : nullptr);
        }
    }

    Eng::GameObject* gameObject() const;
    Eng::Transform* transform() const;
    Eng::RectTransform* rectTransform() const;
    IULoadData* loadData() const { return mLoadedData; }
    BUController* controller() const { return mController; }
    // A component of the window on which routines can run (stopped with the window).
    Eng::Component* routineHost() const { return mUniversalComp.Get(); }

protected:
    IULoadData* mLoadedData = nullptr;
    BUController* mController = nullptr;
    std::unordered_map<std::string, Eng::Handle<Eng::GameObject>> mComps;
    std::unordered_map<std::string, std::vector<Eng::Handle<Eng::GameObject>>> mCompsList;
    Eng::Handle<GUIUniversalComp> mUniversalComp;
};

} // namespace Lorq
