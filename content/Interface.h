// The game's canvas: HUD, start screen, meters, result panels with the luck wheel, and the
// settings panel, with a UIManager wired to every element it drives.
#pragma once

#include "platform/Object.h"
#include "platform/Scene.h"

namespace ty {
class UIManager;
}

namespace ty::content {

struct InterfaceParts {
    Ref<UIManager> manager;
    Ref<Transform> moneyIcon; // where flying coins land (targetCoinsPos)
};

InterfaceParts BuildInterface(World& w);

// One UI coin that flies to the money counter (the riders' coin pool copies it).
const Prefab& UiCoinPrefab();

} // namespace ty::content
