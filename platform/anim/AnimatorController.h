// A small animation state machine described by content, shared by every Animator using it.
//
//   auto horse = std::make_shared<AnimatorController>(AnimatorController{
//       .parameters = {AnimatorParameter::Bool("isRunning"), AnimatorParameter::Trigger("Die")},
//       .states = {{.name = "Idle"}, {.name = "Run", .length = 0.6f},
//                  {.name = "Die", .length = 1.2f, .loop = false}},
//       .transitions = {{.from = "Idle", .to = "Run",
//                        .conditions = {AnimatorCondition::BoolIs("isRunning", true)},
//                        .duration = 0.1f},
//                       {.from = kAnyState, .to = "Die",
//                        .conditions = {AnimatorCondition::Trigger("Die")}}},
//   });
//   animator->controller = horse;
//
// Transitions are tried in the order listed, those from any state first; the first whose
// conditions all hold (and whose exit time has come) is taken, and the triggers it tested
// are used up.
#pragma once

#include <string>
#include <vector>

namespace ty {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    static AnimatorParameter Bool(std::string n, bool v = false) {
        return {std::move(n), AnimatorParameterType::Bool, 0, 0, v};
    }
    static AnimatorParameter Trigger(std::string n) {
        return {std::move(n), AnimatorParameterType::Trigger, 0, 0, false};
    }
    static AnimatorParameter Float(std::string n, float v = 0) {
        return {std::move(n), AnimatorParameterType::Float, v, 0, false};
    }
    static AnimatorParameter Int(std::string n, int v = 0) {
        return {std::move(n), AnimatorParameterType::Int, 0, v, false};
    }
};

enum class AnimatorConditionMode {
    BoolEquals, // a bool (or trigger) reads `boolValue`
    TriggerSet, // a trigger (or bool) is set; a trigger is used up when the transition is taken
    Greater,    // a float or int is above `threshold`
    Less,       // a float or int is below `threshold`
    Equals,     // an int equals `threshold`
    NotEqual,   // an int differs from `threshold`
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::TriggerSet;
    std::string parameter{};
    float threshold = 0;
    bool boolValue = true;

    static AnimatorCondition BoolIs(std::string p, bool v) {
        return {AnimatorConditionMode::BoolEquals, std::move(p), 0, v};
    }
    static AnimatorCondition Trigger(std::string p) {
        return {AnimatorConditionMode::TriggerSet, std::move(p), 0, true};
    }
    static AnimatorCondition Greater(std::string p, float t) {
        return {AnimatorConditionMode::Greater, std::move(p), t, true};
    }
    static AnimatorCondition Less(std::string p, float t) {
        return {AnimatorConditionMode::Less, std::move(p), t, true};
    }
    static AnimatorCondition Equals(std::string p, int v) {
        return {AnimatorConditionMode::Equals, std::move(p), static_cast<float>(v), true};
    }
};

struct AnimatorState {
    std::string name{};
    float length = 1; // seconds of one pass at speed 1
    bool loop = true; // false: holds its last pose after one pass
};

// The `from` of a transition that may leave any state.
inline const std::string kAnyState = "";

struct AnimatorTransition {
    std::string from = kAnyState; // a state name, or kAnyState
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1;               // normalized time of `from` after which it may be taken
    float duration = 0;               // seconds of the cross-fade (animator time)
    bool canTransitionToSelf = false; // an any-state transition into the current state
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorState> states{};
    std::vector<AnimatorTransition> transitions{};
    std::string defaultState{}; // empty: the first state

    // Index of a state or parameter by name; -1 when absent.
    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    int DefaultStateIndex() const;
};

} // namespace ty
