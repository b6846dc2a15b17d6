/*
 * Show moves the image to the tap and refills left_, which LateUpdate drains into the image's
 * alpha.
 */
#include "game/ui/MissMark.h"

#include "game/ui/CanvasPoint.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace ty {

void MissMark::Show(Vector2 screen) {
    Image* image = mark.get();
    if (!image) return;
    if (auto* rt = image->GetComponent<RectTransform>())
        rt->SetAnchoredPosition(CanvasPointOf(*rt, screen));
    left_ = seconds;
}

// Real time: a paused game still shows the tap fade away.
void MissMark::LateUpdate() {
    Image* image = mark.get();
    if (!image) return;
    left_ = std::max(0.0f, left_ - Time::unscaledDeltaTime());
    const float shown = seconds > 0 ? left_ / seconds : 0.0f;
    // Full for the first half, then fading: with seconds at 0.6, 0.15 s left gives an alpha of
    // 0.5.
    image->color.a = std::min(1.0f, shown * 2.0f);
}

} // namespace ty
