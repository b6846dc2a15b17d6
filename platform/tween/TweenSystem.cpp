#include "platform/tween/TweenSystem.h"

#include "platform/GameObject.h"
#include "platform/tween/SpinTrack.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ty {

namespace {
// Shared by every world, so a handle kept from an old world never names a new tween.
uint32_t gNextGeneration = 1;

uint32_t NextGeneration() {
    uint32_t g = gNextGeneration++;
    if (gNextGeneration == 0) gNextGeneration = 1;
    return g;
}

// An endless loop given a huge step only needs to land in the right cycle.
constexpr double kMaxCyclesPerStep = 1e4;
// Sixty steps of 1/60 s add up to a hair under one second; that is a whole second.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() {
    for (TweenState* s : order_)
        states_.Destroy(s);
}

Tween TweenSystem::Add(std::unique_ptr<TweenTrack> track, float seconds, ObjectId target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        // Room for every slot to come free, so a tween's end never allocates.
        if (free_.capacity() < slots_.size()) free_.reserve(slots_.capacity());
    }
    TweenState* state = states_.Make();
    state->spin = track->AsSpin();
    if (state->spin) state->turned = state->spin->transform();
    state->track = std::move(track);
    state->generation = NextGeneration();
    state->target = target;
    state->pace.duration = seconds > 0 ? seconds : 0;
    state->slot = index;
    Tween handle(index, state->generation);
    order_.push_back(state);
    slots_[index].state = state;
    ++started_;
    return handle;
}

std::shared_ptr<EffectStack> TweenSystem::EffectsOn(ObjectId owner, EffectChannel channel,
                                                    const EffectValue& value) {
    auto key = std::make_tuple(owner.index, owner.generation, channel);
    if (auto it = effects_.find(key); it != effects_.end())
        if (auto live = it->second.lock()) return live;
    std::erase_if(effects_, [](const auto& entry) { return entry.second.expired(); });
    auto stack = std::make_shared<EffectStack>(value);
    effects_[key] = stack;
    return stack;
}

TweenState* TweenSystem::Find(Tween handle) {
    if (handle.generation() == 0 || handle.index() >= slots_.size()) return nullptr;
    TweenState* s = slots_[handle.index()].state;
    if (!s || s->dead || s->generation != handle.generation()) return nullptr;
    s->tookStep = 0; // the caller may change it
    return s;
}

bool TweenSystem::TargetGone(const TweenState& s) const {
    return s.target.generation != 0 && !Object::Resolve(s.target);
}

void TweenSystem::Kill(TweenState& s, bool complete) {
    if (s.dead) return;
    if (!complete || TargetGone(s)) {
        MarkDead(s);
        return;
    }
    if (!s.started) Begin(s);
    Finish(s, s.pace.loops < 0 ? s.pace.cycle : std::max(s.pace.loops, 1) - 1);
}

int TweenSystem::KillTarget(ObjectId target, bool complete) {
    if (target.generation == 0) return 0;
    int killed = 0;
    ++busy_;
    // Only tweens that exist now: a completion callback may start a new one on the target.
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& s = *order_[i];
        if (s.dead || !(s.target == target)) continue;
        Kill(s, complete);
        ++killed;
    }
    --busy_;
    Compact();
    return killed;
}

void TweenSystem::KillAll() {
    for (TweenState* s : order_)
        MarkDead(*s);
    Compact();
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (const TweenState* s : order_)
        n += !s->dead && !TargetGone(*s);
    return n;
}

void TweenSystem::TweenStep(World&, double dt, double unscaledDt) {
    const uint64_t deaths = Object::DestroyedCount();
    aliveAbove_ = deaths == deathsAtStep_ ? stepsAtStep_ : ~uint64_t{0};
    deathsAtStep_ = deaths;
    stepsAtStep_ = steps_;
    ++busy_;
    // Tweens added during the step (by callbacks) wait for the next one.
    size_t count = order_.size();
    for (size_t i = 0; i < count;) {
        TweenState& s = *order_[i];
        if (s.dead) {
            ++i;
            continue;
        }
        if (s.quietWhileHidden) [[unlikely]]
            s.track->SetQuiet(TargetHidden(s));
        const double step = s.realtime ? unscaledDt : dt;
        // Most tweens are running and keep the pace of the one before: their step is taken
        // here, as Advance would take it, without the call.
        if (s.started && !s.paused && KeepsLatestPace(s.pace, step) && !StartedTargetGone(s)) {
            if (s.turned) {
                i = StepSpins(i, count, dt, unscaledDt);
                continue;
            }
            TakeLatestStep(s);
        } else {
            Advance(s, step);
        }
        ++i;
    }
    --busy_;
    Compact();
}

// What TakeLatestStep does to each, with the latest step held in locals (the writes would
// make the compiler read it again each time) and one rotation for each stretch of spins
// alike.
size_t TweenSystem::StepSpins(size_t i, size_t count, double dt, double unscaledDt) {
    const LatestStep latest = latest_;
    const float turns = static_cast<float>(latest.trackCycle) + latest.p;
    // Either clock's time fits when both are the latest step's (time runs at its own pace).
    const bool eitherTime = std::memcmp(&dt, &unscaledDt, sizeof dt) == 0 &&
                            std::memcmp(&latest.dt, &dt, sizeof dt) == 0;
    // No step is numbered 0 or every bit set: with no known step before, none matches.
    const uint64_t leaderTook = latest.beforeNumber != 0 ? latest.beforeNumber : ~uint64_t{0};
    // Those that took it took it in the previous tween step, their targets alive then: with
    // no object gone since, their targets' slots need not be read.
    const bool tookProvesAlive = latest.beforeNumber != 0 && latest.beforeNumber > aliveAbove_;
    TweenState* const* states = order_.data(); // not moved: nothing is added meanwhile
    uint64_t alike = 0;                        // the key of the spins whose rotation is held
    Quaternion rotation;
    for (; i < count; ++i) {
        TweenState& s = *states[i];
        Transform* const turned = s.turned;
        if (!turned || s.dead) break;
        if (!eitherTime) {
            const double step = s.realtime ? unscaledDt : dt;
            if (std::memcmp(&latest.dt, &step, sizeof step) != 0) break;
        }
        // Most took the same step as the one that worked this one out, and so keep its pace.
        if (s.tookStep != leaderTook) {
            if (!s.started || s.paused || std::memcmp(&latest.before, &s.pace, sizeof s.pace) != 0)
                break;
            if (StartedTargetGone(s)) break;
        } else if (!tookProvesAlive && StartedTargetGone(s)) {
            break;
        }
        s.pace.elapsed = latest.elapsed;
        s.pace.cycle = latest.cycle;
        s.tookStep = latest.number;
        if (s.alike != alike) {
            rotation = Spun(s.spin->start(), s.spin->euler(), turns);
            alike = s.alike;
        }
        turned->SetLocalRotationInLine(rotation);
    }
    return i;
}

void TweenSystem::SceneUnloading(World&) { KillAll(); }

bool TweenSystem::TargetHidden(const TweenState& s) {
    const auto* g = dynamic_cast<const GameObject*>(Object::Resolve(s.target));
    return g && !g->activeInHierarchy();
}

void TweenSystem::QuietWhileHidden(TweenState& s) {
    if (s.quietWhileHidden) return;
    s.quietWhileHidden = true;
    quiet_.push_back(&s);
}

void TweenSystem::TargetsShown() {
    for (TweenState* s : quiet_)
        if (!s->dead && !TargetHidden(*s)) s->track->SetQuiet(false);
}

void TweenSystem::Begin(TweenState& s) {
    s.started = true;
    s.delay = 0;
    s.track->Capture();
    if (s.spin) s.alike = s.spin->alikeKey();
}

void TweenSystem::Advance(TweenState& s, double dt) {
    const uint64_t tookBefore = s.tookStep; // every way on below sets it again or ends it
    if (s.started ? StartedTargetGone(s) : TargetGone(s)) {
        MarkDead(s);
        return;
    }
    if (s.paused) return;
    if (!s.started) {
        s.delay -= dt;
        if (s.delay > kTimeEpsilon) return;
        dt = std::max(-s.delay, 0.0); // the part of the frame after the delay ran out
        Begin(s);
    }
    TweenPace& pace = s.pace;
    if (KeepsLatestPace(pace, dt)) return TakeLatestStep(s);
    if (KeepsPace(previous_, pace, dt)) return TakeStep(previous_, s);
    const TweenPace before = pace;
    pace.elapsed += dt;
    int lastCycle = pace.loops < 0 ? -1 : std::max(pace.loops, 1) - 1;
    if (pace.duration <= 0) {
        Finish(s, lastCycle < 0 ? pace.cycle : lastCycle);
        return;
    }
    if (lastCycle < 0 && pace.elapsed > pace.duration * kMaxCyclesPerStep) {
        double whole = std::floor(pace.elapsed / pace.duration);
        pace.cycle += static_cast<int>(whole);
        pace.elapsed -= whole * pace.duration;
    }
    while (pace.elapsed >= pace.duration - kTimeEpsilon) {
        if (lastCycle >= 0 && pace.cycle >= lastCycle) {
            Finish(s, lastCycle);
            return;
        }
        pace.elapsed = std::max(pace.elapsed - pace.duration, 0.0);
        ++pace.cycle;
    }
    const float u = static_cast<float>(pace.elapsed / pace.duration);
    const bool backward = pace.loopType == LoopType::Yoyo && pace.cycle % 2 == 1;
    // All but the eased progress first: less to keep across the call.
    previous_ = latest_;
    latest_.before = before;
    latest_.dt = dt;
    latest_.elapsed = pace.elapsed;
    latest_.cycle = pace.cycle;
    latest_.trackCycle = pace.loopType == LoopType::Incremental ? pace.cycle : 0;
    latest_.number = s.tookStep = ++steps_;
    latest_.beforeNumber = tookBefore;
    latest_.p = Evaluate(pace.ease, backward ? 1 - u : u);
    s.track->Apply(latest_.p, latest_.trackCycle);
}

void TweenSystem::Write(TweenState& s, int cycle, float u) {
    bool backward = s.pace.loopType == LoopType::Yoyo && cycle % 2 == 1;
    float p = Evaluate(s.pace.ease, backward ? 1 - u : u);
    s.track->Apply(p, s.pace.loopType == LoopType::Incremental ? cycle : 0);
}

void TweenSystem::Finish(TweenState& s, int lastCycle) {
    Write(s, lastCycle, 1);
    MarkDead(s);
    // Moved out first: the callback may kill every tween, this one's storage included.
    auto callback = std::move(s.onComplete);
    if (!callback) return;
    ++busy_;
    callback();
    --busy_;
}

void TweenSystem::MarkDead(TweenState& s) {
    if (s.dead) return;
    s.dead = true;
    anyDead_ = true;
    if (s.started) s.track->Stop();
}

void TweenSystem::Compact() {
    if (busy_ > 0 || !anyDead_) return;
    anyDead_ = false;
    std::erase_if(quiet_, [](const TweenState* s) { return s->dead; });
    auto dead = [&](TweenState* s) {
        if (!s->dead) return false;
        const uint32_t slot = s->slot;
        states_.Destroy(s);
        slots_[slot].state = nullptr;
        free_.push_back(slot);
        return true;
    };
    order_.erase(std::remove_if(order_.begin(), order_.end(), dead), order_.end());
}

} // namespace ty
