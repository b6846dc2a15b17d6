// Schedules "NewSpawn" whenever a projectile leaves its trigger volume.
//
//   gate->AddComponent<Spwaner>()->spawnDuration = 2;   // beside a trigger and a SpawnShooter
#pragma once

#include "platform/Component.h"
#include "platform/Scene.h"

namespace ty {

class SpawnShooter;
class Collider;

class Spwaner : public Component {
  public:
    const Prefab* prefab = nullptr; // scene data; nothing reads it
    float spawnDuration = 2;        // seconds from a projectile's exit to "NewSpawn"
    Ref<SpawnShooter> shooter;      // the shooter on this object, taken at Start

    void Start() override;
    void OnTriggerExit(Collider& other) override; // books "NewSpawn" for a Spawn leaving

  private:
    void NewSpawn() {} // has no effect
};

} // namespace ty
