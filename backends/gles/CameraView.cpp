#include "backends/gles/SceneWalker.h"

#include "platform/World.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/services/FeedbackSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace ty::gles {
namespace {

// Camera::main's choice, made on this world rather than the current one.
Camera* MainCamera(World& world) {
    auto* brain = world.FindSystem<CameraBrain>();
    if (!brain) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : brain->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

} // namespace

bool MainCameraView(World& world, float aspect, SceneView& out) {
    Camera* camera = MainCamera(world);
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
