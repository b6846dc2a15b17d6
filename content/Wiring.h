// The one check of what content wires: every reference a component needs from the scene,
// looked at on the built scene and on each copy of a template as it is made. A missing or
// dead reference is one log line naming the component, the field and the object, e.g.
//
//   Wiring: CharacterControl.vcamEnd of "Player" is missing
//
//   int faults = CheckWiring(*copy);       // 0 when everything is in place
#pragma once

#include "platform/Scene.h"

#include <functional>
#include <string>

namespace ty::content {

// Checks every component on `root` and below it, active or not; returns the faults found.
int CheckWiring(const GameObject& root);

// Checks every object of the world's current scene once it is built.
int CheckSceneWiring(const World& w);

// A template whose every copy is checked as soon as it is built.
Prefab CheckedPrefab(std::string name, std::function<GameObject*(World&)> build);

} // namespace ty::content
