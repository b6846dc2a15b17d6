/*
 * Checks that components have the references they need and logs each one that is missing or dead.
 * A walk over a template's tree, or over the world's object list, hands each component to a table
 * of typed checks; the first type that matches runs its list of needs, and every fault adds to one
 * counter passed down by reference. Checking only reports: nothing is repaired and no build is
 * stopped. A new component type needs its own Check overload and a row in the table, and a new
 * field needs a line in its overload, or it goes unnoticed.
 */
#include "content/Wiring.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "game/level/LevelGenerator.h"
#include "game/level/RandomPicker.h"
#include "game/rider/CharacterControl.h"
#include "game/rider/FinalEnemy.h"
#include "game/rider/SpearLength.h"
#include "game/throwing/CanonoBallsSpwaner.h"
#include "game/throwing/DoorController.h"
#include "game/throwing/Glass.h"
#include "game/throwing/GlassObstcale.h"
#include "game/throwing/SpawnShooter.h"
#include "game/throwing/Target.h"
#include "game/ui/LevelCurtain.h"
#include "game/ui/MissMark.h"
#include "game/ui/MoneyCountUp.h"
#include "game/ui/ThrowHint.h"
#include "game/ui/UIManager.h"
#include "platform/Log.h"
#include "platform/World.h"

#include <iterator>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace ty::content {

namespace {

// Collects the faults of one component: each `Need` names a field that must be in place.
class Fields {
  public:
    // Copies of this object share the caller's counter, so Check may take it by value. The owner
    // and the counter must outlive it.
    Fields(const char* component, const GameObject& owner, int& faults)
        : component_(component), owner_(owner), faults_(faults) {}

    // Resolved by id, so the field's type need not be complete here.
    template <class T> void Need(const char* field, const Ref<T>& ref) {
        // An id that no longer resolves is a fault. Generation 0 is reported as never set, any
        // other as an object that has since gone.
        if (Object::Resolve(ref.id())) return;
        Fault(field, ref.id().generation == 0 ? "is missing" : "is dead");
    }
    // A plain pointer can only be tested for null; one left pointing at a destroyed object passes.
    template <class T> void Need(const char* field, const T* pointer) {
        if (!pointer) Fault(field, "is missing");
    }
    template <class T> void Need(const char* field, const std::shared_ptr<T>& pointer) {
        if (!pointer) Fault(field, "is missing");
    }
    // An empty list is one fault. Otherwise each entry is tested by the overload for its type, so
    // three entries with one null give one fault, logged under the list's name without an index.
    template <class T> void NeedAll(const char* field, const std::vector<T>& entries) {
        if (entries.empty()) Fault(field, "is empty");
        for (const T& entry : entries)
            Need(field, entry);
    }

  private:
    // Counts and logs, then returns, so one pass reports all the faults of a component rather than
    // just the first.
    void Fault(const char* field, const char* what) {
        ++faults_;
        Debug::Log("Wiring: " + std::string(component_) + "." + field + " of \"" + owner_.name +
                   "\" " + what);
    }

    const char* component_;
    const GameObject& owner_;
    int& faults_;
};

// Only an opponent may ride without a lance, and only the player duels, collects coins and
// throws by tap; the final opponent waits for a second duel at its own marker.
void Check(const CharacterControl& c, Fields f) {
    // These are needed by every rider, whatever its flags.
    f.Need("animator", c.animator);
    f.Need("originalCharacter", c.originalCharacter);
    f.Need("ragDoll", c.ragDoll);
    f.Need("mat_Gray", c.mat_Gray);
    f.Need("Canon", c.Canon);
    f.Need("moneyVFx", c.moneyVFx);
    f.Need("PowerUpVFX", c.PowerUpVFX);
    f.Need("PlayerShieldPos", c.PlayerShieldPos);
    f.Need("PlayerShieldPref", c.PlayerShieldPref);
    // The flags are read at the moment of the check, so a builder must set reverseDirection and
    // isPlayer before it returns the rider.
    if (c.reverseDirection) f.Need("secondEnemypos", c.secondEnemypos);
    if (!c.isPlayer) return;
    f.Need("spearLengthController", c.spearLengthController);
    f.Need("slowMoManager", c.slowMoManager);
    f.Need("horseRunSFX", c.horseRunSFX);
    f.Need("HitVFXFeedback", c.HitVFXFeedback);
    f.Need("coinsPrefab", c.coinsPrefab);
    f.Need("targetCoinsPos", c.targetCoinsPos);
    f.Need("vcamEnd", c.vcamEnd);
    f.Need("vcamFront", c.vcamFront);
    f.Need("vcamPlayer", c.vcamPlayer);
    f.Need("vcamTop", c.vcamTop);
    f.Need("vcamWedding", c.vcamWedding);
    f.Need("playerBattleTrigger", c.playerBattleTrigger);
}

// Nothing here is conditional: a screen built without one of these elements is reported even if it
// is never opened.
void Check(const UIManager& m, Fields f) {
    f.Need("gameController", m.gameController);
    f.Need("successHapticsFeedback", m.successHapticsFeedback);
    f.Need("failureHapticsFeedback", m.failureHapticsFeedback);
    f.Need("Settings", m.Settings);
    f.Need("tapToStart", m.tapToStart);
    f.Need("rateButton", m.rateButton);
    f.Need("progressHolder", m.progressHolder);
    f.Need("progressImage", m.progressImage);
    f.Need("streakText", m.streakText);
    f.Need("streakIcon", m.streakIcon);
    f.Need("handIcon", m.handIcon);
    f.Need("currentLevelText", m.currentLevelText);
    f.Need("AllStartsUI", m.AllStartsUI);
    f.Need("BrainScaleGO", m.BrainScaleGO);
    f.Need("OpponentBrainScaleGO", m.OpponentBrainScaleGO);
    f.Need("playerScaleHolder", m.playerScaleHolder);
    f.Need("BrainScale", m.BrainScale);
    f.Need("OpponentBrainScale", m.OpponentBrainScale);
    f.Need("Turbo", m.Turbo);
    f.Need("globalVolume", m.globalVolume);
    f.Need("gameOverLostPanel", m.gameOverLostPanel);
    f.Need("gameOverWonPanel", m.gameOverWonPanel);
    f.Need("settingsPanel", m.settingsPanel);
    f.Need("videoPlayer", m.videoPlayer);
    f.Need("moneyHolder", m.moneyHolder);
    f.Need("money", m.money);
    f.Need("stageMoney", m.stageMoney);
    f.Need("multipliedStageMoney", m.multipliedStageMoney);
    f.Need("luckWheelController", m.luckWheelController);
    f.Need("luckWheelArrowAnimator", m.luckWheelArrowAnimator);
    f.Need("MusicButton", m.MusicButton);
    f.Need("MusicKnob", m.MusicKnob);
    f.Need("SoundButton", m.SoundButton);
    f.Need("soundKnob", m.soundKnob);
    f.Need("VibrationButton", m.VibrationButton);
    f.Need("VibrationKnob", m.VibrationKnob);
    f.Need("moneyCountUp", m.moneyCountUp);
    f.Need("levelCurtain", m.levelCurtain);
}

// The display-only marks of the screens.
void Check(const ThrowHint& h, Fields f) {
    f.Need("hand", h.hand);
    f.Need("player", h.player);
}
void Check(const MissMark& m, Fields f) { f.Need("mark", m.mark); }
void Check(const MoneyCountUp& c, Fields f) {
    f.Need("label", c.label);
    f.Need("money", c.money);
    f.Need("coins", c.coins);
}
void Check(const LevelCurtain& c, Fields f) { f.Need("group", c.group); }

// References to live objects and pointers to templates are mixed here; the field's type picks the
// matching test. The obstacle list must hold at least one entry, and no entry may be null.
void Check(const GameController& g, Fields f) {
    f.Need("uIManager", g.uIManager);
    f.Need("levelGenerator", g.levelGenerator);
    f.Need("slowMoManager", g.slowMoManager);
    f.Need("DeathVFx", g.DeathVFx);
    f.Need("roadPrefab", g.roadPrefab);
    f.Need("firstRoadBlock", g.firstRoadBlock);
    f.Need("obstcalesStartPos", g.obstcalesStartPos);
    f.NeedAll("obsctcales", g.obsctcales);
    f.Need("player", g.player);
    f.Need("ragdoll", g.ragdoll);
    f.Need("opponentPrefab", g.opponentPrefab);
    f.Need("camIntro", g.camIntro);
    f.Need("camGameplay", g.camGameplay);
    f.Need("endwallPrefab", g.endwallPrefab);
}

// The same eleven templates that AssignTrackPieces sets, so that call has to come before the
// generator is checked.
void Check(const LevelGenerator& g, Fields f) {
    f.Need("Track1", g.Track1);
    f.Need("Track2_90C", g.Track2_90C);
    f.Need("Track3_90AC", g.Track3_90AC);
    f.Need("Track4Puzzle", g.Track4Puzzle);
    f.Need("Track5", g.Track5);
    f.Need("Track6", g.Track6);
    f.Need("Track7", g.Track7);
    f.Need("Track8", g.Track8);
    f.Need("Track9", g.Track9);
    f.Need("TrackDominos", g.TrackDominos);
    f.Need("TrackEnd", g.TrackEnd);
}

// Each sound is required on its own; one that is left unset is reported even if no other is.
void Check(const SoundManager& s, Fields f) {
    f.Need("Button", s.Button);
    f.Need("collectCash", s.collectCash);
    f.Need("glassBreak", s.glassBreak);
    f.Need("claimCoins", s.claimCoins);
    f.Need("spearhitbody1", s.spearhitbody1);
    f.Need("spearhitbody2", s.spearhitbody2);
    f.Need("hitTarget", s.hitTarget);
    f.Need("walkOnIce", s.walkOnIce);
    f.Need("tap", s.tap);
    f.Need("collectItems", s.collectItems);
    f.Need("collectShield", s.collectShield);
    f.Need("wrongSFX", s.wrongSFX);
    f.Need("winKiss", s.winKiss);
    f.Need("winKillEnemy", s.winKillEnemy);
    f.Need("kiss1", s.kiss1);
    f.Need("kiss2", s.kiss2);
    f.Need("kiss3", s.kiss3);
    f.Need("kiss4", s.kiss4);
}

void Check(const SpawnShooter& s, Fields f) {
    f.Need("prefab", s.prefab);
    // The flag chooses whose animator is needed. Only a shooter that does not fire by itself needs
    // the spear length controller too.
    if (s.AutoShoot) {
        f.Need("OpponentPlayerAnim", s.OpponentPlayerAnim);
    } else {
        f.Need("PlayerAnim", s.PlayerAnim);
        f.Need("spearLengthController", s.spearLengthController);
    }
}

void Check(const SpearLength& s, Fields f) { f.Need("Spear", s.Spear); }
void Check(const FinalEnemy& e, Fields f) { f.Need("anim", e.anim); }
void Check(const CanonoBallsSpwaner& s, Fields f) { f.Need("CanonBallPrefab", s.CanonBallPrefab); }
// A picker with nothing to pick from is a fault as well as one with a dead entry.
void Check(const RandomPicker& p, Fields f) { f.NeedAll("children", p.children); }

void Check(const DoorController& d, Fields f) {
    f.Need("leftDoor", d.leftDoor);
    f.Need("rightDoor", d.rightDoor);
}

void Check(const Glass& g, Fields f) {
    f.Need("glass", g.glass);
    f.Need("glassParts", g.glassParts);
}

void Check(const GlassObstcale& g, Fields f) {
    f.Need("LeftObstcale", g.LeftObstcale);
    f.Need("RightObstcale", g.RightObstcale);
}

// Both looks of the target and both of its side obstacles must be in place.
void Check(const Target& t, Fields f) {
    f.Need("greenTarget", t.greenTarget);
    f.Need("redTarget", t.redTarget);
    f.Need("rightObstcale", t.rightObstcale);
    f.Need("LeftObstcale", t.LeftObstcale);
}

// The result says whether the component is a T, not whether it is free of faults; those go into
// the counter. The type T also selects the Check overload. The component must sit on an object,
// since its owner is dereferenced for the log.
template <class T> bool TryCheck(const Component& c, const char* name, int& faults) {
    const auto* typed = dynamic_cast<const T*>(&c);
    if (!typed) return false;
    Check(*typed, Fields(name, *c.gameObject(), faults));
    return true;
}

// Pairs a typed check with the name it logs. The cast accepts derived types too, so a derived
// class that has its own row must stand above its base, or the base's check would take it.
struct ComponentCheck {
    bool (*run)(const Component&, const char* name, int& faults);
    const char* name;
};
// In order: a component is checked as the first of these it is.
constexpr ComponentCheck kChecks[] = {
    {&TryCheck<CharacterControl>, "CharacterControl"},
    {&TryCheck<UIManager>, "UIManager"},
    {&TryCheck<GameController>, "GameController"},
    {&TryCheck<LevelGenerator>, "LevelGenerator"},
    {&TryCheck<SoundManager>, "SoundManager"},
    {&TryCheck<SpawnShooter>, "SpawnShooter"},
    {&TryCheck<SpearLength>, "SpearLength"},
    {&TryCheck<FinalEnemy>, "FinalEnemy"},
    {&TryCheck<CanonoBallsSpwaner>, "CanonoBallsSpwaner"},
    {&TryCheck<RandomPicker>, "RandomPicker"},
    {&TryCheck<DoorController>, "DoorController"},
    {&TryCheck<Glass>, "Glass"},
    {&TryCheck<GlassObstcale>, "GlassObstcale"},
    {&TryCheck<Target>, "Target"},
    {&TryCheck<ThrowHint>, "ThrowHint"},
    {&TryCheck<MissMark>, "MissMark"},
    {&TryCheck<MoneyCountUp>, "MoneyCountUp"},
    {&TryCheck<LevelCurtain>, "LevelCurtain"},
};

void CheckComponent(const Component& c, int& faults) {
    // Each template copy checks every component it builds: which check a type meets is
    // worked out once per type (-1: none), not by eighteen casts per component. Keyed by
    // the type's record itself: a type_index hashes the type's name on every look-up.
    static std::unordered_map<const std::type_info*, int> firstCheck;
    // Inserts -1 for a type met for the first time and leaves a known entry alone. The first
    // Glass, for example, fails eleven casts and is stored as 11; the next one goes straight to
    // that row with a single cast.
    auto [it, fresh] = firstCheck.try_emplace(&typeid(c), -1);
    if (!fresh) {
        // A type with no row stays at -1 and costs one look-up from its second component on.
        if (it->second >= 0) {
            const ComponentCheck& check = kChecks[it->second];
            check.run(c, check.name, faults);
        }
        return;
    }
    // The run that finds the row has also done the checking, so this component must not be checked
    // again afterwards.
    for (int i = 0; i < static_cast<int>(std::size(kChecks)); ++i)
        if (kChecks[i].run(c, kChecks[i].name, faults)) {
            it->second = i;
            return;
        }
}

// Covers this object's own components only; descending is left to CheckTree.
void CheckObject(const GameObject& g, int& faults) {
    for (const auto& c : g.components())
        CheckComponent(*c, faults);
}

// Parent first, then each child's whole subtree, all adding to the same counter.
void CheckTree(const GameObject& g, int& faults) {
    CheckObject(g, faults);
    for (Transform* child : g.transform()->children())
        CheckTree(*child->gameObject(), faults);
}

} // namespace

// Returns the number of faults in the object and everything below it; 0 means every check passed.
int CheckWiring(const GameObject& root) {
    int faults = 0;
    CheckTree(root, faults);
    return faults;
}

// Goes through the world's list without descending. Walking each object's tree here would count a
// child's faults again for every ancestor in the list.
int CheckSceneWiring(const World& w) {
    int faults = 0;
    for (const auto& g : w.objects())
        CheckObject(*g, faults);
    return faults;
}

// Wraps a builder so that each copy is checked as soon as it is built. The builder must therefore
// wire everything before it returns: a field the caller fills in later is logged as missing.
Prefab CheckedPrefab(std::string name, std::function<GameObject*(World&)> build) {
    return Prefab{std::move(name), [build = std::move(build)](World& w) {
                      GameObject* root = build(w);
                      // The count is dropped because the log already carries the faults. A faulty
                      // copy is still returned, and a null root is passed on unchecked.
                      if (root) CheckWiring(*root);
                      return root;
                  }};
}

} // namespace ty::content
