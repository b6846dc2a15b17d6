#include "game/throwing/CanonoBallsSpwaner.h"

namespace ty {

void CanonoBallsSpwaner::Update() {  }

} // namespace ty
