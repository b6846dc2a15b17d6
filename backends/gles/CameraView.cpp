#include "backends/gles/SceneWalker.h"

#include "platform/World.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace ty::gles {
bool MainCameraView(World& world, float aspect, SceneView& out) {
    Camera* camera = Camera::MainOf(world);
    if (!camera) return false;
    // The shake moves the eye along its own right and up axes, never the camera object
    // the game reads.
    Vector2 shake{0.0f};
    if (auto* brain = world.FindSystem<CameraBrain>()) shake = brain->shakeOffset();
    out.view = glm::translate(Matrix4{1.0f}, -Vector3{shake, 0.0f}) * camera->viewMatrix();
    // The target's own aspect, which may differ from the world's screen (screenshots).
    out.projection = glm::perspective(glm::radians(camera->VerticalFieldOfView(aspect)), aspect,
                                      camera->nearClipPlane, camera->farClipPlane);
    const Transform* eye = camera->transform();
    out.cameraPosition = eye->position() + eye->rotation() * Vector3{shake, 0.0f};
    out.fogEnd = std::min(out.fogEnd, camera->farClipPlane);
    out.fogStart = std::min(out.fogStart, out.fogEnd * 0.5f);
    return true;
}

} // namespace ty::gles
