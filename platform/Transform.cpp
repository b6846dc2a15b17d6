/*
 * Works out world placement from local values and the parent chain on demand. Reads of a world
 * mark or matrix recurse to the parent, and each level keeps its result; writes drop kept results
 * downward through MarkWorld() and push subtree marks upward through MarkUp(). World rotation and
 * scale are not kept but multiplied up the chain per call. SetParent() reads world values before
 * it relinks and can write them back afterwards.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"
#include "platform/World.h"

#include <algorithm>

namespace ty {

void Transform::LocalValuesChanged() { MarkLocalValues(); }

// Out of line: a write to a transform that keeps nothing below it then costs no call frame.
[[gnu::noinline]] void Transform::MarkWorld() {
    keptWorld_ = 0;
    for (Transform* c : children_)
        if (c->keptWorld_) c->MarkWorld();
}

// Asking the parent makes it keep its mark too, and MarkWorld() needs that to stop early. With
// placeMark_ 5 under a parent mark of 9 the result is 9.
uint64_t Transform::RefreshWorldMark() const {
    worldMark_ = parent_ ? std::max(placeMark_, parent_->WorldMark()) : placeMark_;
    keptWorld_ |= kKeptWorldMark;
    return worldMark_;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// Each part is matched against direct children and the first match is taken without backtracking:
// "a/b" gives null when the first "a" has no "b". An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        at = next;
        // npos + 1 would wrap to 0 and search for the last part again, one level down.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// Leaves child->parent_ as it was; the caller relinks or frees the child.
void Transform::DetachChild(Transform* child) {
    owner_->world().StructureChanged();
    MarkUp(ChangeMarks::Next());
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner_->world().StructureChanged();
    owner_->world().NoteShape(*owner_);
    if (newParent == parent_ && newParent) {
        // Same parent: Unity-style it becomes the last child again.
        parent_->DetachChild(this);
        parent_->children_.push_back(this);
        return;
    }
    // Catches newParent == this too; a loop in the links would keep root() and rotation() from
    // ending.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return; // no cycles
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    const uint64_t mark = ChangeMarks::Next();
    placeMark_ = mark;
    if (keptWorld_) MarkWorld();
    // From the new parent up, whether or not this one was freshly marked already: above it
    // now is a chain no push from it has reached.
    subtreeMark_ = mark;
    if (parent_) parent_->MarkUp(mark);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1.0f};
        // Per axis, a wanted 6 under a parent scale of -2 gives 6 / 2 * -1 = -3. The floor avoids
        // dividing by a zero parent scale, whose sign of 0 then makes the result 0.
        SetLocalScale(ws / glm::max(glm::abs(ps), Vector3{1e-6f}) * glm::sign(ps));
    }
    owner_->HierarchyChanged();
}

const Matrix4& Transform::LocalRef() const {
    if (localValid_) return localMatrix_;
    localMatrix_ = LocalMatrix(localPosition_, localRotation_, localScale_);
    localValid_ = true;
    return localMatrix_;
}

const Matrix4& Transform::WorldRef() const {
    // The parent chain is read far more often than it moves.
    if (keptWorld_ & kKeptWorldMatrix) return world_.matrix;
    if (parent_)
        world_.matrix = Product(parent_->WorldRef(), LocalRef());
    else
        world_.matrix = LocalRef();
    keptWorld_ |= kKeptWorldMatrix;
    world_.inverseValid = false;
    return world_.matrix;
}

const Matrix4& Transform::WorldInverseRef() const {
    // Must come before the test: MarkWorld() leaves inverseValid alone, and the rebuild in
    // WorldRef() is what clears it.
    const Matrix4& m = WorldRef();
    if (!world_.inverseValid) {
        world_.inverse = glm::inverse(m);
        world_.inverseValid = true;
    }
    return world_.inverse;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vector3(parent_->WorldRef() * Vector4(localPosition_, 1.0f));
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_)
        q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world);
}

// Leaves rotations out, so under a turned parent with uneven scale it only approximates what
// WorldRef() applies.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(WorldRef() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldInverseRef() * Vector4(world, 1.0f));
}

} // namespace ty
