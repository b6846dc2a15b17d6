/*
 * Forwards each call on a handle to the tween's state in the current world's TweenSystem, looked
 * up anew every time. A stale handle or a missing world or system resolves to null and the call
 * does nothing. Find also clears the state's tookStep, so the next step checks the tween's pace
 * again after a change made here.
 */
#include "platform/tween/Tween.h"

#include "platform/World.h"
#include "platform/tween/TweenSystem.h"

namespace ty {

namespace {
TweenSystem* System() {
    return World::HasCurrent() ? World::Current().FindSystem<TweenSystem>() : nullptr;
}
TweenState* Resolve(Tween handle) {
    TweenSystem* system = System();
    return system ? system->Find(handle) : nullptr;
}
} // namespace

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = Resolve(*this)) s->pace.ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* s = Resolve(*this)) {
        // Negative counts all become -1, endless, and 0 becomes a single cycle.
        s->pace.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s->pace.loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool realtime) {
    if (auto* s = Resolve(*this)) s->realtime = realtime;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* s = Resolve(*this); s && !s->started) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = Resolve(*this)) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Pause() {
    if (auto* s = Resolve(*this)) s->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (auto* s = Resolve(*this)) s->paused = false;
    return *this;
}

Tween& Tween::SetQuietWhileHidden() {
    // System() cannot be null here, since Resolve has just found the tween through it.
    if (auto* s = Resolve(*this)) System()->QuietWhileHidden(*s);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* s = Resolve(*this)) System()->Kill(*s, complete);
}

bool Tween::IsActive() const {
    auto* s = Resolve(*this);
    // Find does not look at the target, whose death is noticed only at a later step, so it is
    // checked here. Generation 0 means the tween has no target to lose.
    return s && !(s->target.generation != 0 && !Object::Resolve(s->target));
}

bool Tween::IsPlaying() const { return IsActive() && !Resolve(*this)->paused; }

} // namespace ty
