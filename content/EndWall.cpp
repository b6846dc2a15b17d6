/*
 * Builds the template of the road's end as one tree under a single root: the approach, the joust
 * volumes, a rider to fight, the castle and the cast of the win cut-scene. Positions are local to
 * the root, so the whole set can be laid wherever the road ends. BuildEndWall leaves the cast
 * switched off and hands it to EndWallStage, whose Start writes the cut-scene's keys in world
 * space. A build also reaches outside its own tree: it points the player's rider at the new
 * cut-scene.
 */
#include "content/EndWall.h"

#include "content/Assets.h"
#include "content/Build.h"
#include "content/EffectMotion.h"
#include "content/JoustEffects.h"
#include "content/Riders.h"
#include "content/Road.h"
#include "content/SoundCues.h"
#include "content/Tuning.h"
#include "content/Wiring.h"
#include "game/audio/SoundManager.h"
#include "game/level/RandomPicker.h"
#include "game/rider/CharacterControl.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/CutscenePlayer.h"

#include <cmath>

namespace ty::content {

namespace {

using namespace tuning;

// Lays the win cut-scene's keys in the world where the wall has been placed.
class EndWallStage : public Component {
  public:
    Ref<CutscenePlayer> cutscene;
    Ref<GameObject> princess, heart, fireworks, confetti;
    Ref<AudioSource> fanfare;

    // The keys are world positions, so they are worked out here and not in BuildEndWall, where the
    // root has not yet been moved to its place. Moving the wall after Start would leave the keys
    // behind.
    void Start() override {
        CutscenePlayer* cut = cutscene.get();
        if (!cut) return;
        Transform* t = transform();
        auto at = [t](Vector3 local) { return t->TransformPoint(local); };
        // Two keys make one move: the princess covers 6 units in 3 seconds, and the heart climbs 5
        // units from second 3 to second 8. Her first key matches the spot where she was built.
        cut->moves = {
            {princess, 0.0, at({0, kEndWallGroundY, kCutsceneZ + 6}), std::nullopt},
            {princess, 3.0, at({0, kEndWallGroundY, kCutsceneZ}), std::nullopt},
            {heart, 3.0, at({0, kEndWallGroundY + 3, kCutsceneZ}), std::nullopt},
            {heart, 8.0, at({0, kEndWallGroundY + 8, kCutsceneZ}), std::nullopt},
        };
        // These four were built inactive. The heart's switch shares second 3 with its first move
        // key, so it appears just as the climb begins.
        cut->activations = {{princess, 0.0, true},
                            {confetti, 0.3, true},
                            {heart, 3.0, true},
                            {fireworks, 4.0, true}};
        // The volume is read when the signal fires, so a sound switch changed after Start still
        // counts. The callback holds its own Ref and checks it, since the source may be gone by
        // then.
        cut->signals = {{0.1,
                         [band = fanfare] {
                             if (AudioSource* s = band.get()) {
                                 s->volume = SoundSwitchVolume();
                                 s->PlayOneShot(s->clip);
                             }
                         }},
                        {3.0, [] {
                             if (SoundManager* sound = SoundManager::Instance.get())
                                 sound->PlayWinKiss(); // the princess has come to the winner
                         }}};
        cut->duration = 10.0;
    }
};

GameObject* BuildEndWall(World& w) {
    GameObject* wall = build::Node(w, "EndWallWin", nullptr);
    Transform* t = wall->transform();
    const float y = kEndWallGroundY;
    // Parts are placed by their centre, hence a length and a midpoint: the ground runs from
    // kEndRoadFrom to kWallZ + 8, which carries it under the castle.
    const float length = kWallZ + 8 - kEndRoadFrom;
    const float mid = (kWallZ + 8 + kEndRoadFrom) * 0.5f;

    // Child 0: the final opponent, a rider of its own that charges once the road is won.
    RiderParts final = BuildRider(w, "Finaloppoonent", RiderRole::FinalOpponent);
    final.root->transform()->SetParent(t, false);
    final.root->transform()->SetLocalPosition({kOpponentLaneX, y, kFinalOpponentZ});
    // Hung from the wall and not from the rider, so the mark stays put while the rider charges,
    // yet moves with the wall when that is placed.
    GameObject* second = build::Node(w, "SecondEnemyPos", t, {kOpponentLaneX, y, kSecondEnemyZ});
    final.root->GetComponent<CharacterControl>()->secondEnemypos = second->transform();

    build::Part(w, "Ground", t, "box", {0, y - 0.25f, mid}, {kRoadWidth, 0.5f, length}, "road");
    wall->AddComponent<ClashFlash>()->rival = final.root->GetComponent<CharacterControl>();
    // Its top lies 0.11 below the road's, so the road shows where the two overlap.
    build::Part(w, "Grass", t, "box", {0, y - 0.36f, mid}, {90.0f, 0.5f, length}, "grass");
    // Shorter by 8 and shifted back by 4, the barrier starts with the ground at kEndRoadFrom but
    // stops at kWallZ, short of the gate.
    build::Part(w, "Tilt", t, "box", {0, y + 0.5f, mid - 4}, {0.12f, 1.0f, length - 8}, "barrier");
    for (float z = kEndRoadFrom + 10; z < kEndZ - 10; z += 14)
        AddMoneyRow(w, t, kPlayerLaneX, z, 3);
    // Half the time a shield waits just before the joust: a second chance for a lost one.
    GameObject* lastChance = build::Node(w, "LastChance", t);
    auto* picker = lastChance->AddComponent<RandomPicker>();
    GameObject* withShield = build::Node(w, "ShieldBeforeJoust", lastChance->transform());
    ShieldPickup(w, withShield->transform(), {kPlayerLaneX, y + 1.2f, kEndZ - 12});
    // Both choices start inactive, so neither shows until one is picked; the empty node stands for
    // no shield.
    withShield->SetActive(false);
    GameObject* without = build::Node(w, "NoShield", lastChance->transform());
    without->SetActive(false);
    picker->children = {withShield->transform(), without->transform()};

    // The castle at the end of the lists.
    build::Part(w, "Keep", t, "box", {0, y + 4, kWallZ + 4}, {14, 8, 4}, "stone");
    build::Part(w, "TowerL", t, "cylinder", {-7, y + 5, kWallZ + 4}, {3, 5, 3}, "stone");
    build::Part(w, "TowerR", t, "cylinder", {7, y + 5, kWallZ + 4}, {3, 5, 3}, "stone");
    build::Part(w, "RoofL", t, "cone", {-7, y + 11, kWallZ + 4}, {3.4f, 1.5f, 3.4f}, "flag");
    build::Part(w, "RoofR", t, "cone", {7, y + 11, kWallZ + 4}, {3.4f, 1.5f, 3.4f}, "flag");
    build::Part(w, "Gate", t, "box", {0, y + 2, kWallZ + 1.9f}, {3, 4, 0.2f}, "door");
    // Tiles 0.6 wide at steps of 0.6 touch without overlapping: centres from -1.5 to 1.5 cover
    // -1.8 to 1.8.
    for (int i = 0; i < 6; ++i) // the finish line's chequers
        build::Part(w, "Chequer", t, "box",
                    {-1.5f + 0.6f * static_cast<float>(i), y + 0.01f, kEndZ}, {0.6f, 0.02f, 0.6f},
                    i % 2 ? "finish" : "finishDark");

    build::Volume(w, "FinishLine", t, {0, y + 1, kFinishLineZ}, {kRoadWidth, 3, 0.5f},
                  "FinishLine");
    build::Volume(w, "End", t, {0, y + 1, kEndZ}, {kRoadWidth, 3, 0.5f}, "End");
    build::Volume(w, "SecondBattle", t, {0, y + 1, kSecondBattleZ}, {kRoadWidth, 3, 0.5f},
                  "SecondBattle");

    // The win cut-scene's cast.
    auto* stage = wall->AddComponent<EndWallStage>();
    GameObject* princess = build::Node(w, "Princess", t, {0, y, kCutsceneZ + 6});
    build::Part(w, "Gown", princess->transform(), "cone", {0, 0.8f, 0}, {0.9f, 0.8f, 0.9f}, "flag");
    build::Part(w, "Head", princess->transform(), "sphere", {0, 1.8f, 0}, Vector3{0.4f}, "skin");
    build::Part(w, "Crown", princess->transform(), "cylinder", {0, 2.05f, 0}, {0.3f, 0.08f, 0.3f},
                "banner");
    princess->SetActive(false);
    GameObject* heart =
        build::Part(w, "Heart", t, "sphere", {0, y + 3, kCutsceneZ}, Vector3{0.8f}, "targetRed");
    heart->SetActive(false);
    GameObject* fireworks = build::Node(w, "Fireworks", t, {0, y + 9, kCutsceneZ + 12});
    fireworks->AddComponent<Bloom>();
    for (int i = 0; i < 16; ++i) {
        // 0.3927 radians is a sixteenth of a full turn, so the sparks form a closed ring of radius
        // 3; spark 4 sits at the top.
        float a = 0.3927f * static_cast<float>(i);
        build::Part(w, "Spark", fireworks->transform(), "sphere",
                    {std::cos(a) * 3.0f, std::sin(a) * 3.0f, 0}, Vector3{0.4f},
                    i % 3 == 0 ? "flag"
                    : i % 2    ? "banner"
                               : "sparkle");
    }
    fireworks->SetActive(false);
    // Confetti and coins raining over the couple for the rest of the scene.
    GameObject* confetti = build::Node(w, "Confetti", t, {0, y + 0.3f, kCutsceneZ + 2});
    confetti->AddComponent<Confetti>()->area = {9, 10, 8};
    const char* colours[] = {"flag", "banner", "targetGreen", "spearBlue", "extension", "finish"};
    for (int i = 0; i < 72; ++i) {
        // Every fourth piece is a coin: 18 coins and 54 papers. Multiples of four never reach the
        // colour list, so its even entries get 6 papers apiece and its odd ones 12.
        if (i % 4 == 0)
            build::Part(w, "Coin", confetti->transform(), "cylinder", {}, {0.45f, 0.04f, 0.45f},
                        "coin");
        else
            build::Part(w, "Paper", confetti->transform(), "box", {}, {0.34f, 0.02f, 0.22f},
                        colours[i % 6]);
    }
    confetti->SetActive(false);
    // The fanfare plays on a source of the scene's own, kept as quiet as the sound switch.
    GameObject* band = build::Node(w, "Fanfare", t, {0, y, kCutsceneZ});
    auto* horns = band->AddComponent<AudioSource>();
    horns->clip = assets::GetSounds().fanfare;
    GameObject* cutscene = build::Node(w, "WeddingCutScene", t);
    stage->cutscene = cutscene->AddComponent<CutscenePlayer>();
    stage->princess = princess;
    stage->heart = heart;
    stage->fireworks = fireworks;
    stage->confetti = confetti;
    stage->fanfare = horns;
    // The player's rider plays the cut-scene of the wall it has just been laid at.
    if (GameObject* player = Find("Player"))
        if (auto* rider = player->GetComponent<CharacterControl>())
            rider->WeddingCutScene = stage->cutscene;
    return wall;
}

} // namespace

// Made on the first call and shared from then on, so the address that the game controller keeps
// stays valid.
const Prefab& EndWallPrefab() {
    static const Prefab p = CheckedPrefab("EndWallWin", BuildEndWall);
    return p;
}

} // namespace ty::content
