#include "game/ui/ThrowHint.h"

#include "game/flow/GameController.h"
#include "game/ui/CanvasPoint.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace ty {

namespace {
constexpr float kFadePerSecond = 4.0f;
constexpr float kNearest = 4.0f;         // closer than this the tap would come too late
const Vector2 kFingertip{-10.0f, 80.0f}; // from the hand's centre, in its units
} // namespace

// The first live collider of the next obstacle whose centre lies in the player's lane: a
// glass pane, a door, pallets, or the target's board above both lanes.
bool ThrowHint::FindTapPoint(Vector3& out) const {
    GameController* game = GameController::Instance.get();
    GameObject* rider = player.get();
    if (!game || !rider) return false;
    const Vector3 at = rider->transform()->position();
    for (const Ref<GameObject>& entry : game->obstcalesList) {
        GameObject* obstacle = entry.get();
        if (!obstacle || !obstacle->activeInHierarchy()) continue;
        const float dz = obstacle->transform()->position().z - at.z;
        if (dz < kNearest || dz > reach) continue;
        for (Collider* c : obstacle->GetComponentsInChildren<Collider>()) {
            if (!c->enabled()) continue;
            const Vector3 centre = c->bounds().center();
            if (std::abs(centre.x - at.x) > laneHalfWidth) continue;
            out = centre;
            return true;
        }
    }
    return false;
}

void ThrowHint::LateUpdate() {
    Image* image = hand.get();
    if (!image) return;
    GameController* game = GameController::Instance.get();
    const bool teaching = game && game->GetCurrentLevel() == 1 && !isDone && game->isGameStarted &&
                          !game->isGameWon && !game->isGameOver;
    Vector3 point{0.0f};
    isPointing = teaching && FindTapPoint(point);
    // The main camera is looked for only when there is a point to show it through.
    if (Camera* cam = isPointing ? Camera::main() : nullptr) {
        const Vector3 screen = cam->WorldToScreenPoint(point);
        isPointing = screen.z > 0;
        if (auto* rt = image->GetComponent<RectTransform>(); rt && isPointing) {
            // A small tap of the finger towards the point.
            const float bob = 18.0f * std::abs(std::sin(Time::unscaledTime() * 5.0f));
            const Vector2 at = CanvasPointOf(*rt, {screen.x, screen.y});
            rt->SetAnchoredPosition(at - kFingertip - Vector2{0.0f, bob});
            pointedAt = point;
        }
    }
    const float step = kFadePerSecond * Time::unscaledDeltaTime();
    alpha_ = std::clamp(alpha_ + (isPointing ? step : -step), 0.0f, 1.0f);
    image->color.a = alpha_;
}

} // namespace ty
