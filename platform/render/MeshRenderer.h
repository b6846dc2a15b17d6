// Draws a procedural mesh of the object with ordered material slots.
//
//   auto* r = go->AddComponent<MeshRenderer>();
//   r->mesh = "box";                          // "box", "cylinder", "sphere", "capsule", "plane"
//   r->materials = {mat_Body, mat_Trim};      // slot i colours the mesh's part i
//   auto mats = r->materials;  mats[0] = mat_Gray;  r->materials = mats;   // swap a slot
//   r->visible = false;                       // hidden, like a disabled renderer
//
// `mesh`, `materials` and `visible` are DrawnValues: each write is seen by a draw list that
// keeps still renderers (see DrawnValue.h and DrawnChangedSince).
// A part whose slot is missing uses the last slot (or white when there is none).
// ForEachRenderer walks what a frame would draw: visible, enabled, on active objects.
#pragma once

#include "platform/Component.h"
#include "platform/render/DrawnValue.h"
#include "platform/render/Material.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ty {

class World;

class MeshRenderer : public Component {
    // First, beside the component's enabled flag and mark: what a draw list that keeps still
    // renderers reads of each one it meets (a frame starts with cold caches).
    uint64_t drawnMark_ = 0;

  public:
    DrawnValue<bool> visible{this, true};
    bool castShadow = true;
    DrawnValue<std::string> mesh{this};                   // procedural mesh name
    DrawnValue<std::vector<MaterialRef>> materials{this}; // ordered slots

    // Visible, enabled and on an object active in the hierarchy.
    bool isDrawn() const { return visible && isActiveAndEnabled(); }
    // The material of slot `i` as drawn (see above); null when there are no slots.
    MaterialRef MaterialAt(size_t i) const;
    // Whether mesh, materials or visible were written after `stamp` (ChangeMarks.h). A write
    // also marks the transform for SubtreeChangedSince, so a reader that walks down only the
    // subtrees changed since its StampSubtrees() meets every renderer written.
    bool DrawnChangedSince(uint64_t stamp) const { return drawnMark_ > stamp; }

  private:
    friend void DrawnValueWritten(MeshRenderer& owner);
};

// The ragdoll's renderer; the game looks it up by this type.
class SkinnedMeshRenderer : public MeshRenderer {};

// Half the size of a procedural mesh in its own units (box and sphere 1 m across,
// cylinder and capsule 2 m tall, plane 10 m square, quad 1 m).
Vector3 MeshHalfExtents(std::string_view mesh);

// Every drawn renderer of the world, in object creation order.
void ForEachRenderer(World& world, const std::function<void(MeshRenderer&)>& fn);

} // namespace ty
