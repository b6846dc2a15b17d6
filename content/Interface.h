// The game's canvas: HUD, start screen, meters, result panels with the luck wheel, and the
// settings panel, with a UIManager wired to every element it drives.
#pragma once

#include "platform/Object.h"
#include "platform/Scene.h"

namespace ty {
class UIManager;
class ThrowHint;
class MissMark;
} // namespace ty

namespace ty::content {

struct InterfaceParts {
    Ref<UIManager> manager;
    Ref<Transform> moneyIcon; // where flying coins land (targetCoinsPos)
    Ref<ThrowHint> throwHint; // the first level's pointer; needs the player
    Ref<MissMark> missMark;   // shown by the player's thrower
};

InterfaceParts BuildInterface(World& w);

// One UI coin that flies to the money counter (the riders' coin pool copies it).
const Prefab& UiCoinPrefab();

} // namespace ty::content
