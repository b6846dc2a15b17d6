/*
 * Builds the tree by halving the items at the median of their box centres, then keeps its boxes
 * true as items move. Nodes, parents and items sit in flat arrays linked by index. Refit climbs
 * from an item's leaf to the root through leafOf_ and parent_. It changes boxes but not the
 * grouping, so items that move far apart leave loose nodes until the next Build.
 */
#include "platform/physics/Bvh.h"

#include <algorithm>

namespace ty {

namespace {
Bounds Union(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}
} // namespace

void Bvh::Clear() {
    ++version_;
    nodes_.clear();
    parent_.clear();
    items_.clear();
    leafOf_.clear();
    itemBoxes_.clear();
}

void Bvh::Build(const std::vector<Bounds>& boxes) {
    Clear();
    itemBoxes_ = boxes;
    if (boxes.empty()) return;
    const int n = static_cast<int>(boxes.size());
    items_.resize(boxes.size());
    leafOf_.assign(boxes.size(), 0);
    std::vector<Vector3> centers(boxes.size());
    for (int i = 0; i < n; ++i) {
        items_[static_cast<size_t>(i)] = i;
        centers[static_cast<size_t>(i)] = boxes[static_cast<size_t>(i)].center();
    }
    // A first guess, not a limit: more nodes make the vector grow.
    nodes_.reserve(static_cast<size_t>(2 * n / kLeafSize + 2));
    nodes_.emplace_back();
    parent_.push_back(-1);
    BuildRange(0, 0, n, centers, 0);
}

int Bvh::BuildRange(int node, int begin, int end, std::vector<Vector3>& centers, int depth) {
    Bounds box = itemBoxes_[static_cast<size_t>(items_[static_cast<size_t>(begin)])];
    // Bounds the centres alone: their spread picks the split axis, so one huge box does not sway
    // it.
    Bounds cbox{centers[static_cast<size_t>(items_[static_cast<size_t>(begin)])],
                centers[static_cast<size_t>(items_[static_cast<size_t>(begin)])]};
    for (int i = begin + 1; i < end; ++i) {
        int it = items_[static_cast<size_t>(i)];
        box = Union(box, itemBoxes_[static_cast<size_t>(it)]);
        cbox = Union(cbox, {centers[static_cast<size_t>(it)], centers[static_cast<size_t>(it)]});
    }
    nodes_[static_cast<size_t>(node)].box = box;
    // The stack in the queries holds 64 entries: depth stays well under that.
    if (end - begin <= kLeafSize || depth >= 48) {
        nodes_[static_cast<size_t>(node)].first = begin;
        nodes_[static_cast<size_t>(node)].count = end - begin;
        for (int i = begin; i < end; ++i)
            leafOf_[static_cast<size_t>(items_[static_cast<size_t>(i)])] = node;
        return node;
    }
    Vector3 ext = cbox.size();
    int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : (ext.y >= ext.z ? 1 : 2);
    // Halving by count leaves neither side empty, even when all centres coincide: 10 items give 5
    // and 5, then leaves of 2 and 3.
    int mid = (begin + end) / 2;
    // Only the split at mid matters, so a full sort is not needed.
    std::nth_element(
        items_.begin() + begin, items_.begin() + mid, items_.begin() + end, [&](int a, int b) {
            return centers[static_cast<size_t>(a)][axis] < centers[static_cast<size_t>(b)][axis];
        });
    // Both children are added before either recursion, which keeps them adjacent (right is left +
    // 1). Growth may move nodes_, so nodes are reached by index, not by a held reference.
    int left = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    parent_.push_back(node);
    parent_.push_back(node);
    nodes_[static_cast<size_t>(node)].first = left;
    nodes_[static_cast<size_t>(node)].count = 0;
    BuildRange(left, begin, mid, centers, depth + 1);
    BuildRange(left + 1, mid, end, centers, depth + 1);
    return node;
}

void Bvh::Refit(int item, const Bounds& box) {
    if (item < 0 || item >= static_cast<int>(itemBoxes_.size())) return;
    ++version_;
    itemBoxes_[static_cast<size_t>(item)] = box;
    int node = leafOf_[static_cast<size_t>(item)];
    {
        Node& leaf = nodes_[static_cast<size_t>(node)];
        // Recomputed from all the leaf's items, so the box can shrink as well as grow.
        Bounds b = itemBoxes_[static_cast<size_t>(items_[static_cast<size_t>(leaf.first)])];
        for (int i = leaf.first + 1; i < leaf.first + leaf.count; ++i)
            b = Union(b, itemBoxes_[static_cast<size_t>(items_[static_cast<size_t>(i)])]);
        leaf.box = b;
    }
    // Goes from the leaf upward so each union reads finished child boxes; the root's parent, -1,
    // ends the walk.
    for (int p = parent_[static_cast<size_t>(node)]; p >= 0; p = parent_[static_cast<size_t>(p)]) {
        Node& n = nodes_[static_cast<size_t>(p)];
        n.box = Union(nodes_[static_cast<size_t>(n.first)].box,
                      nodes_[static_cast<size_t>(n.first + 1)].box);
    }
}

} // namespace ty
