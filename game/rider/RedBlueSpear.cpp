#include "game/rider/RedBlueSpear.h"

#include "game/ChildOrder.h"
#include "platform/GameObject.h"

namespace ty {

namespace {
void ShowChild(Transform* t, int index, bool active) {
    if (Transform* c = t->GetChild(index)) c->gameObject()->SetActive(active);
}
} // namespace

void RedBlueSpear::SwitchToRed() {
    if (!started) return;
    ShowChild(transform(), childorder::redBlueSpear::kRed, true);
    ShowChild(transform(), childorder::redBlueSpear::kBlue, false);
}

void RedBlueSpear::SwitchToBlue() {
    if (!started) return;
    ShowChild(transform(), childorder::redBlueSpear::kRed, false);
    ShowChild(transform(), childorder::redBlueSpear::kBlue, true);
}

} // namespace ty
