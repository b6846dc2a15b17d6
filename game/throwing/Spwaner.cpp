#include "game/throwing/Spwaner.h"

namespace ty {

void Spwaner::Start() {  }
void Spwaner::OnTriggerExit(Collider& other) { (void)other;  }

} // namespace ty
