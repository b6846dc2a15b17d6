#include "platform/ui/UiTweens.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace ty {

Tween Tweens::AnchorPos(RectTransform* rt, Vector2 end, float seconds) {
    if (!rt) return {};
    Ref<RectTransform> ref = rt;
    return To(
        [ref]() -> Vector2 {
            RectTransform* r = ref.get();
            return r ? r->currentAnchoredPosition() : Vector2{0.0f};
        },
        [ref](Vector2 v) {
            if (RectTransform* r = ref.get()) r->SetAnchoredPosition(v);
        },
        end, seconds, rt->gameObject());
}

} // namespace ty
