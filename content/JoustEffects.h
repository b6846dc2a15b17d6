// The end wall's own joust effects, played by the scene: no feedback list, no haptic and
// no log line.
//
//   wall->AddComponent<ClashFlash>()->rival = finalRider;
//   ragdoll->AddComponent<RagdollRest>();
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/services/Feedback.h"

#include <cstdint>
#include <vector>

namespace ty {
class CharacterControl;
} // namespace ty

namespace ty::content {

// The moment the rival is knocked from its horse the picture shakes and flashes, once.
class ClashFlash : public Component {
  public:
    Ref<CharacterControl> rival;
    float shake = 0.3f;        // metres
    float shakeSeconds = 0.7f; // real time, so it plays through the slow motion
    ScreenFlash flash{.color = {1.0f, 0.95f, 0.8f, 0.6f}, .duration = 0.5f};

    void Update() override;

  private:
    bool played_ = false;
};

// Lets a fallen rider lie where it lands: once its ragdoll drops to the road, the parts
// that are drawn stay there. The ragdoll's own body and collider fall on as the physics
// has them (the road has no collider), so no contact of the game changes, and the body stops
// once it is so far below that nothing of the game can meet it: a level keeps up to ten
// fallen riders, and their bodies falling on for the rest of it were most of the physics.
// The collider stays switched on (switching it off reorders the pairs the physics reports).
class RagdollRest : public Component {
  public:
    float groundY = 0;        // the road's surface, world y
    float halfHeight = 0.25f; // of the body lying on it
    float stopDepth = 30.0f;  // below groundY, where the body stops

    // Room for a ragdoll's parts comes with the component: its Start runs in the frame the
    // rider falls, which should allocate nothing.
    RagdollRest() { offsets_.reserve(kParts); }
    void Start() override;
    void LateUpdate() override;

  private:
    void Stop();
    static constexpr size_t kParts = 4; // the built ragdoll has two
    bool landed_ = false;
    bool stopped_ = false;
    Vector3 rest_{0.0f};
    std::vector<Vector3> offsets_; // the drawn children's local positions
    // Taken just after the parts were last placed: while nothing in the ragdoll has moved
    // since (a frame without a physics step), they are where they would be put. 0: never.
    uint64_t placedStamp_ = 0;
};

} // namespace ty::content
