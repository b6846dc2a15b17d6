// The end of the road: the approach, the joust volumes, the final opponent and the castle
// where the win cut-scene plays. Named "EndWallWin" with the direct child "Finaloppoonent".
#pragma once

#include "platform/Scene.h"

namespace ty::content {

const Prefab& EndWallPrefab();

} // namespace ty::content
