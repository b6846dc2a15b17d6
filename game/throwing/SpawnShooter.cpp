/*
 * Turns taps or a timer into spears in flight. Update handles taps and does nothing under
 * AutoShoot, where AutoShootRoutine calls Shoot every few seconds; both ways end in Throw, which
 * copies the prefab, makes it currentSpawn and gives it a velocity. ChangeCurrnetSpawn must run
 * before ShootWithVelocity, which launches whatever currentSpawn holds. ChangeCurrnetSpawn also
 * starts each copy's own clean-up routine.
 */
#include "game/throwing/SpawnShooter.h"
#include "game/SceneSteps.h"

#include "game/flow/GameController.h"
#include "game/rider/SpearLength.h"
#include "game/throwing/GlassObstcale.h"
#include "game/throwing/Spawn.h"
#include "game/throwing/Target.h"
#include "game/ui/UIManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <string>

namespace ty {

namespace {
constexpr float kThrowBrainCost = 0.2f;
constexpr float kVolleyReach = 50.0f; // obstacles strictly within this many units ahead
constexpr float kVolleySpread = 2.0f; // one sideways offset per volley, up to this much
constexpr float kVolleyAimHeight = 3.0f;
constexpr float kHideAfter = 3.0f;
constexpr float kRemoveAfterHidden = 15.0f;

void Attack(const Ref<Animator>& anim) {
    if (Animator* a = anim.get()) a->SetTrigger("Attack");
}

// dz is the obstacle's z minus the thrower's, so 0 (level) and exactly 50 are both out of reach. A
// Target decides alone when present, and the glass flag is read only without one; other obstacles
// are never aimed at.
bool IsAimedAt(const GameObject& obstacle, float dz) {
    if (!(dz > 0 && dz < kVolleyReach)) return false;
    if (const Target* target = obstacle.GetComponent<Target>()) return !target->isGreen;
    if (const auto* glass = obstacle.GetComponent<GlassObstcale>()) return glass->shouldEnemyHit;
    return false;
}

std::string FormatPosition(Vector3 p) {
    std::string text = "(";
    text += FormatFloat(p.x);
    text += ", ";
    text += FormatFloat(p.y);
    text += ", ";
    text += FormatFloat(p.z);
    text += ')';
    return text;
}
} // namespace

void SpawnShooter::Start() {
    mainCam = Camera::main();
    if (AutoShoot) StartRoutine(AutoShootRoutine());
}

void SpawnShooter::Update() {
    if (!Input::GetPointerDown()) return;
    GameController* game = GameController::Instance.get();
    if (!game || game->isGameWon || AutoShoot || !game->isGameStarted) return;
    Debug::Log("Mouse Clicked ", isShot ? "True" : "False");

    Camera* cam = mainCam.get();
    if (!cam) return;
    RayHit hit = Physics::Raycast(cam->ScreenPointToRay(Input::pointerPosition()));
    if (!hit) {
        if (onTapMissed) onTapMissed(Input::pointerPosition());
        return;
    }
    UIManager* hud = game->uIManager.get();
    if (!hud) return;
    // An empty scale is reported before the position test, so a tap on anything the ray meets
    // shakes it and costs nothing.
    if (hud->IsBrainScaleEmpty()) {
        hud->ShakePlayerScale();
        return;
    }
    // Only what lies ahead of the rider is worth a spear; the object's origin decides.
    Transform* rider = transform()->parent();
    float riderZ = rider ? rider->position().z : transform()->position().z;
    // With the rider at z 10, a wall whose origin is at 9 counts as missed even if the tapped
    // point lies at 12.
    if (!(riderZ < hit.object->transform()->position().z)) {
        Debug::Log("HIT NOTHING");
        if (onTapMissed) onTapMissed(Input::pointerPosition());
        return;
    }
    Debug::Log("name is : ", hit.object->name);
    // The lance and the brain scale are charged only after a copy has been made; without a prefab
    // the tap is free.
    if (!Throw(hit.point)) return;
    Attack(PlayerAnim);
    if (SpearLength* spear = spearLengthController.get()) spear->DecreaseLength();
    hud->DecreaseBrainScale(kThrowBrainCost);
    if (onTapThrown) onTapThrown();
}

void SpawnShooter::Shoot() {
    GameController* game = GameController::Instance.get();
    if (!game) return;
    // Drawn once outside the loop, so every spear of a volley is shifted by the same amount.
    float offset = Random::Float(-kVolleySpread, kVolleySpread);
    float ownZ = transform()->position().z;
    const auto& list = game->obstcalesList;
    for (const Ref<GameObject>& entry : list) {
        GameObject* obstacle = entry.get();
        if (!obstacle) continue;
        Vector3 at = obstacle->transform()->position();
        if (!IsAimedAt(*obstacle, at.z - ownZ)) continue;
        Throw({at.x + offset, at.y + kVolleyAimHeight, at.z});
        if (GameObject* first = list.front().get())
            Debug::Log(FormatPosition(first->transform()->position()));
    }
}

bool SpawnShooter::Throw(Vector3 point) {
    if (!prefab) return false;
    GameObject* copy = Instantiate(*prefab, transform()->position(), transform()->rotation());
    ChangeCurrnetSpawn(copy->GetComponent<Spawn>());
    ShootWithVelocity(point);
    return true;
}

// The velocity covers ten times the distance per FlightDuration: a point 5 units away gives 50
// units a second at 1 and 25 at 2. It replaces the body's velocity and is not added to it.
void SpawnShooter::ShootWithVelocity(Vector3 point) {
    Spawn* spawn = currentSpawn.get();
    if (!spawn) return;
    Rigidbody* body = spawn->GetComponent<Rigidbody>();
    // A zero or negative flight time has no speed; leave the spear where it is.
    if (!body || !(FlightDuration > 0)) return;
    body->velocity = (point - spawn->transform()->position()) * 10.0f / FlightDuration;
}

void SpawnShooter::ChangeCurrnetSpawn(Spawn* spawn) {
    if (!spawn) return;
    currentSpawn = spawn;
    StartRoutine(AutokillCanon(spawn));
}

Routine SpawnShooter::AutoShootRoutine() {
    while (true) {
        co_await Wait(Random::Float(4.0f, 6.0f));
        UIManager* hud = Hud();
        // A missing HUD or an empty scale skips this volley and draws a fresh wait; the loop
        // itself has no end.
        if (!hud || hud->IsOpponentBrainScaleEmpty()) continue;
        Attack(OpponentPlayerAnim);
        Shoot();
    }
}

// Holds a Ref and looks it up again after each wait, because a target may destroy the spear within
// those 18 seconds.
Routine SpawnShooter::AutokillCanon(Ref<Spawn> s) {
    co_await Wait(kHideAfter);
    if (Spawn* spawn = s.get()) spawn->gameObject()->SetActive(false);
    co_await Wait(kRemoveAfterHidden);
    if (Spawn* spawn = s.get()) Destroy(spawn->gameObject());
}

} // namespace ty
