#include "game/level/RandomPicker.h"

#include "platform/GameObject.h"
#include "platform/Random.h"

namespace ty {

void RandomPicker::Start() {
    if (children.empty()) return; // nothing to pick from: a scene error, shown as nothing
    Transform* pick = children[Random::Int(0, static_cast<int>(children.size()) - 1)].get();
    if (pick) pick->gameObject()->SetActive(true);
}

} // namespace ty
