#include "game/throwing/Spwaner.h"

#include "game/throwing/Spawn.h"
#include "game/throwing/SpawnShooter.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace ty {

void Spwaner::Start() { shooter = GetComponent<SpawnShooter>(); }

void Spwaner::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->GetComponent<Spawn>()) return;
    // Each leaving projectile books its own call; earlier ones stay pending.
    Invoke("NewSpawn", spawnDuration, [this] { NewSpawn(); });
}

} // namespace ty
