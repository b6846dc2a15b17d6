// The two obstacle templates the controller lays along the course.
//   0: a glass-and-door gate (GlassObstcale): a pane, a shattering wall, a door or pallets
//      blocks one lane until a thrown spear clears it.
//   1: a target gate (Target): while it shows green a bar blocks both lanes; a spear that
//      strikes the target turns it red and lifts the bar.
#pragma once

#include "platform/Scene.h"

namespace ty::content {

const Prefab& GlassGatePrefab();
const Prefab& TargetGatePrefab();

} // namespace ty::content
