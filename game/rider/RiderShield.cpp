// RiderShield: the shield pick-up, its visual on the rider, the hit it takes and its drop.
#include "game/rider/RiderShield.h"

#include "game/ChildOrder.h"
#include "game/SceneSteps.h"
#include "game/audio/SoundManager.h"
#include "game/rider/CharacterControl.h"
#include "game/rider/RiderSteps.h"
#include "platform/Log.h"
#include "platform/physics/Rigidbody.h"

namespace ty {

namespace {
constexpr double kDroppedShieldLife = 3.0;

SoundManager* Sounds() { return SoundManager::Instance.get(); }
} // namespace

void RiderShield::OnShield(GameObject& pickup) {
    if (rider_.isShieldActive) return; // one shield at a time; the pick-up stays
    SetChildShown(rider_.transform(), childorder::rider::kShieldVisual, true);
    Destroy(&pickup);
    rider_.isShieldActive = true;
    AttachShield();
}

// The shield takes the hit: nothing else changes, and the next 1.5 s are safe.
void RiderShield::TakeHit() {
    rider_.canDie = false;
    SetChildShown(rider_.transform(), childorder::rider::kShieldVisual, false);
    rider_.isShieldActive = false;
    DropShield();
    rider_.StartRoutine(EnableDeath());
}

// The shield is kept for the duel: losing it then buys a second one.
void RiderShield::KeepForDuel() {
    SetChildShown(rider_.transform(), childorder::rider::kShieldVisual, false);
    rider_.shouldGoAnotherBattle = true;
    Debug::Log("Player Has his Shield On , if Hit can go another round");
}

void RiderShield::AttachShield() {
    if (Sounds()) Sounds()->PlayCollectShield();
    Transform* marker = rider_.PlayerShieldPos.get();
    if (rider_.PlayerShieldPref && marker && marker->parent())
        Instantiate(*rider_.PlayerShieldPref, marker->parent());
}

void RiderShield::DropShield() {
    Transform* marker = rider_.PlayerShieldPos.get();
    Transform* mount = marker ? marker->parent() : nullptr;
    Transform* shield = mount ? mount->GetChild(childorder::shieldMount::kAttachedShield) : nullptr;
    if (!shield) return;
    if (Transform* plate = shield->GetChild(childorder::shield::kPlate))
        if (auto* body = plate->gameObject()->GetComponent<Rigidbody>()) body->isKinematic = false;
    shield->SetParent(nullptr, true);
    Destroy(shield->gameObject(), kDroppedShieldLife);
}

Routine RiderShield::EnableDeath() {
    co_await Wait(1.5);
    rider_.canDie = true;
}

// No code starts it; scene content may.
Routine RiderShield::DeactivateShield() {
    co_await Wait(12.0);
    SetChildShown(rider_.transform(), childorder::rider::kShieldVisual, false);
    rider_.isShieldActive = false;
}

} // namespace ty
