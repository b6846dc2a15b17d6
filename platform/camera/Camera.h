// A perspective camera on a scene object; it looks along its Transform's +z.
//
//   Camera* cam = Camera::main();
//   Ray ray = cam->ScreenPointToRay(Input::pointerPosition());
//   Vector3 p = cam->ScreenToWorldPoint({touch.position, 0});   // depth 0: the camera itself
//   Vector3 s = cam->WorldToScreenPoint(p);                      // z: depth along forward
//
// Axes are left-handed as in the engine the game was designed for: +x right, +y up, +z
// forward; screen pixels have their origin at the bottom left. The aspect is the screen's.
// viewMatrix/projectionMatrix are in the renderer's (GL) convention: eye space looks down
// -z, clip depth in -1..1.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/Ray.h"

namespace ty {

class World;

class Camera : public Component {
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The enabled camera on an object tagged "MainCamera", else the first enabled one.
    static Camera* main();
    // The same choice on a given world (a renderer drawing a world that is not current).
    static Camera* MainOf(World& world);

    float aspect() const; // screen width / height
    // The vertical field of view drawn at `aspect`: `fieldOfView` down to 9:16, and on a taller,
    // narrower screen widened so that it shows at least as much across as 9:16 does (the views
    // are framed for 9:16; a taller phone shows more above and below, not less at the sides).
    float VerticalFieldOfView(float aspect) const;
    float VerticalFieldOfView() const { return VerticalFieldOfView(aspect()); }
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 screen) const;
    // x, y in pixels, z the depth along the camera's forward.
    Vector3 ScreenToWorldPoint(Vector3 screenXYandDepth) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ty
