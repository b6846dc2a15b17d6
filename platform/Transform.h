// Placement of a GameObject: local values, the parent chain and ordered children.
//
//   t.Translate({0, 0, 0.1f * speed * Time::deltaTime()});
//   t.SetParent(road, /*worldPositionStays=*/true);
//   Transform* end = road->GetChild(road->childCount() - 1);
//
// World values are derived from the parent chain on every read, so they are never stale.
// Each transform keeps its local matrix for the local values it last saw, and its world
// matrix for the chain it last saw: a read compares the local values up the chain and
// multiplies only below the highest link that changed.
#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

#include <string_view>
#include <vector>

namespace ty {

class GameObject;

class Transform : public Object {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value) { localPosition_ = value; }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value) { localRotation_ = value; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) { localScale_ = value; }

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

    GameObject* owner_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = kIdentity;
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    const Matrix4& LocalRef() const;
    const Matrix4& WorldRef() const;
    const Matrix4& WorldInverseRef() const;

    // localMatrix() for the local values it was made from (compared bit for bit), and when
    // it or the parent link last changed, on a program-wide count of such changes.
    struct LocalMemo {
        Vector3 position{0.0f};
        Quaternion rotation = kIdentity;
        Vector3 scale{1.0f};
        Matrix4 matrix{1.0f};
        uint64_t changedAt = 0;
        bool valid = false;
    };
    mutable LocalMemo local_;
    // localToWorldMatrix() (the parent's times the local one) as of `takenAt` on that count:
    // still exact while nothing up the chain has changed since. The inverse is made when
    // first asked for.
    struct WorldMemo {
        Matrix4 matrix{1.0f};
        Matrix4 inverse{1.0f};
        uint64_t takenAt = 0;
        bool valid = false;
        bool inverseValid = false;
    };
    mutable WorldMemo world_;
};

} // namespace ty
