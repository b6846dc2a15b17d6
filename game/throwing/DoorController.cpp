#include "game/throwing/DoorController.h"

namespace ty {

void DoorController::OnTriggerEnter(Collider& other) { (void)other;  }

} // namespace ty
