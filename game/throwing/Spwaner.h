// Schedules "NewSpawn" whenever a projectile leaves its trigger volume.
#pragma once

#include "platform/Component.h"
#include "platform/Scene.h"

namespace ty {

class SpawnShooter;
class Collider;

class Spwaner : public Component {
public:
    const Prefab* prefab = nullptr;
    float spawnDuration = 2;
    Ref<SpawnShooter> shooter;

    void Start() override;
    void OnTriggerExit(Collider& other) override;

private:
    void NewSpawn() {}
};

} // namespace ty
