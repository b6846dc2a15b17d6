/*
 * Builds the sound table and the animation controllers in code. Each accessor fills a
 * function-local static through a lambda on its first call and hands out that same object
 * afterwards, so no setup call has to come first. Sounds pass through the Clip overloads, which
 * put a recipe or a stepwise plan behind a maker. Controllers are plain tables whose rows name
 * states and parameters by string, so a renamed state or parameter has to be changed in each row
 * that uses it.
 */
#include "content/Assets.h"

#include "platform/audio/ClipMaker.h"
#include "platform/audio/SoundKit.h"

namespace ty::assets {

namespace {
using Maker = std::shared_ptr<ClipMaker>;
AudioClipRef Clip(const char* name, const Maker& maker) { return ClipMaker::Clip(name, maker); }
// Asks for a maker on each call, so clips meant to share one must be given the same Maker through
// the overload above.
AudioClipRef Clip(const char* name, ClipMaker::Recipe recipe) {
    return Clip(name, ClipMaker::Of(std::move(recipe)));
}
// The long ones, made a few milliseconds at a time.
AudioClipRef Clip(const char* name, ClipSteps (*plan)()) {
    // A function returning ClipSteps lands here because its pointer type matches exactly; other
    // functions go through Recipe.
    return Clip(name, ClipMaker::InSteps(plan));
}
} // namespace

const Sounds& GetSounds() {
    // Measured here, made when first heard (or on idle frames before): a run that renders
    // no sound makes none. Clips that sound alike share one maker.
    static const Sounds s = [] {
        Sounds k;
        const Maker tap = ClipMaker::Of(sfx::Tap);
        // The unary plus turns the captureless lambda into a plain function pointer. The maker
        // sits in a local because winKiss and kiss1 both take it, under separate clip names.
        const Maker kiss1 = ClipMaker::Of(+[] { return sfx::Kiss(1); });
        k.button = Clip("Button", sfx::Click);
        k.collectCash = Clip("collectCash", sfx::Coin);
        k.glassBreak = Clip("glassBreak", sfx::GlassBreakSteps);
        k.claimCoins = Clip("claimCoins", sfx::CoinShowerSteps);
        k.spearhitbody1 = Clip("spearhitbody1", sfx::Hit);
        k.spearhitbody2 = Clip("spearhitbody2", sfx::ClangSteps);
        k.hitTarget = Clip("hitTarget", sfx::TargetHit);
        k.walkOnIce = Clip("walkOnIce", tap);
        k.tap = Clip("tap", tap);
        k.collectItems = Clip("collectItems", sfx::PowerUp);
        k.collectShield = Clip("collectShield", sfx::Shield);
        k.wrongSFX = Clip("wrongSFX", sfx::Wrong);
        k.winKillEnemy = Clip("winKillEnemy", sfx::CheerSteps);
        k.winKiss = Clip("winKiss", kiss1);
        k.kiss1 = Clip("kiss1", kiss1);
        k.kiss2 = Clip(
            "kiss2", +[] { return sfx::Kiss(2); });
        k.kiss3 = Clip(
            "kiss3", +[] { return sfx::Kiss(3); });
        k.kiss4 = Clip(
            "kiss4", +[] { return sfx::Kiss(4); });
        k.horseRun = Clip("horseRunSFX", sfx::GallopLoop);
        k.throwSpear = Clip("throwSpear", sfx::Whoosh);
        k.fanfare = Clip("fanfare", sfx::FanfareSteps);
        k.music = Clip("music", sfx::MusicSteps);
        return k;
    }();
    return s;
}

ControllerRef RiderController() {
    static const ControllerRef c = [] {
        auto k = std::make_shared<AnimatorController>();
        k->parameters = {AnimatorParameter::Bool("Win"), AnimatorParameter::Trigger("React"),
                         AnimatorParameter::Trigger("Attack")};
        k->states = {{"Ride", 1.0f, true},
                     {"Attack", 0.6f, false},
                     {"React", 0.5f, false},
                     {"Win", 1.0f, true}};
        // Attack and React go back to Ride without a condition, and theirs are the rows with the
        // flag set to true. Win hangs on a bool instead, and its row back to Ride waits for that
        // bool to turn false.
        k->transitions = {
            {kAnyState, "Attack", {AnimatorCondition::Trigger("Attack")}, false, 1, 0.05f},
            {kAnyState, "React", {AnimatorCondition::Trigger("React")}, false, 1, 0.05f},
            {kAnyState, "Win", {AnimatorCondition::BoolIs("Win", true)}, false, 1, 0.2f},
            {"Attack", "Ride", {}, true, 1.0f, 0.15f},
            {"React", "Ride", {}, true, 1.0f, 0.15f},
            {"Win", "Ride", {AnimatorCondition::BoolIs("Win", false)}, false, 1, 0.2f},
        };
        k->defaultState = "Ride";
        return k;
    }();
    return c;
}

ControllerRef HorseController() {
    static const ControllerRef c = [] {
        auto k = std::make_shared<AnimatorController>();
        k->parameters = {AnimatorParameter::Bool("isRunning"), AnimatorParameter::Trigger("Die")};
        k->states = {{"Idle", 1.0f, true}, {"Gallop", 0.42f, true}, {"Die", 0.8f, false}};
        // Idle and Gallop follow isRunning both ways. No row leads out of Die, so isRunning cannot
        // bring the horse back from it.
        k->transitions = {
            {kAnyState, "Die", {AnimatorCondition::Trigger("Die")}, false, 1, 0.1f},
            {"Idle", "Gallop", {AnimatorCondition::BoolIs("isRunning", true)}, false, 1, 0.2f},
            {"Gallop", "Idle", {AnimatorCondition::BoolIs("isRunning", false)}, false, 1, 0.2f},
        };
        k->defaultState = "Idle";
        return k;
    }();
    return c;
}

ControllerRef WheelPointerController() {
    static const ControllerRef c = [] {
        auto k = std::make_shared<AnimatorController>();
        k->parameters = {AnimatorParameter::Bool("isClicked")};
        k->states = {{"Sweep", 1.0f, true}, {"Stopped", 0.5f, false}};
        // No row leads out of Stopped, so turning isClicked false again does not restart the
        // sweep.
        k->transitions = {
            {"Sweep", "Stopped", {AnimatorCondition::BoolIs("isClicked", true)}, false, 1, 0.1f}};
        k->defaultState = "Sweep";
        return k;
    }();
    return c;
}

ControllerRef RagdollController() {
    static const ControllerRef c = [] {
        auto k = std::make_shared<AnimatorController>();
        // Only the state list is filled; parameters, transitions and defaultState keep what
        // AnimatorController starts with.
        k->states = {{"Fall", 0.8f, false}};
        return k;
    }();
    return c;
}

} // namespace ty::assets
