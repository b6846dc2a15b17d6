/*
 * Decides when a suspended coroutine may go on, and resumes it. Each awaitable records in the
 * routine's promise what it waits for and the frame it began in; Tick checks that record against
 * the clock, clears it and resumes the body up to its next co_await. An awaited routine is owned
 * by its parent's promise and ticked through it, so a chain of routines advances from the
 * outermost one.
 */
#include "platform/Routine.h"

#include "platform/FrameClock.h"
#include "platform/World.h"

#include <cstdio>
#include <exception>

namespace ty {

namespace {
// Waits that land on a whole number of frames must not slip a frame to rounding.
constexpr double kTimeEpsilon = 1e-6;

const FrameClock& CurrentClock() { return World::Current().clock(); }

bool WaitIsOver(const Routine::promise_type& p, const FrameClock& c) {
    // Even Wait(0) or a predicate that is already true holds until a later frame.
    if (c.frameCount <= p.frame) return false;
    switch (p.wait) {
    case Routine::WaitKind::Scaled:
        return c.time + kTimeEpsilon >= p.until;
    case Routine::WaitKind::Realtime:
        return c.unscaledTime + kTimeEpsilon >= p.until;
    case Routine::WaitKind::Until:
        // An empty predicate counts as met, since calling an empty std::function would throw.
        return !p.predicate || p.predicate();
    default:
        return true;
    }
}
} // namespace

void Routine::promise_type::unhandled_exception() {
    std::fputs("routine: unhandled exception\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Tick(const FrameClock& clock) {
    if (done()) return true;
    promise_type& p = handle_.promise();
    if (p.wait == WaitKind::Child) {
        // Owns the child while it runs: an unfinished one is handed back to the promise, a
        // finished one is destroyed before the parent resumes, in this same tick.
        Routine child{p.child};
        p.child = nullptr;
        bool childDone = child.Tick(clock);
        if (!childDone) {
            p.child = child.handle_;
            child.handle_ = nullptr;
            return false;
        }
        // `child` destroys the finished frame here.
    } else if (!WaitIsOver(p, clock)) {
        return false;
    }
    // Cleared before resuming, because the body may reach another co_await and record its next
    // wait here.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    handle_.resume();
    return done();
}

void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& p = parent.promise();
    p.wait = WaitKind::Child;
    p.child = child;
    child = nullptr; // the parent owns it now
}

void Routine::ChildAwaiter::await_resume() noexcept {}

Routine::ChildAwaiter::~ChildAwaiter() {
    // Still set only when await_suspend never ran, as with a child that was already done when
    // awaited.
    if (child) child.destroy();
}

void Wait::await_suspend(Routine::Handle h) const {
    const FrameClock& c = CurrentClock();
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Scaled;
    // An end time, not a countdown: Wait(0.5) at time 2.0 stores 2.5.
    p.until = c.time + seconds;
    p.frame = c.frameCount;
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    const FrameClock& c = CurrentClock();
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Realtime;
    p.until = c.unscaledTime + seconds;
    p.frame = c.frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    p.predicate = std::move(predicate);
    p.frame = CurrentClock().frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::NextFrame;
    p.frame = CurrentClock().frameCount;
}

} // namespace ty
