#include "game/throwing/Target.h"

namespace ty {

void Target::Start() {  }
void Target::OnCollisionEnter(Collision& collision) { (void)collision;  }
void Target::HitTarget() {  }

} // namespace ty
