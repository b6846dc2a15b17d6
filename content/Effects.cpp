#include "content/Effects.h"

#include "content/Build.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace ty::content {

void Lifetime::Start() { Destroy(gameObject(), seconds); }

namespace {
GameObject* Burst(World& w, const char* name, const char* material, int sparks, float spread) {
    GameObject* root = build::Node(w, name, nullptr);
    root->AddComponent<Lifetime>()->seconds = 0.8f;
    for (int i = 0; i < sparks; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sparks);
        GameObject* s = build::Part(w, "Spark", root->transform(), "sphere", {0, 0.6f, 0},
                                    Vector3{0.12f}, material);
        Tweens::LocalMove(s->transform(),
                          {std::cos(a) * spread, 0.6f + spread, std::sin(a) * spread}, 0.6f);
        Tweens::Scale(s->transform(), 0.0f, 0.7f);
    }
    return root;
}
} // namespace

const Prefab& MoneyBurstPrefab() {
    static const Prefab p{"MoneyVFX",
                          [](World& w) { return Burst(w, "MoneyVFX", "coin", 6, 0.6f); }};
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
                              g->tag = "Canon";
                              g->AddComponent<SphereCollider>()->radius = 0.5f;
                              g->AddComponent<Rigidbody>()->mass = 4.0f;
                              g->AddComponent<Lifetime>()->seconds = 8.0f;
                              return g;
                          }};
    return p;
}

} // namespace ty::content
