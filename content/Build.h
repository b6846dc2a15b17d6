// Shared builders for the content's primitives: shaped, coloured, optionally solid objects.
//
//   GameObject* post = build::Part(w, "Post", parent, "box", {0, 1, 0}, {0.2f, 2, 0.2f}, "wood");
//   build::Volume(w, "HitVolume", parent, {0, 1, 0}, {1.4f, 2, 0.4f}, "Hit");
#pragma once

#include "platform/GameObject.h"
#include "platform/World.h"

#include <string>

namespace ty::build {

// An object with a mesh renderer (`mesh` as the renderer knows it) under `parent`.
GameObject* Part(World& w, std::string name, Transform* parent, const char* mesh,
                 Vector3 localPosition, Vector3 localScale, const char* material);
// An empty node.
GameObject* Node(World& w, std::string name, Transform* parent, Vector3 localPosition = {},
                 Vector3 eulerDegrees = {});
// A trigger box of `size` tagged `tag`.
GameObject* Volume(World& w, std::string name, Transform* parent, Vector3 localPosition,
                   Vector3 size, const std::string& tag);
// Adds a solid (or trigger) box collider matching the object's unit mesh.
void SolidBox(GameObject* g, bool trigger = false);

} // namespace ty::build
