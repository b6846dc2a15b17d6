// Track pieces for the level generator: scenery roads with "End", "PP1" and "Path" markers;
// the turn pieces carry "pathC" / "pathAC" in their names.
#pragma once

#include "platform/Scene.h"

namespace ty {
class LevelGenerator;
}

namespace ty::content {

// Gives the generator every piece template.
void AssignTrackPieces(LevelGenerator& generator);

// Lays the generator's road out at scene start (the --generate-road option), in its first
// Update: every Start of the scene has run by then, the generator's pool step included,
// whichever of the two components on the generator's object starts first.
class GenerateRoadAtStart : public Component {
  public:
    Ref<LevelGenerator> generator;
    void Update() override;
};

} // namespace ty::content
