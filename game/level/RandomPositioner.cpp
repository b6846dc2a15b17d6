#include "game/level/RandomPositioner.h"

#include "platform/GameObject.h"
#include "platform/Random.h"

namespace ty {

void RandomPositioner::Start() {
    children.clear();
    for (Transform* child : transform()->children()) {
        child->gameObject()->SetActive(Random::Int(0, 1) == 0);
        children.emplace_back(child);
    }
    if (children.empty()) return;
    // One child is always hidden, so the set never shows in full.
    Transform* hidden = children[Random::Int(0, static_cast<int>(children.size()) - 1)].get();
    if (hidden) hidden->gameObject()->SetActive(false);
}

} // namespace ty
