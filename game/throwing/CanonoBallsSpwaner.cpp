#include "game/throwing/CanonoBallsSpwaner.h"

#include "platform/Input.h"
#include "platform/camera/Camera.h"

namespace ty {

void CanonoBallsSpwaner::Update() {
    if (Input::touchCount() == 0) return;
    Touch touch = Input::GetTouch(0);
    Camera* cam = Camera::main();
    if (!cam || !CanonBallPrefab) return;
    Vector3 at = cam->ScreenToWorldPoint({touch.position, 0.0f});
    // Only the moment a touch lands; a held finger spawns one ball.
    if (touch.phase == TouchPhase::Began)
        Instantiate(*CanonBallPrefab, {at.x, at.y, 0.0f}, kIdentity);
}

} // namespace ty
