#pragma once
#include <coroutine>
#include <exception>
#include <memory>

namespace Eng {

class LoopMember;

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, FixedUpdate, ScaledSeconds, RealSeconds };

// The coroutine type of resumable routines: `Routine Fly() { co_await WaitForSeconds{0.5f}; }`.
// A routine runs from its start to its first wait when it is started, then is resumed by the
// engine's player loop at the point its wait names.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double dueTime = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle pHandle) : mHandle(pHandle) {}
    Routine(Routine&& o) noexcept : mHandle(o.mHandle) { o.mHandle = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (mHandle) mHandle.destroy();
            mHandle = o.mHandle;
            o.mHandle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }

    Handle Release() {
        Handle h = mHandle;
        mHandle = nullptr;
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(mHandle); }

private:
    Handle mHandle;
};

// Waits. The wait objects carry only their parameters, so one object may be shared by any number
// of routines (a cache hands the same object out again).
namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle pHandle) const noexcept;
    void await_resume() const noexcept {}
};
} // namespace detail

struct WaitForNextFrame {
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::NextFrame, 0}; }
};
struct WaitForEndOfFrame {
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::EndOfFrame, 0}; }
};
struct WaitForFixedUpdate {
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::FixedUpdate, 0}; }
};
// Scaled game seconds: stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::ScaledSeconds, seconds}; }
};
struct WaitForSecondsRealtime {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::RealSeconds, seconds}; }
};

// One started routine as the player loop keeps it.
struct RoutineState {
    Routine::Handle handle;
    LoopMember* host = nullptr;
    std::weak_ptr<const void> hostAlive;
    bool done = false;
    bool running = false;

    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

// A started routine. Empty handles are valid and stop nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> pState) : mState(std::move(pState)) {}

    bool isRunning() const;
    void Stop() const;
    bool operator==(const RoutineHandle& o) const { return mState == o.mState; }
    explicit operator bool() const { return static_cast<bool>(mState); }

private:
    std::shared_ptr<RoutineState> mState;
};

} // namespace Eng
