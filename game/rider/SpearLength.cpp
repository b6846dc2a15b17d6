#include "game/rider/SpearLength.h"

namespace ty {

void SpearLength::Start() {  }
void SpearLength::IncreaseLength() {  }
void SpearLength::DecreaseLength() {  }
void SpearLength::InitSpearParts() {  }
void SpearLength::CollectParts() {  }

} // namespace ty
