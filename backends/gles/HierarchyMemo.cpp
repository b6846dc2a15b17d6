/*
 * Brings one transform's node up to date when the lookup by frame misses. The parent's node is
 * asked for first, so a chain is worked out from the root down. The animator and leg are then
 * remade by shape version and the matrix by change stamp, each without the other.
 */
#include "backends/gles/HierarchyMemo.h"

#include "backends/gles/Poses.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"

namespace ty::gles {

uint32_t HierarchyMemo::Update(Transform* t) {
    const ObjectId id = t->id();
    if (id.index >= nodes_.size()) nodes_.resize(id.index + 1);
    // Most transforms did not move since their world was worked out: one comparison, and
    // no look up the chain.
    if (Node& n = nodes_[id.index];
        n.generation == id.generation && n.shape == shape_ && !t->WorldChangedSince(n.seen)) {
        n.frame = frame_;
        return id.index;
    }
    Transform* parent = t->parent();
    const uint32_t up = parent ? IndexOf(parent) : 0; // slot 0 never holds an object
    // Taken only now, since IndexOf can resize nodes_ and leave an earlier reference dangling.
    Node& n = nodes_[id.index];
    const Node* p = parent ? &nodes_[up] : nullptr;

    const bool fresh = n.generation != id.generation;
    if (fresh) {
        // A new or reused slot starts over, but the renderer entry is the user's and carries its
        // own generation to be checked by.
        const Renderers kept = n.renderers;
        n = Node();
        n.generation = id.generation;
        n.renderers = kept;
    }
    if (fresh || n.shape != shape_) {
        GameObject* go = t->gameObject();
        Animator* own = nullptr;
        for (const auto& [at, animator] : animators_)
            if (at == t) {
                own = animator;
                break;
            }
        if (own) {
            n.animator = own;
            n.leg = nullptr;
        } else {
            n.animator = p ? p->animator : nullptr;
            // The nearest leg wins: under a leg inside another leg, the inner one is kept.
            n.leg = p && p->animator ? (IsLegName(go->name) ? Ref<Transform>(t) : p->leg) : nullptr;
        }
        n.shape = shape_;
    }
    if (fresh || t->WorldChangedSince(n.seen)) {
        n.world = p ? p->world * t->localMatrix() : t->localMatrix();
        n.seen = stamp_;
    }
    n.frame = frame_;
    return id.index;
}

// The pointers are held raw, so the list has to be cleared and told again before Update searches
// it once a listed animator is gone.
void HierarchyMemo::AddAnimator(Animator* animator) {
    for (const auto& known : animators_)
        if (known.first == animator->transform()) return;
    animators_.emplace_back(animator->transform(), animator);
}

} // namespace ty::gles
