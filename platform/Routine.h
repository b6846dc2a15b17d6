// Timed routines: C++20 coroutines owned by the component that starts them.
//
//   Routine GameController::AnimateIntroCamera() {
//       camIntro->priority = 0;
//       co_await Wait(1.5f);          // scaled game time
//       isGameStarted = true;
//   }
//   StartRoutine(AnimateIntroCamera());
//
// A routine starts eagerly: its body runs inside the call that creates it, up to its first
// co_await. The world resumes it between frames once its wait is over. Destroying the
// Routine object destroys the coroutine frame and its locals; it is then never resumed.
#pragma once

#include "platform/Coroutine.h"

#include <cstdint>
#include <functional>

namespace ty {

struct FrameClock;

class [[nodiscard]] Routine {
  public:
    enum class WaitKind { None, Scaled, Realtime, Until, NextFrame, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t frame = 0;
        std::function<bool()> predicate;
        co::coroutine_handle<promise_type> child;

        Routine get_return_object() {
            return Routine{co::coroutine_handle<promise_type>::from_promise(*this)};
        }
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    // Resumes the routine if its wait is over; true once it has finished.
    bool Tick(const FrameClock& clock);

    // `co_await Other();` waits until the other routine has finished.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept;
        void await_resume() noexcept;
        ~ChildAwaiter();
    };
    ChildAwaiter operator co_await() && {
        Handle h = handle_;
        handle_ = nullptr;
        return ChildAwaiter{h};
    }

  private:
    Handle handle_;
};

// Awaitables. Each one resumes in a later frame than the one it was awaited in. The
// constructors let `Wait(0.5)` compile on clang 14 (the web build), which lacks C++20's
// parenthesised aggregate initialisation.
struct Wait {
    explicit Wait(double s) : seconds(s) {}
    double seconds; // scaled game time
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealtime {
    explicit WaitRealtime(double s) : seconds(s) {}
    double seconds; // unscaled time
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate; // tested once per frame
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Identifies one started routine so that it can be stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace ty
