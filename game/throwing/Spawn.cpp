#include "game/throwing/Spawn.h"

namespace ty {

void Spawn::Start() {  }
void Spawn::MoveWithVelocity(Vector3 velocity) { (void)velocity;  }

} // namespace ty
