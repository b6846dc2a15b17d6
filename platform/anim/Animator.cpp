/*
 * Runs a small state machine over a shared controller: setters write parameter values, and each
 * Advance moves the clocks on and may start or finish one transition. Bind first turns the
 * controller's names into indices, so the per-step code compares no strings. Advance then either
 * runs the current transition to its end or has TryTransitions look for one, which asks Holds
 * about the conditions and hands the winner to Take. A version counter moved by parameter writes
 * lets Advance skip the search while nothing that could change its outcome has changed.
 */
#include "platform/anim/Animator.h"

#include "platform/World.h"
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>
#include <cmath>

namespace ty {

namespace {
// The name getters return references, so their empty answer needs an object that outlives the
// call.
const std::string kNoState;
using Type = AnimatorParameterType;
bool IsBoolean(Type t) { return t == Type::Bool || t == Type::Trigger; }
} // namespace

// System creates the AnimatorSystem on first request, so no setup has to come before the first
// animator.
void Animator::Awake() { World::Current().System<AnimatorSystem>().Add(this); }

// Binding is lazy: content may assign or swap the controller at any time before use.
void Animator::Bind() {
    if (Bound()) return;
    bound_ = controller.get();
    values_.clear();
    // Both are indices into the former controller's tables, so they are dropped even when there is
    // no new controller.
    transition_ = next_ = -1;
    if (!bound_) return;
    for (const AnimatorParameter& p : bound_->parameters)
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    routes_.clear();
    leavesState_.clear();
    conditionParameters_.clear();
    waitsForExit_.assign(bound_->states.size(), 0);
    // Lays the tables out flat in transition order. If the first transition has two conditions and
    // the second has one, their firstCondition values are 0 and 2. With three states, transition 2
    // and state 1 meet at leavesState_[2 * 3 + 1], which is 7.
    for (const AnimatorTransition& t : bound_->transitions) {
        routes_.push_back(
            {bound_->FindState(t.to), t.from == kAnyState, conditionParameters_.size()});
        for (size_t st = 0; st < bound_->states.size(); ++st) {
            const bool leaves = bound_->states[st].name == t.from;
            leavesState_.push_back(leaves);
            if (t.hasExitTime && (leaves || t.from == kAnyState)) waitsForExit_[st] = 1;
        }
        for (const AnimatorCondition& c : t.conditions)
            conditionParameters_.push_back(bound_->FindParameter(c.parameter));
    }
    // valuesVersion_ is not reset here, so without this a state index equal to the old one could
    // pass as settled under the new controller.
    settledState_ = -1;
    Enter(bound_->DefaultStateIndex(), 0);
}

// For writers only: it binds if needed and counts as a write even if the value stays the same,
// which makes the next Advance outside a transition search again. The pointer is good until the
// next bind refills values_.
Animator::Value* Animator::Param(const std::string& name, bool boolean) {
    Bind();
    if (!bound_) return nullptr;
    int i = bound_->FindParameter(name);
    if (i < 0 || IsBoolean(bound_->parameters[i].type) != boolean) return nullptr;
    ++valuesVersion_;
    return &values_[i];
}

// Never binds, as the getters are const; null sends them to the controller's defaults.
const Animator::Value* Animator::Param(const std::string& name) const {
    if (!Bound()) return nullptr;
    int i = bound_->FindParameter(name);
    return i < 0 ? nullptr : &values_[i];
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Param(name, true)) v->b = value;
}
void Animator::SetTrigger(const std::string& name) { SetBool(name, true); }
void Animator::ResetTrigger(const std::string& name) { SetBool(name, false); }
void Animator::SetFloat(const std::string& name, float value) {
    // Both number fields are kept in step so either getter works: SetFloat with 2.7 stores 2.7 and
    // 2, the fraction being cut off.
    if (Value* v = Param(name, false)) v->f = value, v->i = static_cast<int>(value);
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Param(name, false)) v->i = value, v->f = static_cast<float>(value);
}

// Before the first bind the controller's defaults are the values.
bool Animator::GetBool(const std::string& name) const {
    if (const Value* v = Param(name)) return v->b;
    int i = controller ? controller->FindParameter(name) : -1;
    return i >= 0 && controller->parameters[i].defaultBool;
}
float Animator::GetFloat(const std::string& name) const {
    if (const Value* v = Param(name)) return v->f;
    int i = controller ? controller->FindParameter(name) : -1;
    return i >= 0 ? controller->parameters[i].defaultFloat : 0;
}
int Animator::GetInteger(const std::string& name) const {
    if (const Value* v = Param(name)) return v->i;
    int i = controller ? controller->FindParameter(name) : -1;
    return i >= 0 ? controller->parameters[i].defaultInt : 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    Bind();
    if (!bound_) return;
    int i = bound_->FindState(state);
    if (i < 0) return;
    // Cleared first, or the next Advance would carry on the old blend and leave the state entered
    // here.
    transition_ = next_ = -1;
    // Normalized time becomes seconds: 0.5 in a state 2 seconds long starts at 1 second. Enter
    // raises a negative start to 0.
    Enter(i, normalizedTime * bound_->states[i].length);
}

const AnimatorState* Animator::State(int index) const {
    if (!Bound() || index < 0 || index >= static_cast<int>(bound_->states.size())) return nullptr;
    return &bound_->states[index];
}

const std::string& Animator::currentStateName() const {
    if (const AnimatorState* s = State(state_)) return s->name;
    // Before binding, or after a controller swap, this names the state that Bind will enter.
    if (controller && !Bound()) {
        int i = controller->DefaultStateIndex();
        if (i >= 0) return controller->states[i].name;
    }
    return kNoState;
}

const std::string& Animator::nextStateName() const {
    const AnimatorState* s = IsInTransition() ? State(next_) : nullptr;
    return s ? s->name : kNoState;
}

float Animator::Normalized(int state, float time) const {
    const AnimatorState* s = State(state);
    if (!s) return 0;
    // A state without length counts as finished, which avoids dividing by zero and lets exit times
    // up to 1 pass.
    if (s->length <= 0) return 1;
    return time / s->length;
}

float Animator::normalizedTime() const { return Normalized(state_, time_); }
float Animator::nextNormalizedTime() const {
    return IsInTransition() ? Normalized(next_, nextTime_) : 0;
}

float Animator::transitionProgress() const {
    if (!IsInTransition()) return 0;
    float d = bound_->transitions[transition_].duration;
    return d <= 0 ? 1 : std::min(transitionTime_ / d, 1.0f);
}

void Animator::Enter(int state, float time) {
    state_ = state;
    time_ = std::max(time, 0.0f);
}

void Animator::Advance(float seconds) {
    if (!Bound()) Bind(); // checked here: most steps find it bound, and save the call
    if (!bound_ || state_ < 0) return;
    float step = seconds * std::max(speed, 0.0f);
    time_ += step;
    if (IsInTransition()) {
        nextTime_ += step;
        transitionTime_ += step;
        if (transitionTime_ >= bound_->transitions[transition_].duration) {
            // The target keeps the time it gathered during the blend: with a duration of 0.25 and
            // steps of 0.1, the third step enters it at about 0.3 seconds. Its own ways out are
            // first tried on the next step.
            Enter(next_, nextTime_);
            transition_ = next_ = -1;
        }
        return; // a running transition is not interrupted
    }
    if (!Settled()) TryTransitions();
}

void Animator::TryTransitions() {
    const auto& all = bound_->transitions;
    const size_t states = bound_->states.size();
    // Pass 0 tries the any-state transitions and pass 1 those leaving the current state. Within a
    // pass the controller's order decides, and the first that holds wins.
    for (int pass = 0; pass < 2; ++pass) {
        bool anyState = pass == 0;
        for (size_t i = 0; i < all.size(); ++i) {
            const AnimatorTransition& t = all[i];
            const Route& r = routes_[i];
            if (r.anyState != anyState ||
                (!anyState && !leavesState_[i * states + static_cast<size_t>(state_)]))
                continue;
            int to = r.to;
            // A target name that was not found is skipped. The self check applies only to
            // any-state transitions; one that names its own state as source may re-enter it.
            if (to < 0 || (anyState && to == state_ && !t.canTransitionToSelf)) continue;
            if (!Holds(i)) continue;
            transition_ = static_cast<int>(i);
            Take(i, to);
            return;
        }
    }
    // With an exit time pending, the passing of time alone can make a transition hold, so such a
    // state is never marked settled.
    if (!waitsForExit_[static_cast<size_t>(state_)]) {
        settledState_ = state_;
        settledVersion_ = valuesVersion_;
    }
}

bool Animator::Holds(size_t transition) const {
    const AnimatorTransition& t = bound_->transitions[transition];
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    const int* parameter = &conditionParameters_[routes_[transition].firstCondition];
    for (const AnimatorCondition& c : t.conditions) {
        const int p = *parameter++;
        if (p < 0) return false; // an undeclared parameter never holds
        const Value* v = &values_[static_cast<size_t>(p)];
        Type type = bound_->parameters[static_cast<size_t>(p)].type;
        // The declared type picks the field: an Int parameter given 2.7 through SetFloat is
        // compared as 2.
        float number = type == Type::Int ? static_cast<float>(v->i) : v->f;
        switch (c.mode) {
        case AnimatorConditionMode::BoolEquals:
            if (v->b != c.boolValue) return false;
            break;
        case AnimatorConditionMode::TriggerSet:
            if (!v->b) return false;
            break;
        case AnimatorConditionMode::Greater:
            if (!(number > c.threshold)) return false;
            break;
        case AnimatorConditionMode::Less:
            if (!(number < c.threshold)) return false;
            break;
        case AnimatorConditionMode::Equals:
            if (number != c.threshold) return false;
            break;
        case AnimatorConditionMode::NotEqual:
            if (number == c.threshold) return false;
            break;
        }
    }
    return true;
}

void Animator::Take(size_t transition, int to) {
    ++valuesVersion_; // its triggers are used up
    const AnimatorTransition& t = bound_->transitions[transition];
    const size_t first = routes_[transition].firstCondition;
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        int p = conditionParameters_[first + k];
        // Triggers are cleared as the transition starts, not when it ends, so one set again during
        // the blend is still there for the next search. Bools keep their value.
        if (p >= 0 && bound_->parameters[p].type == Type::Trigger) values_[p].b = false;
    }
    // Without a duration the switch happens within this step, and IsInTransition is false again by
    // the time Advance returns.
    if (t.duration <= 0) {
        transition_ = -1;
        Enter(to, 0);
        return;
    }
    next_ = to;
    nextTime_ = 0;
    transitionTime_ = 0;
}

} // namespace ty
