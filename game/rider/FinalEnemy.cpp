#include "game/rider/FinalEnemy.h"

#include "game/flow/GameController.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

namespace ty {

// The final opponent strikes only while the player is not winning the duel.
void FinalEnemy::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->tag != "battleGround") return;
    GameController* gc = GameController::Instance.get();
    if (gc && gc->isPlayerWon) return;
    if (Animator* a = anim.get()) a->SetTrigger("Attack");
}

} // namespace ty
