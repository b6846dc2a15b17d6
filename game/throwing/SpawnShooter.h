// Throws spears: at the tapped point (tap mode) or in volleys at obstacles (AutoShoot).
//
//   auto* s = thrower->AddComponent<SpawnShooter>();   // a child of the rider
//   s->prefab = &throwable;  s->PlayerAnim = riderAnim;  s->spearLengthController = lance;
//   s->AutoShoot = true;     // the opponent's: a volley every 4 to 6 s
//
// Tap mode throws while the run is started and not won, at what the pointer's ray meets
// ahead of the rider, for one lance segment and 0.2 of brain scale. Every thrown copy is
// hidden 3 s after the throw and removed 15 s later.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Scene.h"

#include <functional>

namespace ty {

class Animator;
class Camera;
class Spawn;
class SpearLength;

class SpawnShooter : public Component {
  public:
    Ref<Animator> PlayerAnim;               // "Attack" on each tap throw
    Ref<Animator> OpponentPlayerAnim;       // "Attack" before each volley
    float FlightDuration = 1;               // launch velocity is 10 x distance / FlightDuration
    Ref<Spawn> currentSpawn;                // the latest copy thrown
    Ref<Camera> mainCam;                    // the main camera, taken at Start
    bool isShot = false;                    // only shown in the "Mouse Clicked " line
    const Prefab* prefab = nullptr;         // the projectile template (Spawn + Rigidbody)
    bool AutoShoot = false;                 // true: volleys; false: tap throws
    Ref<SpearLength> spearLengthController; // the lance a tap throw shortens
    // What the screen shows of a tap (display only; neither may change the run).
    std::function<void(Vector2 screen)> onTapMissed; // the tap's ray met nothing ahead
    std::function<void()> onTapThrown;               // a spear left at the tapped point

    void Start() override;  // takes the camera; starts the volleys when AutoShoot
    void Update() override; // the tap throw
    void Shoot();           // one volley at the aimed obstacles of the run

  private:
    void ShootWithVelocity(Vector3 point);
    void ChangeCurrnetSpawn(Spawn* spawn);
    Routine AutoShootRoutine();
    Routine AutokillCanon(Ref<Spawn> s);
    // Copies `prefab` here, records the copy and sends it at `point`; false without a template.
    bool Throw(Vector3 point);
};

} // namespace ty
