/*
 * Defines the short-lived effect objects as prefabs, each a function-local static holding a
 * function that builds the object in a given World. The spark effects share Burst, which spreads a
 * ring of spheres with tweens, and CoinPop adds a spinning coin to it. Each object carries a
 * Lifetime that removes it, so whoever spawns one need not clean up.
 */
#include "content/Effects.h"

#include "content/Build.h"
#include "content/EffectMotion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace ty::content {

// Reads seconds at this point, so the builders below can set it after AddComponent as long as
// Start has not run yet.
void Lifetime::Start() { Destroy(gameObject(), seconds); }

namespace {
GameObject* Burst(World& w, const char* name, const char* material, int sparks, float spread,
                  float size = 0.12f, float height = 0.6f) {
    GameObject* root = build::Node(w, name, nullptr);
    root->AddComponent<Lifetime>()->seconds = 0.8f;
    for (int i = 0; i < sparks; ++i) {
        // Spaces the sparks evenly round a circle: eight of them stand 45 degrees apart.
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sparks);
        GameObject* s = build::Part(w, "Spark", root->transform(), "sphere", {0, height, 0},
                                    Vector3{size}, material);
        // With height 0.6 and spread 0.9 a spark ends 0.9 out and 1.5 up. Move and shrink take 0.6
        // and 0.7 s, inside the 0.8 s lifetime.
        Tweens::LocalMove(s->transform(),
                          {std::cos(a) * spread, height + spread, std::sin(a) * spread}, 0.6f);
        Tweens::Scale(s->transform(), 0.0f, 0.7f);
    }
    return root;
}

// The coin leaps up, spinning and swelling, then shrinks away in a ring of sparkles.
GameObject* CoinPop(World& w) {
    GameObject* root = Burst(w, "MoneyVFX", "sparkle", 10, 0.9f, 0.2f, 1.0f);
    GameObject* spin = build::Node(w, "Spin", root->transform(), {0, 1.0f, 0});
    GameObject* coin =
        build::Part(w, "Coin", spin->transform(), "cylinder", {}, {0.55f, 0.06f, 0.55f}, "coin");
    // The tilt sits on the coin and the turning on its parent, so the tween cannot disturb the
    // tilt.
    coin->transform()->SetLocalEulerAngles({90, 0, 0});
    Tweens::LocalMoveY(spin->transform(), 2.3f, 0.6f);
    // Added as a turn about the local axis because 720 degrees as a target orientation would equal
    // no turn at all.
    Tweens::LocalRotate(spin->transform(), {0, 720, 0}, 0.6f, RotateMode::LocalAxisAdd);
    // Growing for 0.25 s and then shrinking for 0.4 s ends at 0.65 s, before the root goes. The
    // callback holds a Ref and checks it, as the node may be gone by then.
    Tweens::Scale(spin->transform(), 1.5f, 0.25f).OnComplete([g = Ref<GameObject>(spin)] {
        if (GameObject* s = g.get()) Tweens::Scale(s->transform(), 0.0f, 0.4f);
    });
    return root;
}
} // namespace

const Prefab& MoneyBurstPrefab() {
    static const Prefab p{"MoneyVFX", CoinPop};
    return p;
}

const Prefab& LanceSparkPrefab() {
    static const Prefab p{"LanceSpark", [](World& w) {
                              GameObject* g =
                                  Burst(w, "LanceSpark", "extension", 5, 0.35f, 0.1f, 0);
                              // Replaces the 0.8 s set by Burst, so the sparks vanish as their
                              // outward move ends.
                              g->GetComponent<Lifetime>()->seconds = 0.6f;
                              return g;
                          }};
    return p;
}

const Prefab& LostSegmentPrefab() {
    static const Prefab p{"LostSegment", [](World& w) {
                              GameObject* g = build::Node(w, "LostSegment", nullptr);
                              // The cylinder's own 90 degree turn is kept on a child, leaving the
                              // root free to take the lost segment's rotation from LanceShow.
                              build::Part(w, "Piece", g->transform(), "cylinder", {},
                                          {0.1f, 0.2f, 0.1f}, "lanceSegment")
                                  ->transform()
                                  ->SetLocalEulerAngles({90, 0, 0});
                              g->AddComponent<Tumble>();
                              // Starting upwards at 2 units a second, the piece ends about 2.2
                              // units below its start after 0.9 s.
                              g->AddComponent<Lifetime>()->seconds = 0.9f;
                              return g;
                          }};
    return p;
}

const Prefab& PowerUpBurstPrefab() {
    static const Prefab p{"PowerUpVFX",
                          [](World& w) { return Burst(w, "PowerUpVFX", "extension", 8, 0.9f); }};
    return p;
}

const Prefab& CannonBallPrefab() {
    static const Prefab p{"CanonBall", [](World& w) {
                              GameObject* g = build::Part(w, "CanonBall", nullptr, "sphere", {},
                                                          Vector3{0.35f}, "cannonBall");
                              // Spelled with a single n in the middle, and code that compares the
                              // tag has to match that.
                              g->tag = "Canon";
                              g->AddComponent<SphereCollider>()->radius = 0.5f;
                              g->AddComponent<Rigidbody>()->mass = 4.0f;
                              g->AddComponent<Lifetime>()->seconds = 8.0f;
                              return g;
                          }};
    return p;
}

} // namespace ty::content
