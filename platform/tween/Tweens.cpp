/*
 * Turns each game-side call into a track and a duration and hands both to the current world's
 * TweenSystem, which does the stepping. Transform calls go through Start, which makes the owning
 * GameObject the tween's target, so the tween ends with that object; To passes on the caller's
 * target or none. Punches and shakes first fetch the EffectStack shared by their value, so
 * overlapping ones add up around one rest value. Starting a tween needs a current world, while
 * both kills do nothing without one.
 */
#include "platform/tween/Tweens.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/tween/Tracks.h"
#include "platform/tween/TweenSystem.h"

namespace ty::Tweens {

namespace {

TweenSystem& System() { return World::Current().System<TweenSystem>(); }

// Tracks hold the raw Transform: the system checks that its GameObject is alive before
// every read and write, and ends the tween the step after it dies.
Tween Start(Transform* t, std::unique_ptr<TweenTrack> track, float seconds) {
    // Null gives an empty handle: the track is dropped and nothing is started.
    if (!t) return {};
    return System().Add(std::move(track), seconds, t->gameObject()->id());
}

// Axis -1 means all three components move, where Axis passes 0, 1 or 2.
Tween Whole(Transform* t, Vector3 end, float seconds, TransformValue value) {
    return Start(t, MakeTransformTrack(t, value, -1, end), seconds);
}

// One axis; the others follow whatever else moves them meanwhile.
Tween Axis(Transform* t, int axis, float end, float seconds, TransformValue value) {
    // Only the chosen component counts. MoveY to 5 passes axis 1 with (0, 5, 0), and the zeros do
    // not pull x and z to 0.
    Vector3 ends{0.0f};
    ends[axis] = end;
    return Start(t, MakeTransformTrack(t, value, axis, ends), seconds);
}

constexpr TransformValue kWorld = TransformValue::Position, kLocal = TransformValue::LocalPosition,
                         kScale = TransformValue::LocalScale;

template <class T>
Tween ToValue(std::function<T()> get, std::function<void(T)> set, T end, float seconds,
              Object* target) {
    auto track = std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end);
    // A default id means no target. Such a tween is not ended by any object's death, and Kill
    // cannot name it, so get and set must stay valid until it is over.
    return System().Add(std::move(track), seconds, target ? target->id() : ObjectId{});
}

} // namespace

Tween Move(Transform* t, Vector3 end, float s) { return Whole(t, end, s, kWorld); }
Tween MoveX(Transform* t, float end, float s) { return Axis(t, 0, end, s, kWorld); }
Tween MoveY(Transform* t, float end, float s) { return Axis(t, 1, end, s, kWorld); }
Tween MoveZ(Transform* t, float end, float s) { return Axis(t, 2, end, s, kWorld); }

Tween LocalMove(Transform* t, Vector3 end, float s) { return Whole(t, end, s, kLocal); }
Tween LocalMoveX(Transform* t, float end, float s) { return Axis(t, 0, end, s, kLocal); }
Tween LocalMoveY(Transform* t, float end, float s) { return Axis(t, 1, end, s, kLocal); }
Tween LocalMoveZ(Transform* t, float end, float s) { return Axis(t, 2, end, s, kLocal); }

Tween Rotate(Transform* t, Vector3 eulerEnd, float s) {
    // The last argument picks world space here; LocalRotate passes false for local.
    return Start(t, MakeRotationTrack(t, EulerDegrees(eulerEnd), true), s);
}

Tween LocalRotate(Transform* t, Vector3 euler, float s, RotateMode mode) {
    // A turn of (0, 360, 0) ends at the rotation it starts from, so the shortest way there would
    // be no movement. This track adds the angles instead.
    if (mode == RotateMode::LocalAxisAdd) return Start(t, MakeAxisAddTrack(t, euler), s);
    return Start(t, MakeRotationTrack(t, EulerDegrees(euler), false), s);
}

Tween Scale(Transform* t, Vector3 end, float s) { return Whole(t, end, s, kScale); }
Tween Scale(Transform* t, float uniformEnd, float s) { return Scale(t, Vector3{uniformEnd}, s); }
Tween ScaleX(Transform* t, float end, float s) { return Axis(t, 0, end, s, kScale); }
Tween ScaleY(Transform* t, float end, float s) { return Axis(t, 1, end, s, kScale); }
Tween ScaleZ(Transform* t, float end, float s) { return Axis(t, 2, end, s, kScale); }

Tween PunchScale(Transform* t, Vector3 punch, float s, int vibrato, float elasticity) {
    if (!t) return {};
    // The current scale becomes rest only if this call makes the stack. A punch begun during
    // another joins the existing stack, so a scale caught in mid-swing is not taken for rest.
    auto scale = System().EffectsOn(t->id(), EffectChannel::LocalScale, LocalScaleOf(t));
    return Start(t, MakePunchScaleTrack(std::move(scale), punch, vibrato, elasticity), s);
}

Tween ShakePosition(Transform* t, float s, Vector3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    if (!t) return {};
    // The same transform id with another channel, so an object's shakes and punches keep separate
    // stacks.
    auto position = System().EffectsOn(t->id(), EffectChannel::LocalPosition, LocalPositionOf(t));
    return Start(t,
                 MakeShakePositionTrack(std::move(position), strength, vibrato, randomness,
                                        snapping, fadeOut),
                 s);
}

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float s,
         Object* target) {
    return ToValue<float>(std::move(get), std::move(set), end, s, target);
}
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float s,
         Object* target) {
    return ToValue<Vector2>(std::move(get), std::move(set), end, s, target);
}
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float s,
         Object* target) {
    return ToValue<Vector3>(std::move(get), std::move(set), end, s, target);
}

int Kill(Object* target, bool complete) {
    if (!target || !World::HasCurrent()) return 0;
    // May be null, and then there are no tweens to kill.
    TweenSystem* system = World::Current().FindSystem<TweenSystem>();
    if (!system) return 0;
    // A GameObject and its Transform name the same tweens.
    int killed = system->KillTarget(target->id(), complete);
    // Start records the GameObject's id even for a Transform call, while To may have been given
    // either object, so both ids are tried. A tween has one target, so none is counted twice.
    if (auto* t = dynamic_cast<Transform*>(target))
        killed += system->KillTarget(t->gameObject()->id(), complete);
    else if (auto* g = dynamic_cast<GameObject*>(target))
        killed += system->KillTarget(g->transform()->id(), complete);
    return killed;
}

void KillAll() {
    if (!World::HasCurrent()) return;
    if (auto* system = World::Current().FindSystem<TweenSystem>()) system->KillAll();
}

} // namespace ty::Tweens
