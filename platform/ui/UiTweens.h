// Tweens of UI elements, in the same voice as Tweens:: (platform/tween/Tweens.h).
//
//   Tweens::AnchorPos(knob, {32, 0}, 0.25f).SetUpdate(true);   // moves while time is stopped
//   Tweens::Kill(knob->gameObject());                          // ends it like any other
//
// The tween's target is the element's GameObject, so Tweens::Kill of the object or of its
// Transform ends it, and it ends silently when the object (or the RectTransform) dies.
#pragma once

#include "platform/Math.h"
#include "platform/tween/Tween.h"

namespace ty {

class RectTransform;

namespace Tweens {

// Anchored position, from where it is on the tween's first step to `end`.
Tween AnchorPos(RectTransform* rt, Vector2 end, float seconds);
// Tweens::ShakePosition through the anchored position (x, y of `strength`), so the layout
// takes no rounding into the rest value and the element ends exactly where it rests.
Tween ShakeAnchorPos(RectTransform* rt, float seconds, Vector2 strength, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fadeOut = true);

} // namespace Tweens
} // namespace ty
