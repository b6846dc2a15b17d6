// Riders: a knight on a horse with a nine-segment lance, in the child order of
// game/ChildOrder.h (horse, the final opponent's battle triggers, duel marker, lance holder,
// shield visual).
#pragma once

#include "platform/Scene.h"

namespace ty::content {

enum class RiderRole { Player, Opponent, FinalOpponent };

struct RiderParts {
    GameObject* root = nullptr;
    GameObject* knight = nullptr;        // originalCharacter
    GameObject* ragdoll = nullptr;       // ragDoll
    GameObject* thrower = nullptr;       // the child carrying the SpawnShooter (player, opponent)
    GameObject* battleTrigger = nullptr; // the player's playerBattleTrigger
};

// Builds a rider at the scene root named `name`; the caller places it and wires the scene.
RiderParts BuildRider(World& w, const std::string& name, RiderRole role);

// The opponent template the controller copies when a fallen opponent is replaced.
const Prefab& OpponentPrefab();
// The thrown spear: named "Throwable", tagged "Canon", with Spawn and a rigid body.
const Prefab& ThrowablePrefab();
// The shield attached to a rider: child 0 carries a kinematic body that falls when dropped.
const Prefab& ShieldPrefab();

} // namespace ty::content
