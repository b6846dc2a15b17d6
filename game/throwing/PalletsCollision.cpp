#include "game/throwing/PalletsCollision.h"

namespace ty {

void PalletsCollision::OnTriggerEnter(Collider& other) { (void)other;  }

} // namespace ty
