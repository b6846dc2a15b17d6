// A bounding-volume tree over static boxes, built once and refitted as leaves move
// (internal to physics).
//
//   bvh.Build(boxes);                       // item i has boxes[i]
//   bvh.Query(aabb, [&](int item) { ... }); // items whose box meets aabb
//   bvh.Refit(item, newBox);               // grows the path to the root
#pragma once

#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ty {

class Bvh {
  public:
    void Build(const std::vector<Bounds>& boxes);
    void Clear();
    // Replaces one item's box and refits its ancestors.
    void Refit(int item, const Bounds& box);
    const Bounds& box(int item) const { return itemBoxes_[static_cast<size_t>(item)]; }
    bool empty() const { return nodes_.empty(); }
    // A new number after every build, clear and refit: a query asked again with the same
    // box under the same version finds the same items in the same order.
    uint64_t version() const { return version_; }

    template <class F> void Query(const Bounds& q, F&& visit) const {
        if (nodes_.empty() || !nodes_[0].box.Intersects(q)) return;
        // Only nodes whose box meets q are stacked (the right child on top, as ever).
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = nodes_[static_cast<size_t>(stack[--top])];
            if (n.count > 0) {
                for (int i = n.first; i < n.first + n.count; ++i) {
                    int item = items_[static_cast<size_t>(i)];
                    if (itemBoxes_[static_cast<size_t>(item)].Intersects(q)) visit(item);
                }
                continue;
            }
            if (nodes_[static_cast<size_t>(n.first)].box.Intersects(q)) stack[top++] = n.first;
            if (nodes_[static_cast<size_t>(n.first + 1)].box.Intersects(q))
                stack[top++] = n.first + 1;
        }
    }

    // Visits items whose box the ray (origin, 1/direction) meets before `maxT`, nearer
    // subtrees first; `visit(item, maxT)` may shorten maxT.
    template <class F> void Ray(Vector3 o, Vector3 invDir, float& maxT, F&& visit) const {
        if (nodes_.empty()) return;
        struct Pending {
            int node;
            float entry;
        };
        Pending stack[64];
        int top = 0;
        float rootEntry = SlabEntry(nodes_[0].box, o, invDir, maxT);
        if (rootEntry > maxT) return;
        stack[top++] = {0, rootEntry};
        while (top > 0) {
            Pending p = stack[--top];
            if (p.entry > maxT) continue; // a nearer hit was found meanwhile
            const Node& n = nodes_[static_cast<size_t>(p.node)];
            if (n.count > 0) {
                for (int i = n.first; i < n.first + n.count; ++i) {
                    int item = items_[static_cast<size_t>(i)];
                    if (SlabEntry(itemBoxes_[static_cast<size_t>(item)], o, invDir, maxT) <= maxT)
                        visit(item, maxT);
                }
                continue;
            }
            float a = SlabEntry(nodes_[static_cast<size_t>(n.first)].box, o, invDir, maxT);
            float b = SlabEntry(nodes_[static_cast<size_t>(n.first + 1)].box, o, invDir, maxT);
            // The farther goes first on the stack so the nearer is visited first.
            Pending near{n.first, a}, far{n.first + 1, b};
            if (b < a) std::swap(near, far);
            if (far.entry <= maxT) stack[top++] = far;
            if (near.entry <= maxT) stack[top++] = near;
        }
    }

    // Entry distance of a ray into a box, or a huge value when it misses within maxT.
    [[gnu::always_inline]] static float SlabEntry(const Bounds& b, Vector3 o, Vector3 inv,
                                                  float maxT) {
        Vector3 t0 = (b.min - o) * inv, t1 = (b.max - o) * inv;
        Vector3 lo = glm::min(t0, t1), hi = glm::max(t0, t1);
        float enter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
        float exit = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
        return enter <= exit ? enter : kMiss;
    }
    // 1/direction, with axis-parallel components kept finite so no 0 * inf appears.
    static Vector3 InverseDirection(Vector3 d) {
        Vector3 r;
        for (int i = 0; i < 3; ++i)
            r[i] = 1.0f / (std::fabs(d[i]) < 1e-20f ? std::copysign(1e-20f, d[i]) : d[i]);
        return r;
    }

  private:
    static constexpr float kMiss = 3.0e38f;
    static constexpr int kLeafSize = 4;

    struct Node {
        Bounds box;
        int first = 0; // leaf: first index into items_; inner: left child (right is first+1)
        int count = 0; // items in a leaf; 0 for an inner node
    };
    int BuildRange(int node, int begin, int end, std::vector<Vector3>& centers, int depth);

    std::vector<Node> nodes_;
    std::vector<int> parent_; // per node
    std::vector<int> items_;  // leaf contents
    std::vector<int> leafOf_; // per item: its leaf node
    std::vector<Bounds> itemBoxes_;
    uint64_t version_ = 1;
};

} // namespace ty
