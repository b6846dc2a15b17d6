// The road's look by level: sky, light, ground and the colours of its props, so that each
// level of a run of six looks like a place of its own. It only paints (an Environment the
// renderer reads): it draws nothing from the seeded generator and adds no collider.
//
//   w.CreateObject("LevelLook")->AddComponent<LevelLook>();   // picks the look at Start
#pragma once

#include "platform/Component.h"
#include "platform/World.h"

namespace ty::content {

class LevelLook : public Component {
  public:
    void Start() override; // the level is known once the controller has awoken
};

// How many looks there are before they repeat, and which one a level has.
int LevelLookCount();
int LevelLookIndex(int level);

// The props of the current level's look along one road block of `length` metres, well clear
// of the lanes: trees, cacti, pines and snowmen, lanterns or torches. Meshes only.
void AddLevelProps(World& w, Transform* block, float length);

} // namespace ty::content
