// A ray and what a ray cast met.
//
//   Ray ray{camera->transform()->position(), camera->transform()->forward()};
//   RayHit hit = Physics::Raycast(ray);
//   if (hit.hit) Aim(hit.point, hit.object);
#pragma once

#include "platform/Math.h"

namespace ty {

class Collider;
class GameObject;

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0, 0, 1}; // need not be unit length; casts normalise it

    Vector3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

struct RayHit {
    bool hit = false;
    Vector3 point{0.0f};          // world point where the ray met the collider
    Vector3 normal{0.0f};         // surface normal there
    float distance = 0;           // from the ray's origin
    Collider* collider = nullptr; // valid this frame only
    GameObject* object = nullptr; // the collider's object (not its body's)

    explicit operator bool() const { return hit; }
};

} // namespace ty
