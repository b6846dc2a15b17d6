#include "game/level/LevelGenerator.h"

namespace ty {

void LevelGenerator::Start() {  }
void LevelGenerator::GenerateLevelTracks(int length) { (void)length;  }
void LevelGenerator::GetTrackPoints(Transform* track) { (void)track;  }

} // namespace ty
