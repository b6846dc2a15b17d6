// World matrices, and the animator above each transform, kept from frame to frame: a
// transform whose world placement has no change mark since its matrix was made keeps it,
// and the animator and leg found above it are looked for again only when the shape version
// it is given moves (a parent or the animators changed).
//
//   HierarchyMemo memo;
//   memo.NewFrame(shape);
//   if (the shape changed) { memo.ClearAnimators(); memo.AddAnimator(a); ... }
//   const HierarchyMemo::Node& n = memo.Of(renderer.transform());
//   n.world; n.animator.get(); n.leg.get();
//
// World = parent's world x local, so the product is associated from the root down where
// Transform::localToWorldMatrix goes from the leaf up; the two may differ in a float's last
// bit. Object names are read with the shape: a leg renamed later counts from the next change.
#pragma once

#include "platform/ChangeMarks.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Transform.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ty {
class Animator;
} // namespace ty

namespace ty::gles {

class HierarchyMemo {
  public:
    // A user's own entry for the transform's object, kept beside the memo's so that a walk
    // down the tree reads one line a transform (MeshWalker: where the object's renderers are
    // in its listing). The memo never writes it.
    struct Renderers {
        uint32_t generation = 0; // the transform's, when it was written
        uint32_t listing = 0;    // the user's count of whole listings then
        uint32_t first = 0, count = 0;
        bool animator = false;
    };
    // Two lines: what is read of every transform met, then its world matrix.
    struct alignas(64) Node {
        Ref<Animator> animator; // the nearest one at or above
        Ref<Transform> leg;     // the nearest "...leg..." below that animator
        // What the entries were made from: the change stamp `world` was made at, the frame
        // it was last asked in, the shape of the animator and the transform's generation.
        uint64_t seen = 0, frame = 0, shape = 0;
        uint32_t generation = 0;
        Renderers renderers;
        alignas(64) Matrix4 world{1.0f};
    };

    // What was worked out before may be stale now; `shapeVersion` grows whenever a parent
    // link or the animators may have changed.
    void NewFrame(uint64_t shapeVersion) {
        ++frame_;
        shape_ = shapeVersion;
        stamp_ = ChangeMarks::Stamp();
    }
    const Node& Of(Transform* t) { return nodes_[IndexOf(t)]; }
    // The scene's animators, told whenever its shape changes (so that finding the one above
    // a transform needs no look through each object's components); the first one told for an
    // object is its own.
    void ClearAnimators() { animators_.clear(); }
    void AddAnimator(Animator* animator);
    // The user's entry at a transform's slot; one made for it when missing.
    Renderers& RenderersAt(uint32_t slot) {
        if (slot >= nodes_.size()) nodes_.resize(slot + 1);
        return nodes_[slot].renderers;
    }
    Renderers& RenderersAt(const Transform* t) { return RenderersAt(t->id().index); }
    // Null when none was ever made at its slot.
    const Renderers* RenderersIf(const Transform* t) const {
        const uint32_t index = t->id().index;
        return index < nodes_.size() ? &nodes_[index].renderers : nullptr;
    }

  private:
    // The index of its node, worked out this frame; most asks are for one that already is.
    uint32_t IndexOf(Transform* t) {
        const ObjectId id = t->id();
        if (id.index < nodes_.size()) {
            const Node& n = nodes_[id.index];
            if (n.frame == frame_ && n.generation == id.generation) return id.index;
        }
        return Update(t);
    }
    uint32_t Update(Transform* t);

    std::vector<Node> nodes_; // by the transform's object slot
    // Few: looked through, which also reads less than a hash table would.
    std::vector<std::pair<const Transform*, Animator*>> animators_;
    uint64_t frame_ = 0, shape_ = 0, stamp_ = 0;
};

} // namespace ty::gles
