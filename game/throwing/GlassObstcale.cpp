#include "game/throwing/GlassObstcale.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <string>

namespace ty {

namespace {
// The opponent aims only at the first three variants of the left group.
constexpr int kFirstUnaimedLeftVariant = 4;
} // namespace

void GlassObstcale::Start() {
    int side = Random::Int(0, 1);
    Debug::Log("value is " + std::to_string(side));
    GameObject* group = side == 1 ? RightObstcale.get() : LeftObstcale.get();
    if (!group) return;
    // Child 0 of a group is never a variant.
    int index = Random::Int(1, group->transform()->childCount() - 1);
    group->SetActive(true);
    if (Transform* variant = group->transform()->GetChild(index))
        variant->gameObject()->SetActive(true);
    shouldEnemyHit = side == 0 && index < kFirstUnaimedLeftVariant;
}

} // namespace ty
