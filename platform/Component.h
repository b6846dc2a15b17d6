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

#include <functional>
#include <string>
#include <type_traits>

namespace ty {

class GameObject;
class Transform;
class Collider;
struct Collision;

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

} // namespace ty
