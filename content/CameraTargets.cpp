#include "content/CameraTargets.h"

#include "game/rider/CharacterControl.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

namespace ty::content {

namespace {
constexpr const char* kFinalOpponentPath = "Road/EndWallWin(Clone)/Finaloppoonent";
const Vector3 kSeat{0.0f, 1.5f, 0.0f}; // between the saddle and the helmet
// Before the end wall is laid, the rival is taken as this far down the road.
const Vector3 kRivalAhead{0.0f, 0.0f, 40.0f};

bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

// The knight while seated, its ragdoll once it has fallen.
Vector3 BodyOf(const CharacterControl& rider) {
    if (!Shown(rider.originalCharacter) && Shown(rider.ragDoll)) {
        Transform* doll = rider.ragDoll->transform();
        return doll->childCount() > 0 ? doll->GetChild(0)->position() : doll->position();
    }
    return rider.transform()->TransformPoint(kSeat);
}

void Place(const Ref<Transform>& node, Vector3 at) {
    if (Transform* t = node.get()) t->SetPosition(at);
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
} // namespace

void JoustFraming::LateUpdate() {
    CharacterControl* me = player.get();
    if (!me) return;
    if (!rival_)
        if (GameObject* found = gameObject()->world().FindKept(kFinalOpponentPath))
            rival_ = found->GetComponent<CharacterControl>();
    const Vector3 p = BodyOf(*me);
    const Vector3 r = rival_ ? BodyOf(*rival_) : p + kRivalAhead;
    const Vector3 mid = (p + r) * 0.5f;
    Place(playerBody, p);
    Place(rivalBody, r);
    Place(between, mid);
    // Behind whichever body is further back, so both stay ahead of a view placed there.
    Place(rear, {mid.x, std::min(p.y, r.y), std::min(p.z, r.z)});
}

void OrbitRig::LateUpdate() {
    VirtualCamera* v = view.get();
    Transform *at = look.get(), *from = lookFrom.get(), *to = lookTo.get();
    if (!v || !at || !from || !to || v->priority <= 0) return;
    elapsed_ += Time::deltaTime();
    if (seconds <= 0 || elapsed_ >= seconds) {
        v->followOffset = toOffset;
        at->SetPosition(to->position());
        return;
    }
    const float k = SmoothStep(elapsed_ / seconds);
    const float a0 = std::atan2(fromOffset.x, fromOffset.z),
                a1 = std::atan2(toOffset.x, toOffset.z);
    const float r0 = glm::length(Vector2{fromOffset.x, fromOffset.z});
    const float r1 = glm::length(Vector2{toOffset.x, toOffset.z});
    // The short way round.
    const float turn = std::remainder(a1 - a0, 2.0f * glm::pi<float>());
    const float a = a0 + turn * k, r = r0 + (r1 - r0) * k;
    v->followOffset = {std::sin(a) * r, Lerp(fromOffset.y, toOffset.y, k), std::cos(a) * r};
    at->SetPosition(glm::mix(from->position(), to->position(), k));
}

} // namespace ty::content
