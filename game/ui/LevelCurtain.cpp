/*
 * Runs two fades on one group: the alpha falls from 1 over openSeconds and rises again once
 * CloseAfter's delay has run out, the larger of the two being shown each frame.
 */
#include "game/ui/LevelCurtain.h"

#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace ty {

void LevelCurtain::Start() {
    opening_ = openSeconds;
    if (CanvasGroup* g = group.get()) g->alpha = 1.0f;
}

void LevelCurtain::CloseAfter(float seconds) {
    closing_ = true;
    untilClose_ = seconds;
    closed_ = 0;
}

void LevelCurtain::LateUpdate() {
    CanvasGroup* g = group.get();
    if (!g) return;
    opening_ = std::max(0.0f, opening_ - Time::unscaledDeltaTime());
    float alpha = openSeconds > 0 ? opening_ / openSeconds : 0.0f;
    if (closing_) {
        const float dt = Time::deltaTime();
        untilClose_ -= dt;
        // closed_ starts to grow only when the delay is used up.
        if (untilClose_ < 0) closed_ += dt;
        alpha = std::max(alpha, closeSeconds > 0 ? std::min(1.0f, closed_ / closeSeconds) : 1.0f);
    }
    g->alpha = alpha;
}

} // namespace ty
