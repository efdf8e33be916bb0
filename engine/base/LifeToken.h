#pragma once
#include <memory>

namespace Eng {

// Tells a deferred callback whether what it calls back into still lives. The owner keeps a
// LifeToken; a callback captures a Watcher and checks it first:
//
//   LifeToken mLife;                                  // member of the owner
//   auto life = mLife.Watch();
//   Later([this, life] { if (!life.expired()) OnDone(); });
//
// Watchers expire when the token is destroyed, ended or renewed (a renewed token starts a new
// life: watchers handed out before stay expired). Copies of a token share one life.
class LifeToken {
public:
    class Watcher {
    public:
        Watcher() = default;
        bool expired() const { return mLife.expired(); }

    private:
        friend class LifeToken;
        explicit Watcher(std::weak_ptr<const char> pLife) : mLife(std::move(pLife)) {}
        std::weak_ptr<const char> mLife;
    };

    LifeToken() : mLife(std::make_shared<const char>()) {}

    Watcher Watch() const { return Watcher(mLife); }
    void Renew() { mLife = std::make_shared<const char>(); }
    void End() { mLife.reset(); }
    bool ended() const { return !mLife; }

private:
    std::shared_ptr<const char> mLife;
};

} // namespace Eng
