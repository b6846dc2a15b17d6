#include "backends/gles/SceneWalker.h"

#include "platform/World.h"
#include "platform/camera/Camera.h"
#include "platform/services/FeedbackSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace ty::gles {
bool MainCameraView(World& world, float aspect, SceneView& out) {
    Camera* camera = Camera::MainOf(world);
    if (!camera) return false;
    // The shake moves the eye, never the camera object the game reads.
    Vector3 shake{0.0f};
    if (auto* feedback = world.FindSystem<FeedbackSystem>()) shake = feedback->cameraShakeOffset();
    out.view = camera->viewMatrix() * glm::translate(Matrix4{1.0f}, -shake);
    // The target's own aspect, which may differ from the world's screen (screenshots).
    out.projection = glm::perspective(glm::radians(camera->fieldOfView), aspect,
                                      camera->nearClipPlane, camera->farClipPlane);
    out.cameraPosition = camera->transform()->position() + shake;
    out.fogEnd = std::min(out.fogEnd, camera->farClipPlane);
    out.fogStart = std::min(out.fogStart, out.fogEnd * 0.5f);
    return true;
}

} // namespace ty::gles
