// Throws spears: at the tapped point (tap mode) or in volleys at obstacles (AutoShoot).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace ty {

class Animator;
class Camera;
class Spawn;
class SpearLength;

class SpawnShooter : public Component {
public:
    Ref<Animator> PlayerAnim;
    Ref<Animator> OpponentPlayerAnim;
    float FlightDuration = 1;
    Ref<Spawn> currentSpawn;
    Ref<Camera> mainCam;
    bool isShot = false;
    const Prefab* prefab = nullptr;
    bool AutoShoot = false;
    Ref<SpearLength> spearLengthController;

    void Start() override;
    void Update() override;
    void Shoot();

private:
    void ShootWithVelocity(Vector3 point);
    void ChangeCurrnetSpawn(Spawn* spawn);
    Routine AutoShootRoutine();
    Routine AutokillCanon(Ref<Spawn> s);
    // Copies `prefab` here, records the copy and sends it at `point`; false without a template.
    bool Throw(Vector3 point);
};

} // namespace ty
