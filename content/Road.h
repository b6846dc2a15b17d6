// The road: one 35 m block with its pick-ups, placed again and again by the controller.
#pragma once

#include "platform/Scene.h"

namespace ty::content {

// One road block, its origin at the block's start, running 35 m along +z, with rows of
// money, a lance extension and now and then a shield, picked at random per copy.
const Prefab& RoadBlockPrefab();

// A shield pick-up (tag "Shield") spinning at `at`.
GameObject* ShieldPickup(World& w, Transform* parent, Vector3 at);

// A pick-up row builder shared with the end wall's approach.
void AddMoneyRow(World& w, Transform* parent, float x, float z0, int count);

} // namespace ty::content
