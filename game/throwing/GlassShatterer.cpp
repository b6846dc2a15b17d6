/*
 * Swaps intact glass for its broken form when a "Canon" object enters: it plays the sound, hides
 * its own object, then shows the sibling at kBroken.
 */
#include "game/throwing/GlassShatterer.h"

#include "game/ChildOrder.h"
#include "game/audio/SoundManager.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace ty {

void GlassShatterer::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Canon")) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayGlassBreak();
    gameObject()->SetActive(false);
    Transform* parent = transform()->parent();
    Transform* broken = parent ? parent->GetChild(childorder::shatterWall::kBroken) : nullptr;
    // By now this object is hidden and the sound requested, so a wall without a broken child still
    // loses this object.
    if (!broken) return;
    broken->gameObject()->SetActive(true);
    // The shards are for show: nothing may catch on them.
    for (Transform* shard : broken->children())
        if (auto* mesh = shard->gameObject()->GetComponent<MeshCollider>()) mesh->SetEnabled(false);
}

} // namespace ty
