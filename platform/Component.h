// Base of every behaviour on a GameObject. Override only the hooks you need.
//
//   class Spinner : public Component {
//       void Update() override {
//           transform()->SetLocalRotation(transform()->localRotation() * AngleAxis(1, {0, 1, 0}));
//       }
//   };
//   obj->AddComponent<Spinner>();
//
// Awake runs when the object is created (after the whole template or scene is built) and
// active; Start once before the first Update; Update/LateUpdate every frame while the
// component is enabled and its object active in the hierarchy.
#pragma once

#include "platform/ChangeMarks.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

namespace ty {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Component;

// Calls the Update (or LateUpdate) of `count` neighbours of one type in the frame's list,
// looking at `stop` before each call; returns how many it called. Made per type where the
// type is known, it calls the type's own hook directly: a run of many reads no object to
// find its hook, and an empty hook costs nothing.
using UpdateRun = size_t (*)(Component* const* targets, size_t count, const bool& stop);
struct UpdateRuns {
    UpdateRun update;
    UpdateRun lateUpdate;
};
// The page pays for every byte it downloads: a run made per type copies the type's hooks into
// it, and a pointer set in every component is code at every AddComponent. There every type
// shares the virtual runs, a hook call each as before.
#ifdef __EMSCRIPTEN__
#define TY_TYPED_UPDATE_RUNS 0
#else
#define TY_TYPED_UPDATE_RUNS 1
#endif
namespace detail {
size_t RunVirtualUpdates(Component* const* targets, size_t count, const bool& stop);
size_t RunVirtualLateUpdates(Component* const* targets, size_t count, const bool& stop);
extern const UpdateRuns kVirtualUpdateRuns; // both hooks through the virtual call
} // namespace detail

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Whether enabled() changed after `stamp` (platform/ChangeMarks.h); a change also marks
    // the object's transform for SubtreeChangedSince and the world's shape.
    bool EnabledChangedSince(uint64_t stamp) const { return enabledMark_ > stamp; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy has been asked for (it takes effect at the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

    template <class T> T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}

    // Takes ownership of a routine that has already run up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls `fn` once after `seconds` of scaled time; `name` lets it be cancelled.
    void Invoke(std::string name, double seconds, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

  private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    bool enabledCalled_ = false; // OnEnable has run without a matching OnDisable
    // Whether the type overrides Update / LateUpdate; the frame skips the empty ones.
    bool overridesUpdate_ = true;
    bool overridesLateUpdate_ = true;
    uint64_t enabledMark_ = ChangeMarks::Next();
    // Its place among those waiting for their Start (found disabled or inactive), 0 when it
    // is not waiting: the order in which waiting ones start once they are live.
    uint64_t startPlace_ = 0;
#if TY_TYPED_UPDATE_RUNS
    const UpdateRuns* updateRuns_ = &detail::kVirtualUpdateRuns; // AddComponent sets its type's
    template <class T> void TakeUpdateRunsOf();
    const UpdateRuns& updateRuns() const { return *updateRuns_; }
#else
    template <class T> void TakeUpdateRunsOf() {}
    const UpdateRuns& updateRuns() const { return detail::kVirtualUpdateRuns; }
#endif
};

// True when T keeps Component's own empty Update (or LateUpdate). A hook that cannot be
// named from here (a private override) counts as overridden, so nothing is ever skipped
// wrongly.
template <class T>
concept KeepsEmptyUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept KeepsEmptyLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};

#if TY_TYPED_UPDATE_RUNS
namespace detail {
// The hook named through T, so the call binds to T's own override with no virtual lookup.
// Only for a T made as itself (AddComponent<T>), whose dynamic type is exactly T. A hook
// that cannot be named from here (private) goes through the virtual call instead.
template <class T>
concept NamesOwnUpdate = requires(T& t) {
    t.T::Update();
};
template <class T>
concept NamesOwnLateUpdate = requires(T& t) {
    t.T::LateUpdate();
};

template <class T> size_t RunOwnUpdates(Component* const* targets, size_t count, const bool& stop) {
    size_t i = 0;
    for (; i < count && !stop; ++i)
        static_cast<T*>(targets[i])->T::Update();
    return i;
}
template <class T>
size_t RunOwnLateUpdates(Component* const* targets, size_t count, const bool& stop) {
    size_t i = 0;
    for (; i < count && !stop; ++i)
        static_cast<T*>(targets[i])->T::LateUpdate();
    return i;
}

template <class T>
inline constexpr UpdateRuns kUpdateRunsOf{
    [] {
        if constexpr (KeepsEmptyUpdate<T>)
            return UpdateRun{nullptr};
        else if constexpr (NamesOwnUpdate<T>)
            return UpdateRun{&RunOwnUpdates<T>};
        else
            return UpdateRun{&RunVirtualUpdates};
    }(),
    [] {
        if constexpr (KeepsEmptyLateUpdate<T>)
            return UpdateRun{nullptr};
        else if constexpr (NamesOwnLateUpdate<T>)
            return UpdateRun{&RunOwnLateUpdates<T>};
        else
            return UpdateRun{&RunVirtualLateUpdates};
    }(),
};
} // namespace detail

template <class T> void Component::TakeUpdateRunsOf() { updateRuns_ = &detail::kUpdateRunsOf<T>; }
#endif

} // namespace ty
