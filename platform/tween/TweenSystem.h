// Runs every tween of a world, in the frame's tween step.
//
//   Tween t = world.System<TweenSystem>().Add(std::move(track), 1.0f, target->id());
//   world.System<TweenSystem>().KillTarget(target->id());
//
// Game code uses Tweens:: (Tweens.h); this is the engine side.
//
// Order: tweens advance in the order they were made. A tween made before the tween step
// of a frame (in Update, a routine, a press) takes its first step in that same frame, with
// that frame's whole time; one made inside the step (from a completion callback) takes its
// first step in the next frame. A tween reads its start value on its first step after its
// delay, so of two tweens started in one frame on one value the later one reads what the
// earlier one has just written, writes after it every frame, and has the last word.
//
// Lifetime: a tween with a target ends silently (no write, no callback) on the first step
// after its target is destroyed. Tweens keep running on inactive objects. A scene load
// ends every tween silently, those on objects kept across loads included: their callbacks
// usually point into the scene that is going away.
#pragma once

#include "platform/FrameSystem.h"
#include "platform/Object.h"
#include "platform/Slab.h"
#include "platform/tween/EffectStack.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTrack.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace ty {

class AxisAddTrack;
class Transform;
struct TweenState;

// Where a tween is in its cycles and how it moves through them: all that a running step
// depends on besides the frame's time. No padding, so two compare as bytes.
struct TweenPace {
    double elapsed = 0; // within the current cycle
    double duration = 0;
    int32_t cycle = 0;
    int32_t loops = 1; // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
};
static_assert(sizeof(TweenPace) ==
              2 * sizeof(double) + 2 * sizeof(int32_t) + sizeof(LoopType) + sizeof(Ease));

class TweenSystem : public FrameSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Tweens;

    TweenSystem();
    ~TweenSystem() override;

    // Starts a tween of `track` over `seconds`; `target` (optional) bounds its life.
    Tween Add(std::unique_ptr<TweenTrack> track, float seconds, ObjectId target = {});
    // Ends every tween whose target is `target`; returns how many.
    int KillTarget(ObjectId target, bool complete = false);
    void KillAll();
    int activeCount() const;
    // Tweens added since the system was made.
    uint64_t startedCount() const { return started_; }

    // The stack that the shakes and punches of one value share (made on first use).
    // `value` reaches it when the stack is made.
    std::shared_ptr<EffectStack> EffectsOn(ObjectId owner, EffectChannel channel,
                                           const EffectValue& value);

    // The live state behind a handle, or null.
    TweenState* Find(Tween handle);
    void Kill(TweenState& state, bool complete);

    void TweenStep(World& world, double dt, double unscaledDt) override;

    // Marks a tween quiet while its target is hidden. Its target's value must be one that
    // nothing else reads or writes while the target is hidden.
    void QuietWhileHidden(TweenState& s);
    // Objects have been switched on: the quiet tweens whose targets show again write what
    // they hold (before anything draws or hit-tests them).
    void TargetsShown();
    void SceneUnloading(World& world) override;

  private:
    struct Slot {
        TweenState* state = nullptr; // in states_
    };
    void Advance(TweenState& s, double dt);
    void Begin(TweenState& s);
    void Write(TweenState& s, int cycle, float u);
    void Finish(TweenState& s, int lastCycle);
    bool TargetGone(const TweenState& s) const;
    // TargetGone for a tween that has started: its target was alive when it did, so its
    // slot is in the table for good and holds a live object while the generation matches.
    static bool StartedTargetGone(const TweenState& s);
    void MarkDead(TweenState& s);
    void Compact();
    static bool TargetHidden(const TweenState& s);

    // The latest step that wrote along the way: its pace and frame time before, and what
    // came of them. Steps are numbered, and so is the one the pace before came of (0: not
    // known): a tween that took that one and has not been touched since keeps this pace.
    struct LatestStep {
        TweenPace before{.duration = -1}; // no tween's: nothing matches before the first step
        double dt = 0;
        double elapsed = 0;
        int32_t cycle = 0;
        int32_t trackCycle = 0;
        float p = 0;
        uint64_t number = 0;
        uint64_t beforeNumber = 0;
    };

    // Tweens made together with the same timing keep the same pace: the first one's step is
    // theirs too (a step depends on the pace and the frame's time alone).
    static bool KeepsPace(const LatestStep& step, const TweenPace& pace, double dt) {
        return std::memcmp(&step.dt, &dt, sizeof dt) == 0 &&
               std::memcmp(&step.before, &pace, sizeof pace) == 0;
    }
    bool KeepsLatestPace(const TweenPace& pace, double dt) const {
        return KeepsPace(latest_, pace, dt);
    }
    static void TakeStep(const LatestStep& step, TweenState& s);
    void TakeLatestStep(TweenState& s) { TakeStep(latest_, s); }
    // The spins keeping the latest pace from order_[i] on, stepped in line; returns the index
    // of the first one it left.
    size_t StepSpins(size_t i, size_t count, double dt, double unscaledDt);

    // Made side by side in the order the step walks them (declared first: the states go last).
    Slab<TweenState> states_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<TweenState*> order_; // live states in creation order
    std::vector<TweenState*> quiet_; // those quiet while hidden
    // Held by the effects' tracks: a stack lives while an effect on its value does.
    std::map<std::tuple<uint32_t, uint32_t, EffectChannel>, std::weak_ptr<EffectStack>> effects_;
    int busy_ = 0;         // inside a step or a callback: states are not freed
    bool anyDead_ = false; // a state has died since the last compaction
    uint64_t started_ = 0;
    LatestStep latest_;
    // The one before it: tweens made in pairs (a spark's move and its fade) take turns.
    LatestStep previous_;
    uint64_t steps_ = 0; // numbers given to latest steps
    // A tween takes a step only while its target lives. With no object gone since the
    // previous tween step began, those that took a step numbered above `aliveAbove_` (in
    // that tween step) still have theirs; ~0 when objects have gone since.
    uint64_t aliveAbove_ = ~uint64_t{0};
    uint64_t deathsAtStep_ = 0; // Object::DestroyedCount() as the latest tween step began
    uint64_t stepsAtStep_ = 0;  // steps_ then
};

// Engine-side view of one tween. What the step reads of a running tween shares its first
// cache line: the frame walks every live tween, most of them spins on objects far apart.
struct alignas(64) TweenState {
    TweenPace pace;
    // The latest step this tween took, while nothing else has touched it since (0: not
    // known). Set, it means started and not paused, and a pace that step leaves behind.
    uint64_t tookStep = 0;
    // A spin's transform and key (AxisAddTrack::alikeKey, once started): what stepping it
    // in line needs besides the pace.
    Transform* turned = nullptr;
    uint64_t alike = 0;
    bool realtime = false;
    bool paused = false;
    bool started = false;
    bool dead = false;
    // Its writes held while its target is inactive in the hierarchy (Tween::SetQuietWhileHidden).
    bool quietWhileHidden = false;
    // Read when a tween starts, ends, is looked up, or its target may have gone.
    ObjectId target;
    AxisAddTrack* spin = nullptr; // the track, when it is a spin
    uint32_t generation = 0;
    std::unique_ptr<TweenTrack> track;
    uint32_t slot = 0; // in TweenSystem's table
    double delay = 0;
    std::function<void()> onComplete;
};
static_assert(sizeof(TweenPace) + 2 * sizeof(uint64_t) + sizeof(void*) + 5 <= 64);

inline bool TweenSystem::StartedTargetGone(const TweenState& s) {
    return s.target.generation != 0 &&
           detail::gObjectSlots.slots[s.target.index].generation != s.target.generation;
}

inline void TweenSystem::TakeStep(const LatestStep& step, TweenState& s) {
    s.pace.elapsed = step.elapsed;
    s.pace.cycle = step.cycle;
    s.tookStep = step.number;
    s.track->Apply(step.p, step.trackCycle);
}

} // namespace ty
