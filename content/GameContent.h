// The game's content: scene index 0 with its templates, sounds, materials and UI.
//
//   InstallGameContent(world, {.generateRoad = false});
//   world.LoadSceneNow(0);
#pragma once

namespace ty {

class World;

struct ContentOptions {
    bool generateRoad = false; // lay the track generator's road out as scenery at scene start
};

// Registers scene 0 (and whatever it needs) with the world.
void InstallGameContent(World& world, const ContentOptions& options = {});

} // namespace ty
