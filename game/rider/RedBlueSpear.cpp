/*
 * Swaps a spear between its red and blue looks by showing one child and hiding the other; calls
 * made before Start has run change nothing.
 */
#include "game/rider/RedBlueSpear.h"

#include "game/ChildOrder.h"
#include "game/SceneSteps.h"
#include "platform/GameObject.h"

namespace ty {

void RedBlueSpear::SwitchToRed() {
    if (!started) return;
    SetChildShown(transform(), childorder::redBlueSpear::kRed, true);
    SetChildShown(transform(), childorder::redBlueSpear::kBlue, false);
}

void RedBlueSpear::SwitchToBlue() {
    if (!started) return;
    SetChildShown(transform(), childorder::redBlueSpear::kRed, false);
    SetChildShown(transform(), childorder::redBlueSpear::kBlue, true);
}

} // namespace ty
