#include "game/rider/RedBlueSpear.h"

#include "platform/GameObject.h"

namespace ty {

namespace {
void ShowChild(Transform* t, int index, bool active) {
    if (Transform* c = t->GetChild(index)) c->gameObject()->SetActive(active);
}
} // namespace

void RedBlueSpear::SwitchToRed() {
    if (!started) return;
    ShowChild(transform(), 2, true);
    ShowChild(transform(), 1, false);
}

void RedBlueSpear::SwitchToBlue() {
    if (!started) return;
    ShowChild(transform(), 2, false);
    ShowChild(transform(), 1, true);
}

} // namespace ty
