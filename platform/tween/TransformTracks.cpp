/*
 * Moves a transform's position or scale in a straight line from the value found at Capture to a
 * given end. The small structs at the top each pair a read with the matching write, and the track
 * templates take one as a parameter, so the choice of place is settled at compile time.
 * MakeTransformTrack turns the runtime choice of value and axis into one of those types.
 */
#include "platform/Transform.h"
#include "platform/tween/Tracks.h"

namespace ty {

namespace {

// Where a track reads and writes its vector.
struct WorldPosition {
    static Vector3 Read(const Transform& t) { return t.position(); }
    static void Write(Transform& t, Vector3 v) { t.SetPosition(v); }
};
struct LocalPosition {
    static Vector3 Read(const Transform& t) { return t.localPosition(); }
    static void Write(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
};
struct LocalScale {
    static Vector3 Read(const Transform& t) { return t.localScale(); }
    static void Write(Transform& t, Vector3 v) { t.SetLocalScale(v); }
};

// The whole vector in a straight line, as ValueTrack<Vector3> moves it.
template <class Place> class WholeTrack final : public TweenTrack {
  public:
    WholeTrack(Transform* t, Vector3 end) : t_(t), end_(end) {}
    void Capture() override { start_ = Place::Read(*t_); }
    void Apply(float p, int cycle) override {
        // Later cycles go on past the end: from 1 to 3, cycle 2 at p = 0.5 writes 1 + 2 * 2.5 = 6.
        if (cycle == 0 && p == 1.0f) return Place::Write(*t_, end_);
        Place::Write(*t_, start_ + (end_ - start_) * (static_cast<float>(cycle) + p));
    }

  private:
    // Not owned and used without a check, so the transform must be alive at every Capture and
    // Apply.
    Transform* t_;
    Vector3 end_;
    Vector3 start_{0.0f};
};

// One axis as ValueTrack<float> moves it; the vector is read and written whole, so the other
// axes follow whatever else moves them meanwhile.
template <class Place> class AxisTrack final : public TweenTrack {
  public:
    AxisTrack(Transform* t, int axis, float end) : t_(t), axis_(axis), end_(end) {}
    void Capture() override { start_ = Place::Read(*t_)[axis_]; }
    void Apply(float p, int cycle) override {
        if (cycle == 0 && p == 1.0f) return Write(end_);
        Write(start_ + (end_ - start_) * (static_cast<float>(cycle) + p));
    }

  private:
    void Write(float v) {
        Vector3 value = Place::Read(*t_);
        value[axis_] = v;
        Place::Write(*t_, value);
    }

    Transform* t_;
    int axis_;
    float end_;
    float start_ = 0;
};

template <class Place> std::unique_ptr<TweenTrack> Make(Transform* t, int axis, Vector3 end) {
    // Any negative axis means the whole vector; otherwise it indexes `end` unchecked and must be 0
    // to 2.
    if (axis < 0) return std::make_unique<WholeTrack<Place>>(t, end);
    return std::make_unique<AxisTrack<Place>>(t, axis, end[axis]);
}

} // namespace

std::unique_ptr<TweenTrack> MakeTransformTrack(Transform* t, TransformValue value, int axis,
                                               Vector3 end) {
    switch (value) {
    case TransformValue::Position:
        return Make<WorldPosition>(t, axis, end);
    case TransformValue::LocalPosition:
        return Make<LocalPosition>(t, axis, end);
    // Handled after the switch, so that every path returns a track.
    case TransformValue::LocalScale:
        break;
    }
    return Make<LocalScale>(t, axis, end);
}

} // namespace ty
