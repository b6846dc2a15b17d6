#include "game/throwing/GlassShatterer.h"

#include "game/audio/SoundManager.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace ty {

namespace {
constexpr int kBrokenGlassChild = 1; // of the shatterer's parent
} // namespace

void GlassShatterer::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Canon")) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayGlassBreak();
    gameObject()->SetActive(false);
    Transform* parent = transform()->parent();
    Transform* broken = parent ? parent->GetChild(kBrokenGlassChild) : nullptr;
    if (!broken) return;
    broken->gameObject()->SetActive(true);
    // The shards are for show: nothing may catch on them.
    for (Transform* shard : broken->children())
        if (auto* mesh = shard->gameObject()->GetComponent<MeshCollider>()) mesh->SetEnabled(false);
}

} // namespace ty
