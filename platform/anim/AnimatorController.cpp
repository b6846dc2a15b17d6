/*
 * Linear name lookups over a controller's states and parameters; with duplicate names the first
 * wins.
 */
#include "platform/anim/AnimatorController.h"

namespace ty {

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    // A default name that matches no state falls back to state 0, so -1 comes back just for an
    // empty list.
    int i = defaultState.empty() ? 0 : FindState(defaultState);
    return i < 0 ? 0 : i;
}

} // namespace ty
