/*
 * Draws a side and then one variant from that side's group at start, showing both the group and
 * the variant.
 */
#include "game/throwing/GlassObstcale.h"

#include "game/ChildOrder.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <string>

namespace ty {

void GlassObstcale::Start() {
    int side = Random::Int(0, 1);
    Debug::Log("value is " + std::to_string(side));
    GameObject* group = side == 1 ? RightObstcale.get() : LeftObstcale.get();
    if (!group) return;
    int index =
        Random::Int(childorder::glassGroup::kFirstVariant, group->transform()->childCount() - 1);
    group->SetActive(true);
    if (Transform* variant = group->transform()->GetChild(index))
        variant->gameObject()->SetActive(true);
    // Left variants below kFirstUnaimedLeftVariant are the ones SpawnShooter's volleys aim at; a
    // right-hand draw leaves this false.
    shouldEnemyHit = side == 0 && index < childorder::glassGroup::kFirstUnaimedLeftVariant;
}

} // namespace ty
