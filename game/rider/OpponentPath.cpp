// OpponentPath: what only an opponent rider does on the road.
#include "game/rider/OpponentPath.h"

#include "game/ChildOrder.h"
#include "game/SceneSteps.h"
#include "game/rider/CharacterControl.h"
#include "game/rider/OpponentSpeedDamper.h"
#include "game/rider/RiderSteps.h"
#include "game/rider/SpearLength.h"
#include "platform/Random.h"
#include "platform/tween/Tweens.h"

namespace ty {

namespace {
constexpr double kReviveDelay = 2.0;
constexpr float kReviveLaneX = 0.71f;
// The replacement appears this far behind the player on z: with the player at z 200 it starts at z
// 190, in the lane at x 0.71.
constexpr float kReviveBehind = 10.0f;
constexpr float kReviveSpeed = 150.0f;
} // namespace

void OpponentPath::StartRunning() {
    rider_.LengthenLance(1);
    if (UIManager* hud = Hud()) hud->IncreaseOpponentBrainScale(0.2f);
}

bool OpponentPath::OnGoodCollectable(GameObject& item) {
    if (rider_.reverseDirection) return false; // the item stays for someone else
    if (UIManager* hud = Hud()) hud->IncreaseOpponentBrainScale(0.2f);
    const Vector3 at = item.transform()->position();
    for (int i = 0; rider_.PowerUpVFX && i < 2; ++i)
        Instantiate(*rider_.PowerUpVFX, at, kIdentity);
    rider_.LengthenLance(1);
    return true;
}

void OpponentPath::FallOpponent() {
    if (UIManager* hud = Hud()) hud->DecreaseOpponentBrainScale(0.2f);
    if (SpearLength* lance = rider_.spearLengthController.get()) lance->DecreaseLength();
    GameObject* model = rider_.originalCharacter.get();
    if (model) model->SetActive(false);
    if (GameObject* doll = rider_.ragDoll.get()) {
        doll->SetActive(true);
        // The landing point is measured from the model, or from the rider when there is no model:
        // a model at z 100 sends the doll to between 106 and 112.5 in half a second.
        float modelZ = model ? model->transform()->position().z : rider_.transform()->position().z;
        Tweens::MoveZ(doll->transform(), modelZ + Random::Float(6.0f, 12.5f), 0.5f);
        // Unparented so that the doll outlives this rider, which ReviveOpponent destroys.
        doll->transform()->SetParent(nullptr, true);
    }
    // A live damper would put playerSpeed back to 125 on the next frame level with or past the
    // player, so it goes off along with the speed.
    if (auto* damper = rider_.GetComponent<OpponentSpeedDamper>()) damper->isAlive = false;
    rider_.playerSpeed = 0;
    GameController* gc = rider::Game();
    // A further fall during the wait must not start a second replacement, and a won game gets
    // none.
    if (!rider_.isRevivng && gc && !gc->isGameWon) {
        rider_.isRevivng = true;
        rider_.StartRoutine(ReviveOpponent());
    }
}

void OpponentPath::StopAtEnd() {
    rider_.playerSpeed = 0;
    if (auto* damper = rider_.GetComponent<OpponentSpeedDamper>()) damper->isAlive = false;
}

Routine OpponentPath::ReviveOpponent() {
    rider_.isRevivng = true;
    co_await Wait(kReviveDelay);
    if (GameObject* old = Find("Opponent")) Destroy(old);
    GameController* gc = rider::Game();
    GameObject* anchor = rider_.player.get();
    // The game may have been won during the wait, so the win is checked again.
    if (gc && !gc->isGameWon && gc->GetOpponentPrefab() && anchor) {
        const Vector3 p = anchor->transform()->position();
        GameObject* copy = Instantiate(*gc->GetOpponentPrefab(),
                                       Vector3{kReviveLaneX, p.y, p.z - kReviveBehind}, kIdentity);
        if (auto* next = copy->GetComponent<CharacterControl>()) {
            next->playerSpeed = kReviveSpeed;
            if (SpearLength* lance = next->spearLengthController.get()) lance->InitSpearParts();
            next->GameStarted();
        }
        if (Animator* anim =
                rider::HorseAnimatorOf(copy->transform()->GetChild(childorder::rider::kHorse)))
            anim->SetTrigger("isRunning");
        Destroy(rider_.gameObject());
    }
    // When no replacement was made, clearing this lets a later fall start the wait again.
    rider_.isRevivng = false;
}

} // namespace ty
