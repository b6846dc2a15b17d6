// Effects that move on their own, for show only: no colliders, no log lines, no draws from
// the seeded generator (their scatter comes from a hash of each piece's index), so a run
// plays exactly as it would without them.
//
//   burst->AddComponent<ShardBurst>()->brokenGlass = pieces;  // children fly once it shows
//   spear->AddComponent<SpearStreak>();                     // its last child is the streak
//   model->AddComponent<LanceShow>();                       // on the lance's model
//   rain->AddComponent<Confetti>()->area = {8, 9, 7};       // children flutter down
#pragma once

#include "game/ChildOrder.h"
#include "platform/Component.h"
#include "platform/Math.h"

#include <array>
#include <cstdint>

namespace ty::content {

// A number in 0..1 that looks random but is fixed by `index` and `salt`.
float Scatter(uint32_t index, uint32_t salt);

// Keeps its children hidden until `brokenGlass` is shown, then throws them outwards, lets
// them fall to the ground and sweeps them away.
class ShardBurst : public Component {
  public:
    Ref<GameObject> brokenGlass; // what the game shows when the glass breaks
    Vector3 push{0, 0, 1};       // local direction the pieces are driven
    float groundY = 0;           // local height where the pieces come to rest
    float lingerSeconds = 2.2f;

    void Start() override;
    void Update() override;

  private:
    static constexpr int kMaxPieces = 32;
    void Burst();
    std::array<Vector3, kMaxPieces> velocity_{}, spin_{};
    float age_ = 0;
    bool bursting_ = false;
};

// Stretches the streak behind a thrown spear with its speed; hides it once the spear stops.
class SpearStreak : public Component {
  public:
    float fullSpeed = 30; // units a second at which the streak is at its full length
    void LateUpdate() override;
};

// Makes the lance's changes seen from behind: a segment that grows in pops, one that is
// lost falls away as a piece.
class LanceShow : public Component {
  public:
    void Start() override;
    void LateUpdate() override;

  private:
    uint32_t shown_ = 0; // a bit per segment, as last seen
    // The segments' objects as the model's children held them at the world's structure
    // version `segmentsAt_`: no list anywhere changes while that version stays.
    std::array<GameObject*, childorder::lance::kSegments> segments_{};
    size_t segmentCount_ = 0;
    uint64_t segmentsAt_ = 0;
    uint64_t seen_ = 0; // the subtree stamp of the latest look; 0: none yet
    void ReadSegments();
};

// A lost lance segment: tumbles sideways and down in its parent's space, then is removed.
class Tumble : public Component {
  public:
    Vector3 velocity{1.5f, 2.0f, -0.5f};
    void Update() override;

  private:
    float age_ = 0;
};

// A firework: its children burst outwards from the centre along where they stand, shrink
// as they fly, and burst again every `period` seconds.
class Bloom : public Component {
  public:
    float radius = 4;    // how far a burst carries
    float period = 1.6f; // seconds from one burst to the next
    void Start() override;
    void Update() override;

  private:
    static constexpr int kMaxSparks = 32;
    std::array<Vector3, kMaxSparks> direction_{};
    float time_ = 0;
};

// Rains its children through `area` (a box around the object), fluttering and turning.
class Confetti : public Component {
  public:
    Vector3 area{8, 9, 7};
    float fallSpeed = 1.6f; // units a second
    void Update() override;

    // What sets one piece apart from the others, fixed by its index.
    struct Piece {
        float speed, offset, x, swayRate, swayPhase, z, spinX, spinY;
        static Piece Of(uint32_t index);
    };

  private:
    // Kept for the first pieces, worked out once each (the wedding rains 72).
    static constexpr size_t kKeptPieces = 96;
    std::array<Piece, kKeptPieces> pieces_{};
    size_t keptCount_ = 0;
    float time_ = 0;
};

} // namespace ty::content
