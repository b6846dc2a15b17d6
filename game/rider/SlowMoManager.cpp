#include "game/rider/SlowMoManager.h"

namespace ty {

void SlowMoManager::DoSlowMotionEffect() {  }
void SlowMoManager::Update() {  }

} // namespace ty
