// Placement of a GameObject: local values, the parent chain and ordered children.
//
//   t.Translate({0, 0, 0.1f * speed * Time::deltaTime()});
//   t.SetParent(road, /*worldPositionStays=*/true);
//   Transform* end = road->GetChild(road->childCount() - 1);
//
// World values are derived from the parent chain, so they are never stale. Every write goes
// through a setter, which marks what it changed (platform/ChangeMarks.h): the transform's
// local values, the subtrees above it, and (as invalid) the kept world matrices and world
// marks below it. Kept matrices are remade only after such a mark, and readers elsewhere
// (physics, the UI sync) ask in about one comparison whether a transform moved since they
// looked: a world mark is worked out again only by the first ask after a change up its chain.
#pragma once

#include "platform/ChangeMarks.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace ty {

class GameObject;

class Transform : public Object {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    // A write of the value already held changes nothing and marks nothing.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value) {
        if (SameBits(value, localPosition_)) return;
        localPosition_ = value;
        LocalValuesChanged();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value) {
        if (SameBits(value, localRotation_)) return;
        localRotation_ = value;
        LocalValuesChanged();
    }
    // SetLocalRotation with its marking in line, for a loop that turns many transforms.
    void SetLocalRotationInLine(const Quaternion& value) {
        if (SameBits(value, localRotation_)) return;
        localRotation_ = value;
        MarkLocalValues();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) {
        if (SameBits(value, localScale_)) return;
        localScale_ = value;
        LocalValuesChanged();
    }

    // Whether, after `stamp` was taken: this transform's own local values changed; its world
    // placement changed (its local values, its parent link, or either of those anywhere up
    // the chain); anything in its subtree changed (local values or parent links of it or
    // anything below, or what MarkSubtreeChanged noted there; this one wants its stamp from
    // ChangeMarks::StampSubtrees(), the others take ChangeMarks::Stamp()).
    bool LocalChangedSince(uint64_t stamp) const { return localMark_ > stamp; }
    bool WorldChangedSince(uint64_t stamp) const { return WorldMark() > stamp; }
    bool SubtreeChangedSince(uint64_t stamp) const { return subtreeMark_ > stamp; }
    // For a component whose own values place this subtree (a RectTransform): marks it as
    // changed for SubtreeChangedSince, here and above, without moving anything.
    void MarkSubtreeChanged() { MarkUp(ChangeMarks::Next()); }

    GameObject* gameObject() const { return owner_; }

    Transform* parent() const { return parent_; }
    // Moves this transform under `newParent` (null: the scene root), as the last child.
    // With `worldPositionStays` the world placement is kept, else the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    // A descendant by name or by "a/b/c" path; null when absent.
    Transform* Find(std::string_view path) const;
    Transform* root();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(EulerDegrees(degrees)); }
    Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(EulerDegrees(degrees)); }

    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    Matrix4 localMatrix() const { return LocalRef(); }
    Matrix4 localToWorldMatrix() const { return WorldRef(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetLocalPosition(localPosition_ + delta); } // parent's space

  private:
    friend class GameObject;
    friend class World;
    void DetachChild(Transform* child);
    template <class T> static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void LocalValuesChanged();
    [[gnu::always_inline]] void MarkLocalValues() {
        const uint64_t mark = ChangeMarks::Next();
        localMark_ = placeMark_ = mark;
        localValid_ = false;
        if (keptWorld_) MarkWorld();
        MarkUp(mark);
    }
    // Invalidates the world matrix and world mark of this transform and everything below it
    // (called only while either is kept).
    void MarkWorld();
    // Marks the subtree of this transform and of everything above it.
    void MarkUp(uint64_t mark) {
        for (Transform* t = this; t && !ChangeMarks::SubtreeMarkIsFresh(t->subtreeMark_);
             t = t->parent_)
            t->subtreeMark_ = mark;
    }
    // The latest local values or link change of this transform or anything up its chain.
    uint64_t WorldMark() const {
        return (keptWorld_ & kKeptWorldMark) ? worldMark_ : RefreshWorldMark();
    }
    uint64_t RefreshWorldMark() const;

    const Matrix4& LocalRef() const;
    const Matrix4& WorldRef() const;
    const Matrix4& WorldInverseRef() const;

    // First, side by side: what a walk down the tree and the marks' pushes read of each
    // transform they pass (a frame starts with cold caches, so each line read is a fetch;
    // GameObject puts these at a line's start).
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t subtreeMark_ = ChangeMarks::Next(); // pushed up: fresh above every fresh one
    // WorldMark() as last worked out, until anything up the chain is marked.
    mutable uint64_t worldMark_ = subtreeMark_;
    // Which of the world mark and world matrix are kept. A transform that keeps neither has
    // none kept below it, so marking stops at the first such one.
    static constexpr uint8_t kKeptWorldMark = 1, kKeptWorldMatrix = 2;
    mutable uint8_t keptWorld_ = kKeptWorldMark;
    // Whether localMatrix_ is the local values' matrix: beside the marks every write sets, so
    // a write does not fetch the matrix's line.
    mutable bool localValid_ = false;
    uint64_t localMark_ = subtreeMark_; // local values
    uint64_t placeMark_ = subtreeMark_; // local values or the parent link

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = kIdentity;
    Vector3 localScale_{1.0f};

    mutable Matrix4 localMatrix_{1.0f}; // localMatrix(), until the local values change
    // localToWorldMatrix() (the parent's times the local one), until anything up the chain
    // changes; the inverse is made when first asked for.
    struct WorldMemo {
        Matrix4 matrix{1.0f};
        Matrix4 inverse{1.0f};
        bool inverseValid = false;
    };
    mutable WorldMemo world_;
};

} // namespace ty
