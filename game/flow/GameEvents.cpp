#include "game/flow/GameEvents.h"

namespace ty {

void GameEvents::Awake() {  }

} // namespace ty
