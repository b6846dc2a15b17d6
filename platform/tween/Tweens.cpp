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
    if (!t) return {};
    return System().Add(std::move(track), seconds, t->gameObject()->id());
}

template <class T>
Tween StartValue(Transform* t, std::function<T()> get, std::function<void(T)> set, T end,
                 float seconds) {
    return Start(t, std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end), seconds);
}

// One axis of a vector read and written whole, so the other axes follow whatever else
// moves them meanwhile.
Tween Axis(Transform* t, int axis, float end, float seconds, Vector3 (*read)(Transform*),
           void (*write)(Transform*, Vector3)) {
    return StartValue<float>(
        t, [t, axis, read] { return read(t)[axis]; },
        [t, axis, read, write](float v) {
            Vector3 value = read(t);
            value[axis] = v;
            write(t, value);
        },
        end, seconds);
}

Vector3 WorldPos(Transform* t) { return t->position(); }
void SetWorldPos(Transform* t, Vector3 v) { t->SetPosition(v); }
Vector3 LocalPos(Transform* t) { return t->localPosition(); }
void SetLocalPos(Transform* t, Vector3 v) { t->SetLocalPosition(v); }
Vector3 LocalScale(Transform* t) { return t->localScale(); }
void SetLocalScale(Transform* t, Vector3 v) { t->SetLocalScale(v); }

Tween Whole(Transform* t, Vector3 end, float seconds, Vector3 (*read)(Transform*),
            void (*write)(Transform*, Vector3)) {
    return StartValue<Vector3>(
        t, [t, read] { return read(t); }, [t, write](Vector3 v) { write(t, v); }, end, seconds);
}

template <class T>
Tween ToValue(std::function<T()> get, std::function<void(T)> set, T end, float seconds,
              Object* target) {
    auto track = std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end);
    return System().Add(std::move(track), seconds, target ? target->id() : ObjectId{});
}

} // namespace

Tween Move(Transform* t, Vector3 end, float s) { return Whole(t, end, s, WorldPos, SetWorldPos); }
Tween MoveX(Transform* t, float end, float s) { return Axis(t, 0, end, s, WorldPos, SetWorldPos); }
Tween MoveY(Transform* t, float end, float s) { return Axis(t, 1, end, s, WorldPos, SetWorldPos); }
Tween MoveZ(Transform* t, float end, float s) { return Axis(t, 2, end, s, WorldPos, SetWorldPos); }

Tween LocalMove(Transform* t, Vector3 end, float s) {
    return Whole(t, end, s, LocalPos, SetLocalPos);
}
Tween LocalMoveX(Transform* t, float end, float s) {
    return Axis(t, 0, end, s, LocalPos, SetLocalPos);
}
Tween LocalMoveY(Transform* t, float end, float s) {
    return Axis(t, 1, end, s, LocalPos, SetLocalPos);
}
Tween LocalMoveZ(Transform* t, float end, float s) {
    return Axis(t, 2, end, s, LocalPos, SetLocalPos);
}

Tween Rotate(Transform* t, Vector3 eulerEnd, float s) {
    return Start(t, MakeRotationTrack(t, EulerDegrees(eulerEnd), true), s);
}

Tween LocalRotate(Transform* t, Vector3 euler, float s, RotateMode mode) {
    if (mode == RotateMode::LocalAxisAdd) return Start(t, MakeAxisAddTrack(t, euler), s);
    return Start(t, MakeRotationTrack(t, EulerDegrees(euler), false), s);
}

Tween Scale(Transform* t, Vector3 end, float s) {
    return Whole(t, end, s, LocalScale, SetLocalScale);
}
Tween Scale(Transform* t, float uniformEnd, float s) { return Scale(t, Vector3{uniformEnd}, s); }
Tween ScaleX(Transform* t, float end, float s) {
    return Axis(t, 0, end, s, LocalScale, SetLocalScale);
}
Tween ScaleY(Transform* t, float end, float s) {
    return Axis(t, 1, end, s, LocalScale, SetLocalScale);
}
Tween ScaleZ(Transform* t, float end, float s) {
    return Axis(t, 2, end, s, LocalScale, SetLocalScale);
}

Tween PunchScale(Transform* t, Vector3 punch, float s, int vibrato, float elasticity) {
    if (!t) return {};
    auto scale = System().EffectsOn(t->id(), EffectChannel::LocalScale, LocalScaleOf(t));
    return Start(t, MakePunchScaleTrack(std::move(scale), punch, vibrato, elasticity), s);
}

Tween ShakePosition(Transform* t, float s, Vector3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    if (!t) return {};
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
    TweenSystem* system = World::Current().FindSystem<TweenSystem>();
    if (!system) return 0;
    // A GameObject and its Transform name the same tweens.
    int killed = system->KillTarget(target->id(), complete);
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
