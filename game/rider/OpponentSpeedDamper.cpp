#include "game/rider/OpponentSpeedDamper.h"

namespace ty {

void OpponentSpeedDamper::Start() {  }
void OpponentSpeedDamper::Update() {  }

} // namespace ty
