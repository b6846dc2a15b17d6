/*
 * Builds tweens that move an element's anchored position, either to a given end or as a shake
 * around its rest value. The closures hold a Ref and look the element up on every call, so once it
 * is gone they write nothing. A null element gives an empty Tween.
 */
#include "platform/ui/UiTweens.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/tween/Tracks.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace ty {

Tween Tweens::AnchorPos(RectTransform* rt, Vector2 end, float seconds) {
    if (!rt) return {};
    Ref<RectTransform> ref = rt;
    return To(
        [ref]() -> Vector2 {
            RectTransform* r = ref.get();
            // The zero for a dead element is never applied, since the setter below then does
            // nothing.
            return r ? r->currentAnchoredPosition() : Vector2{0.0f};
        },
        [ref](Vector2 v) {
            if (RectTransform* r = ref.get()) r->SetAnchoredPosition(v);
        },
        end, seconds, rt->gameObject());
}

Tween Tweens::ShakeAnchorPos(RectTransform* rt, float seconds, Vector2 strength, int vibrato,
                             float randomness, bool snapping, bool fadeOut) {
    if (!rt) return {};
    Ref<RectTransform> ref = rt;
    EffectValue anchored{[ref](Vector3& out) {
                             RectTransform* r = ref.get();
                             if (r) out = Vector3{r->currentAnchoredPosition(), 0.0f};
                             return r != nullptr;
                         },
                         [ref](Vector3 v) {
                             if (RectTransform* r = ref.get()) r->SetAnchoredPosition({v.x, v.y});
                         }};
    TweenSystem& system = World::Current().System<TweenSystem>();
    // The effect stack is keyed by the RectTransform's id, while the tween is added under its
    // GameObject's id.
    auto stack = system.EffectsOn(rt->id(), EffectChannel::AnchoredPosition, anchored);
    auto track = MakeShakePositionTrack(std::move(stack), Vector3{strength, 0.0f}, vibrato,
                                        randomness, snapping, fadeOut);
    return system.Add(std::move(track), seconds, rt->gameObject()->id());
}

} // namespace ty
