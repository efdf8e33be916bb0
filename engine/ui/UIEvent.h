#pragma once
#include <functional>
#include <vector>

namespace Eng {

// A list of listeners a control calls when something happens (a toggle's value, a scroll
// position), in the order they were added.
template <class... Args>
class UIEvent {
public:
    void AddListener(std::function<void(Args...)> pListener) { mListeners.push_back(std::move(pListener)); }
    void RemoveAllListeners() { mListeners.clear(); }
    int listenerCount() const { return static_cast<int>(mListeners.size()); }
    void Invoke(Args... pArgs) {
        // By index: a listener may add listeners.
        for (std::size_t i = 0; i < mListeners.size(); ++i)
            if (mListeners[i]) mListeners[i](pArgs...);
    }

private:
    std::vector<std::function<void(Args...)>> mListeners;
};

} // namespace Eng
