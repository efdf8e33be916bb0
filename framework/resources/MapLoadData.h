#pragma once
#include <functional>
#include <string>

namespace Lorq {

// The map load in progress: its name (empty when none) and the callback for when it has loaded.
class MapLoadData {
public:
    using Callback = std::function<void()>;

    Callback mCallback;
    std::string name;

    bool isLoading() const { return !name.empty(); }
    void Set(const std::string& pName, Callback pCallback) {
        name = pName;
        mCallback = std::move(pCallback);
    }
    void Clear() {
        name.clear();
        mCallback = nullptr;
    }
    // Clears first, so the callback may start the next map load.
    void Finish() {
        Callback callback = std::move(mCallback);
        Clear();
        if (callback) callback();
    }
    MapLoadData Clone() const { return *this; }
};

} // namespace Lorq
