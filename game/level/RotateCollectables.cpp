/*
 * Runs one endlessly looping tween; linear easing keeps the speed even where loops join.
 */
#include "game/level/RotateCollectables.h"

#include "platform/tween/Tweens.h"

namespace ty {

void RotateCollectables::Start() {
    d = Tweens::LocalRotate(transform(), rotateDirection, 2, RotateMode::LocalAxisAdd)
            .SetEase(Ease::Linear)
            .SetLoops(-1);
}

} // namespace ty
