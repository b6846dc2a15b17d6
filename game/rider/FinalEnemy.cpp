#include "game/rider/FinalEnemy.h"

namespace ty {

void FinalEnemy::OnTriggerEnter(Collider& other) { (void)other;  }

} // namespace ty
