// Riders: a knight on a horse with a nine-segment lance, in the child order of
// game/ChildOrder.h (horse, the final opponent's battle triggers, duel marker, lance holder,
// shield visual).
#pragma once

#include "platform/Object.h"
#include "platform/Scene.h"

namespace ty {
class Animator;
class SlowMoManager;
class SpearLength;
} // namespace ty

namespace ty::content {

enum class RiderRole { Player, Opponent, FinalOpponent };

// What a rider is made of, as the builder wired it; the game finds the horse, the duel marker
// and the shield visual again by their child order, which ChildOrderTest holds to these.
struct RiderParts {
    Ref<GameObject> root;
    Ref<GameObject> horse;
    Ref<Animator> horseAnimator;
    Ref<GameObject> duelMarker;
    Ref<GameObject> lanceHolder;
    Ref<SpearLength> lance; // spearLengthController
    Ref<GameObject> shieldVisual;
    Ref<GameObject> knight;        // originalCharacter
    Ref<Animator> knightAnimator;  // animator
    Ref<GameObject> ragdoll;       // ragDoll
    Ref<GameObject> thrower;       // the child carrying the SpawnShooter (player, opponent)
    Ref<GameObject> battleTrigger; // the player's playerBattleTrigger
};

// Builds a rider at the scene root named `name`; the caller places it and wires the scene.
RiderParts BuildRider(World& w, const std::string& name, RiderRole role);

struct CameraRig;
// Hands the player's rider what the scene around it provides: the joust's views and slow
// motion, its battle trigger, the coin pool flying to `coinTarget`, and its hit feedback.
void WirePlayer(World& w, const RiderParts& player, const CameraRig& cams,
                const Ref<SlowMoManager>& slowMo, const Ref<Transform>& coinTarget);

// The opponent template the controller copies when a fallen opponent is replaced.
const Prefab& OpponentPrefab();
// The thrown spear: named "Throwable", tagged "Canon", with Spawn and a rigid body.
const Prefab& ThrowablePrefab();
// The shield attached to a rider: child 0 carries a kinematic body that falls when dropped.
const Prefab& ShieldPrefab();

} // namespace ty::content
