// Plays an AnimatorController on one object: parameters in, current state out.
//
//   auto* anim = horse->AddComponent<Animator>();
//   anim->controller = content.horseController;
//   anim->SetBool("isRunning", true);
//   anim->SetTrigger("Die");
//   anim->speed = 0;              // holds the pose; SetEnabled(false) does too
//   renderer reads anim->currentStateName(), anim->normalizedTime()
//
// The animator advances in the frame's tween step by scaled time x `speed` while it is
// enabled on an active object. Setting a parameter the controller does not declare does
// nothing (and says nothing). A trigger stays set until a transition uses it or it is reset.
// Bools and triggers share one kind of storage: SetTrigger on a bool sets it true and
// SetBool on a trigger sets or clears it, so either call works on either parameter; floats
// and ints likewise take SetFloat and SetInteger alike. A bool call on a number (or the
// reverse) does nothing. Transitions are tried even at speed 0; time stands still.
#pragma once

#include "platform/Component.h"
#include "platform/anim/AnimatorController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ty {

class Animator : public Component {
  public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;              // playback speed; below 0 counts as 0
    bool useUnscaledTime = false; // true: plays on while the time scale is 0

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Jumps to a state at once, abandoning any transition.
    void Play(const std::string& state, float normalizedTime = 0);

    // The state playing (the source while a transition runs); empty without a controller.
    const std::string& currentStateName() const;
    // Passes through the current state: the whole part counts completed loops.
    float normalizedTime() const;
    bool IsInTransition() const { return transition_ >= 0; }
    // While in transition: the state being entered, its normalized time and the blend 0..1.
    const std::string& nextStateName() const;
    float nextNormalizedTime() const;
    float transitionProgress() const;

    // One step of `seconds` (before `speed`); the animator system calls it.
    void Advance(float seconds);

    void Awake() override;

  private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    void Bind();
    bool Bound() const { return bound_ && bound_ == controller.get(); }
    Value* Param(const std::string& name, bool boolean);
    const Value* Param(const std::string& name) const;
    const AnimatorState* State(int index) const;
    float Normalized(int state, float time) const;
    // Tries every way out of the current state; not while Settled().
    void TryTransitions();
    bool Holds(size_t transition) const;
    void Take(size_t transition, int to);
    void Enter(int state, float time);

    const AnimatorController* bound_ = nullptr;
    std::vector<Value> values_;
    // The bound controller's names, looked up once per binding (its parameters already
    // lay out values_): per transition its target state and whether it leaves any state,
    // per transition and state whether that state is its source, per condition its
    // parameter (-1: undeclared).
    struct Route {
        int to = -1;
        bool anyState = false;
        size_t firstCondition = 0; // into conditionParameters_
    };
    std::vector<Route> routes_;
    std::vector<char> leavesState_; // [transition * states + state]
    std::vector<int> conditionParameters_;
    // A try that found nothing to take stays so while the state and every parameter do,
    // unless a way out waits for an exit time: then the tries can be skipped.
    uint32_t valuesVersion_ = 0; // moved by every write a parameter may take
    int settledState_ = -1;
    uint32_t settledVersion_ = 0;
    bool Settled() const { return state_ == settledState_ && valuesVersion_ == settledVersion_; }
    std::vector<char> waitsForExit_; // per state: a way out of it has an exit time
    int state_ = -1;
    float time_ = 0;      // seconds into the current state
    int transition_ = -1; // index into controller->transitions while one runs
    int next_ = -1;
    float nextTime_ = 0;
    float transitionTime_ = 0;
};

} // namespace ty
