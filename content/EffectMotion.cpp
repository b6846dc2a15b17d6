/*
 * Moves the show effects frame by frame: glass shards, the spear's streak, lance segments gained
 * or lost, fireworks and confetti. Most of the components drive their own transform's children by
 * index, so child order decides which piece gets which motion. Scatter supplies the variation as a
 * pure function of index and salt, which keeps each piece's numbers repeatable. LanceShow differs
 * in that it watches for changes and spawns prefabs from Effects, whose lost segment carries the
 * Tumble defined here.
 */
#include "content/EffectMotion.h"

#include "platform/ChangeMarks.h"

#include "content/Effects.h"
#include "game/ChildOrder.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace ty::content {

namespace {
constexpr float kGravity = 9.8f;
constexpr float kTwoPi = 6.2831853f;
} // namespace

// Mixes the two inputs with wrapping unsigned arithmetic. Callers give each property its own salt,
// so one piece's speed and spin do not move together.
float Scatter(uint32_t index, uint32_t salt) {
    uint32_t h = index * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps 24 bits because a float holds each integer of that size exactly; both 0 and 1 can come
    // out.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Hides all children, while Burst shows only the first kMaxPieces, so a 33rd piece would stay
// hidden.
void ShardBurst::Start() {
    for (Transform* piece : transform()->children())
        piece->gameObject()->SetActive(false);
}

void ShardBurst::Burst() {
    bursting_ = true;
    const auto& pieces = transform()->children();
    for (size_t i = 0; i < pieces.size() && i < kMaxPieces; ++i) {
        const auto n = static_cast<uint32_t>(i);
        pieces[i]->gameObject()->SetActive(true);
        // Speed along push is 2.5 to 5.5, with -2 to 2 added sideways and 1 to 4 upwards. Spin
        // below is -450 to 450 degrees a second on each axis.
        velocity_[i] = push * (2.5f + 3.0f * Scatter(n, 1)) +
                       Vector3{(Scatter(n, 2) - 0.5f) * 4.0f, 1.0f + 3.0f * Scatter(n, 3), 0};
        spin_[i] =
            Vector3{Scatter(n, 4) - 0.5f, Scatter(n, 5) - 0.5f, Scatter(n, 6) - 0.5f} * 900.0f;
    }
}

void ShardBurst::Update() {
    // Polls until the glass is active in the hierarchy. bursting_ is not cleared again, so the
    // burst happens once.
    if (!bursting_) {
        GameObject* broken = brokenGlass.get();
        if (!broken || !broken->activeInHierarchy()) return;
        Burst();
    }
    const float dt = Time::deltaTime();
    age_ += dt;
    const float fade = 0.5f;
    if (age_ > lingerSeconds + fade) {
        gameObject()->SetActive(false);
        return;
    }
    // The factor multiplies the current scale, so it is worked out from the time left to make the
    // shrink linear. With 0.1 s steps and 0.5 s left it is 0.8, then 0.75, which leaves 0.8 and
    // then 0.6 of the full size.
    const float shrink = age_ > lingerSeconds
                             ? std::max(0.0f, 1.0f - dt / (lingerSeconds + fade - age_ + dt))
                             : 1.0f;
    const auto& pieces = transform()->children();
    for (size_t i = 0; i < pieces.size() && i < kMaxPieces; ++i) {
        Transform* t = pieces[i];
        Vector3 p = t->localPosition();
        // A landed piece sits exactly at groundY, fails this test from then on and stops moving
        // and turning.
        if (p.y > groundY) {
            velocity_[i].y -= kGravity * dt;
            p += velocity_[i] * dt;
            t->SetLocalRotation(t->localRotation() * EulerDegrees(spin_[i] * dt));
            if (p.y <= groundY) p.y = groundY; // it lies where it lands
        }
        t->SetLocalPosition(p);
        t->SetLocalScale(t->localScale() * shrink);
    }
}

void SpearStreak::LateUpdate() {
    Transform* streak = transform()->GetChild(transform()->childCount() - 1);
    auto* body = GetComponent<Rigidbody>();
    if (!streak || !body) return;
    const float speed = glm::length(body->velocity);
    const bool flying = speed > 1.0f;
    if (streak->gameObject()->activeSelf() != flying) streak->gameObject()->SetActive(flying);
    if (flying) {
        Vector3 stretched = streak->localScale();
        // With fullSpeed at 30, a speed of 15 gives 0.5; below 9 the length stays at 0.3, so a
        // slow spear still shows a streak.
        stretched.z = std::clamp(speed / fullSpeed, 0.3f, 1.0f);
        streak->SetLocalScale(stretched);
    }
}

namespace {
Transform* Segment(Transform* model, int i) {
    return model->GetChild(childorder::lance::kFirstSegment + i);
}
} // namespace

// Records the segments already showing as the baseline, so LateUpdate does not play an effect for
// them.
void LanceShow::Start() {
    for (int i = 0; i < childorder::lance::kSegments; ++i)
        if (Transform* s = Segment(transform(), i); s && s->gameObject()->activeSelf())
            shown_ |= 1u << i;
}

// Caches raw object pointers, good only while the structure version stays the same. A model with
// too few children just yields a smaller segmentCount_.
void LanceShow::ReadSegments() {
    const std::vector<Transform*>& parts = transform()->children();
    segmentCount_ = 0;
    for (int i = 0; i < childorder::lance::kSegments; ++i) {
        const auto at = static_cast<size_t>(childorder::lance::kFirstSegment + i);
        if (at >= parts.size()) break;
        segments_[segmentCount_++] = parts[at]->gameObject();
    }
    segmentsAt_ = gameObject()->world().structureVersion();
}

void LanceShow::LateUpdate() {
    // A segment switched on or off marks the model's subtree (the model, its parent, is
    // active while this runs), and so does the model switched on again: while the subtree
    // stays still, no segment's activeSelf can have changed.
    const World& world = gameObject()->world();
    if (seen_ != 0 && segmentsAt_ == world.structureVersion() &&
        !transform()->SubtreeChangedSince(seen_))
        return;
    seen_ = ChangeMarks::StampSubtrees();
    // Where the segments are only after the world's shape changed (an effect made below may
    // change it).
    if (segmentsAt_ != world.structureVersion()) ReadSegments();
    uint32_t shown = 0;
    for (size_t i = 0; i < segmentCount_; ++i)
        shown |= static_cast<uint32_t>(segments_[i]->activeSelf()) << i;
    // XOR leaves a bit for each segment that changed: 0011 now against 0111 before leaves 0100,
    // the third one lost. The mask drops bits that have no segment object.
    if (((shown ^ shown_) & ((1u << segmentCount_) - 1)) == 0) return;
    // The bound is tested inside the loop because an Instantiate in the previous pass may have
    // changed the structure; the list is reread first, then i is checked against the new count.
    for (size_t i = 0;; ++i) {
        if (segmentsAt_ != world.structureVersion()) ReadSegments();
        if (i >= segmentCount_) break;
        Transform* s = segments_[i]->transform();
        const bool shown = segments_[i]->activeSelf();
        const bool was = (shown_ >> i) & 1u;
        if (shown == was) continue;
        shown_ ^= 1u << i;
        if (shown) {
            Tweens::PunchScale(s, Vector3{0.12f, 0.12f, 0.12f}, 0.35f, 4, 0.5f);
            Instantiate(LanceSparkPrefab(), s->position(), kIdentity);
        } else {
            // It falls beside the rider, riding along, so it never drops back into the camera.
            Instantiate(LostSegmentPrefab(), s->position(), s->rotation(), transform()->root());
        }
    }
}

// Works in the parent's space, so the piece travels with the parent while it falls. Nothing here
// ends the fall; the Lifetime added by LostSegmentPrefab does.
void Tumble::Update() {
    const float dt = Time::deltaTime();
    age_ += dt;
    velocity.y -= kGravity * dt;
    Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + velocity * dt);
    t->SetLocalRotation(t->localRotation() * EulerDegrees(Vector3{400, 0, 250} * dt));
}

void Bloom::Start() {
    const auto& sparks = transform()->children();
    for (size_t i = 0; i < sparks.size() && i < kMaxSparks; ++i) {
        const Vector3 p = sparks[i]->localPosition();
        // Directions must be taken before Update overwrites the positions. A spark at the centre
        // has no direction to normalize, so it goes straight up.
        direction_[i] = glm::length(p) > 0 ? glm::normalize(p) : Vector3{0, 1, 0};
    }
}

void Bloom::Update() {
    time_ += Time::deltaTime();
    const float phase = std::fmod(time_, period) / period;
    // Halfway through a period the spark is already at 0.75 of the radius, 3 of 4 units, while its
    // size has gone from 0.5 to 0.25. period must be above zero for the division.
    const float reach = radius * (1.0f - (1.0f - phase) * (1.0f - phase)); // fast, then slow
    const float size = 0.5f * (1.0f - phase);
    const auto& sparks = transform()->children();
    for (size_t i = 0; i < sparks.size() && i < kMaxSparks; ++i) {
        Transform* t = sparks[i];
        t->SetLocalPosition(direction_[i] * reach + Vector3{0, -0.8f * phase * phase, 0});
        t->SetLocalScale(Vector3{size});
    }
}

Confetti::Piece Confetti::Piece::Of(uint32_t n) {
    return {0.7f + 0.6f * Scatter(n, 1),
            Scatter(n, 2),
            Scatter(n, 3) - 0.5f,
            1.5f + Scatter(n, 4),
            kTwoPi * Scatter(n, 5),
            Scatter(n, 6) - 0.5f,
            180.0f + 360.0f * Scatter(n, 7),
            90.0f + 180.0f * Scatter(n, 8)};
}

void Confetti::Update() {
    time_ += Time::deltaTime();
    const auto& pieces = transform()->children();
    // Fills the cache as children appear. Pieces past kKeptPieces are worked out anew each frame
    // and come out the same, since Of depends on the index alone.
    for (; keptCount_ < std::min(pieces.size(), kKeptPieces); ++keptCount_)
        pieces_[keptCount_] = Piece::Of(static_cast<uint32_t>(keptCount_));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece k = i < kKeptPieces ? pieces_[i] : Piece::Of(static_cast<uint32_t>(i));
        const float fall = fallSpeed * k.speed * time_ / area.y;
        const float drop = fall + k.offset;
        const float sway = time_ * k.swayRate + k.swayPhase;
        Transform* t = pieces[i];
        // The position comes from total time rather than from the last frame. Only the fraction of
        // drop counts: 2.25 falls gives 0.75 of the height, 6.75 of 9, and passing a whole number
        // puts the piece back at the top.
        t->SetLocalPosition({k.x * area.x + 0.5f * std::sin(sway),
                             area.y * (1.0f - (drop - std::floor(drop))),
                             k.z * area.z + 0.3f * std::cos(sway)});
        t->SetLocalRotation(EulerXY(time_ * k.spinX, time_ * k.spinY));
    }
}

} // namespace ty::content
