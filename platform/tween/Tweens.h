// Tweens as the game writes them, in float seconds.
//
//   Tweens::MoveZ(ragdoll, z + 8.0f, 0.5f);
//   Tweens::Move(coin, target->position(), 1.8f).SetEase(Ease::InOutBack)
//       .OnComplete([c = Ref<GameObject>(coin)] { if (auto* g = c.get()) g->SetActive(false); });
//   Tweens::To([img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); },
//              0.9f, 1.0f, img);
//   Tweens::Kill(obj);
//
// Every tween starts from the value it reads on its first step (see TweenSystem.h), uses
// Ease::OutQuad unless told otherwise, runs on scaled time unless SetUpdate(true), and ends
// silently when its target dies: the GameObject of the Transform it moves, or the `target`
// given to To. A To without a target must keep its getter and setter valid on its own.
#pragma once

#include "platform/Math.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace ty {

class Object;
class Transform;

namespace Tweens {

// World position, then one world axis (the others are left as they are each frame).
Tween Move(Transform* t, Vector3 worldEnd, float seconds);
Tween MoveX(Transform* t, float end, float seconds);
Tween MoveY(Transform* t, float end, float seconds);
Tween MoveZ(Transform* t, float end, float seconds);
// Local position (in the parent's space).
Tween LocalMove(Transform* t, Vector3 end, float seconds);
Tween LocalMoveX(Transform* t, float end, float seconds);
Tween LocalMoveY(Transform* t, float end, float seconds);
Tween LocalMoveZ(Transform* t, float end, float seconds);

// World rotation to Euler degrees, the shortest way.
Tween Rotate(Transform* t, Vector3 eulerEnd, float seconds);
// Local rotation: Fast goes the shortest way to `euler`; LocalAxisAdd turns by `euler`
// about the local axes from the start rotation, so (0, 360, 0) is a whole turn.
Tween LocalRotate(Transform* t, Vector3 euler, float seconds, RotateMode mode = RotateMode::Fast);

// Local scale.
Tween Scale(Transform* t, Vector3 end, float seconds);
Tween Scale(Transform* t, float uniformEnd, float seconds);
Tween ScaleX(Transform* t, float end, float seconds);
Tween ScaleY(Transform* t, float end, float seconds);
Tween ScaleZ(Transform* t, float end, float seconds);

// Shakes and punches are offsets over the value at rest, shared by every shake (position) or
// punch (scale) running on the object: stacked ones add up, and once all have ended (done,
// killed or not) the value is exactly at rest again. A value someone else moves meanwhile
// becomes the new rest.
//
// Springs the local scale away from rest by up to `punch` and back: `vibrato` swings, each
// smaller than the last; `elasticity` (0..1) is how far the swings past rest go (0: none).
Tween PunchScale(Transform* t, Vector3 punch, float seconds, int vibrato = 10,
                 float elasticity = 1);
// Moves the local position through `vibrato` random offsets from rest (each axis up to
// `strength`) and back. `randomness` (degrees, 0..180) spreads successive directions;
// `snapping` rounds offsets to whole units; `fadeOut` shrinks them to nothing. Offsets are
// drawn from the seeded ty::Random when the shake starts.
Tween ShakePosition(Transform* t, float seconds, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);

// Any value through a getter and a setter. `target` (optional) bounds the tween's life.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds,
         Object* target = nullptr);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float seconds, Object* target = nullptr);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float seconds, Object* target = nullptr);

// Ends every tween on `target` (a GameObject, its Transform, or a To target); returns how
// many. With `complete` each writes its end value and calls its callback first.
int Kill(Object* target, bool complete = false);
void KillAll();

} // namespace Tweens
} // namespace ty
