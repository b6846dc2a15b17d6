/*
 * Chooses the main camera and converts between world space and screen pixels, with view and
 * projection matrices to match. Enabling a camera enters it in the world's CameraBrain, whose list
 * MainOf searches. A screen point passes through ToNdc and LocalThrough into camera space, then
 * through the Transform into the world; WorldToScreenPoint runs the same steps backwards. These
 * conversions and projectionMatrix share VerticalFieldOfView and aspect, so changing one of them
 * alone would part picking from the picture.
 */
#include "platform/camera/Camera.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/camera/CameraBrain.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace ty {

Camera* Camera::main() { return World::HasCurrent() ? MainOf(World::Current()) : nullptr; }

Camera* Camera::MainOf(World& world) {
    CameraBrain* brain = world.FindSystem<CameraBrain>();
    if (!brain) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : brain->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

float Camera::VerticalFieldOfView(float aspect) const {
    constexpr float kFramedAspect = 9.0f / 16.0f;
    if (aspect >= kFramedAspect || aspect <= 0.0f) return fieldOfView;
    // Keeps the width seen at 9:16, since half the width at depth 1 is this tangent times the
    // aspect. With fieldOfView 60 and aspect 0.45 the tangent goes from 0.577 to 0.722, giving
    // about 71.6 degrees.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * kFramedAspect / aspect;
    return glm::degrees(2.0f * std::atan(tanHalf));
}

namespace {
// Camera-space point (left-handed, +z forward) at `depth` through normalised device x, y.
Vector3 LocalThrough(const Camera& cam, Vector2 ndc, float depth) {
    float tanHalf = std::tan(glm::radians(cam.VerticalFieldOfView()) * 0.5f);
    return {ndc.x * tanHalf * cam.aspect() * depth, ndc.y * tanHalf * depth, depth};
}
Vector2 ToNdc(Vector2 screen) {
    float w = static_cast<float>(std::max(1, Screen::width()));
    float h = static_cast<float>(std::max(1, Screen::height()));
    return {screen.x / w * 2.0f - 1.0f, screen.y / h * 2.0f - 1.0f};
}
} // namespace

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Transform* t = transform();
    Quaternion r = t->rotation();
    Vector3 local = LocalThrough(*this, ToNdc(screen), 1.0f);
    // The local point has depth 1, so scaling it by nearClipPlane before normalising puts the
    // origin on the near plane; scaling the unit direction would land short of it away from the
    // centre.
    return {t->position() + r * (local * nearClipPlane), glm::normalize(r * local)};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * LocalThrough(*this, ToNdc({s.x, s.y}), s.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform* t = transform();
    Vector3 local = glm::inverse(t->rotation()) * (world - t->position());
    float tanHalf = std::tan(glm::radians(VerticalFieldOfView()) * 0.5f);
    // Avoids dividing by zero for a point level with the camera. Larger negative depths stay
    // negative, so a point behind comes out mirrored through the centre and only the returned z
    // tells it apart.
    float depth = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    Vector2 ndc{local.x / (depth * tanHalf * aspect()), local.y / (depth * tanHalf)};
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Matrix4 Camera::viewMatrix() const {
    const Transform* t = transform();
    Matrix4 world = glm::translate(Matrix4{1.0f}, t->position()) * glm::mat4_cast(t->rotation());
    // Our forward is +z; GL's eye looks down -z.
    return glm::scale(Matrix4{1.0f}, {1, 1, -1}) * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(VerticalFieldOfView()), aspect(), nearClipPlane,
                            farClipPlane);
}

void Camera::OnEnable() { gameObject()->world().System<CameraBrain>().AddCamera(this); }
void Camera::OnDisable() { gameObject()->world().System<CameraBrain>().RemoveCamera(this); }

} // namespace ty
