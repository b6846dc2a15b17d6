/*
 * Keeps a component's enabled state and hands its routines and delayed calls to the world of its
 * owning object. A change of state is marked and reported to the world first, and then OnEnable or
 * OnDisable runs if the component is awake on an active object. The routine and invoke calls
 * follow owner_ unchecked, so they need an attached component.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace ty {

namespace detail {
size_t RunVirtualUpdates(Component* const* targets, size_t count, const bool& stop) {
    // The flag is a reference, read again before each call, so an Update can end the run. If the
    // third of five sets it, the result is 3.
    size_t i = 0;
    for (; i < count && !stop; ++i)
        targets[i]->Update();
    return i;
}
size_t RunVirtualLateUpdates(Component* const* targets, size_t count, const bool& stop) {
    size_t i = 0;
    for (; i < count && !stop; ++i)
        targets[i]->LateUpdate();
    return i;
}
const UpdateRuns kVirtualUpdateRuns{&RunVirtualUpdates, &RunVirtualLateUpdates};
} // namespace detail

Component::~Component() {
    if (owner_) detail::NoteDeath(id(), owner_->name);
}

Transform* Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    enabledMark_ = ChangeMarks::Next();
    if (owner_) {
        if (value) owner_->world().Woken(this);
        owner_->transform()->MarkSubtreeChanged();
        owner_->world().componentsDirty_ = true; // who is due an Update changed
        owner_->world().startsSettled_ = false;  // and who may start
        owner_->world().StructureChanged();
    }
    // A component not yet awake, or on an inactive object, just stores the flag here.
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (value && !enabledCalled_) {
        // Set before the hook runs: if OnEnable disables its own component, the nested call sees
        // the flag and still runs the matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->world().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { owner_->world().StopRoutine(handle); }
void Component::StopAllRoutines() { owner_->world().StopRoutinesOf(this); }

void Component::Invoke(std::string name, double seconds, std::function<void()> fn) {
    owner_->world().Invoke(this, std::move(name), seconds, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) { owner_->world().CancelInvoke(this, &name); }
bool Component::IsInvoking(const std::string& name) const {
    return owner_->world().IsInvoking(this, name);
}

} // namespace ty
