#include "game/throwing/SpawnShooter.h"

namespace ty {

void SpawnShooter::Start() {  }
void SpawnShooter::Update() {  }
void SpawnShooter::Shoot() {  }
void SpawnShooter::ShootWithVelocity(Vector3 point) { (void)point;  }
void SpawnShooter::ChangeCurrnetSpawn(Spawn* spawn) { (void)spawn;  }
Routine SpawnShooter::AutoShootRoutine() { return {}; }
Routine SpawnShooter::AutokillCanon(Ref<Spawn> s) { (void)s; return {}; }

} // namespace ty
