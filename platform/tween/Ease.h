// Easing curves: stateless maps from linear progress to eased progress.
//
//   float e = Evaluate(Ease::InOutSine, 0.25f);   // 0 at 0, 1 at 1, exactly
//
// Back and Elastic curves leave 0..1 on the way (overshoot); every curve starts at
// exactly 0 and ends at exactly 1, so a tween's last write is its end value.
#pragma once

namespace ty {

enum class Ease {
    Linear,
    InOutSine,
    InOutBack,
    OutQuad, // the default of every tween
    InQuad,
    InOutQuad,
    OutBack,
    OutCubic,
    InCubic,
    InOutCubic,
    InSine,
    OutSine,
    InBack,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    OutElastic,
    OutBounce,
};

// Eased progress of `t`, which is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

} // namespace ty
