/*
 * Makes the hub whose Awake ran last the current one.
 */
#include "game/flow/GameEvents.h"

namespace ty {

void GameEvents::Awake() { current = this; }

} // namespace ty
