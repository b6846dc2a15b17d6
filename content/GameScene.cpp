/*
 * Builds scene 0 from nothing: managers, a start area, two riders, cameras, canvas, track
 * generator and the controller that ties them together. InstallGameContent just registers a
 * builder; the objects come into being when the world loads the scene. BuildGameScene works in
 * order of need, as later stages take handles from earlier ones: the cameras want the player, the
 * player's wiring wants the cameras and the money icon, and the controller wants nearly
 * everything.
 */
#include "content/GameContent.h"

#include "content/Assets.h"
#include "content/Build.h"
#include "content/Cameras.h"
#include "content/EndWall.h"
#include "content/Interface.h"
#include "content/LevelLooks.h"
#include "content/Obstacles.h"
#include "content/Riders.h"
#include "content/Road.h"
#include "content/SoundCues.h"
#include "content/Tracks.h"
#include "content/Tuning.h"
#include "content/Wiring.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/ScoreManager.h"
#include "game/level/LevelGenerator.h"
#include "game/rider/CharacterControl.h"
#include "game/rider/SlowMoManager.h"
#include "game/throwing/SpawnShooter.h"
#include "game/ui/MissMark.h"
#include "game/ui/ThrowHint.h"
#include "game/ui/UIManager.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Environment.h"
#include "platform/services/FeedbackPlayer.h"

namespace ty {

namespace {

using namespace content;
using namespace tuning;

void BuildManagers(World& w) {
    // The wallet and the sound manager survive reloads; later copies remove themselves.
    w.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    GameObject* sound = w.CreateObject("SoundManager");
    sound->AddComponent<AudioSource>();
    auto* s = sound->AddComponent<SoundManager>();
    const assets::Sounds& k = assets::GetSounds();
    s->Button = k.button;
    s->collectCash = k.collectCash;
    s->glassBreak = k.glassBreak;
    s->claimCoins = k.claimCoins;
    s->spearhitbody1 = k.spearhitbody1;
    s->spearhitbody2 = k.spearhitbody2;
    s->hitTarget = k.hitTarget;
    s->walkOnIce = k.walkOnIce;
    s->tap = k.tap;
    s->collectItems = k.collectItems;
    s->collectShield = k.collectShield;
    s->wrongSFX = k.wrongSFX;
    s->winKiss = k.winKiss;
    s->winKillEnemy = k.winKillEnemy;
    s->kiss1 = k.kiss1;
    s->kiss2 = k.kiss2;
    s->kiss3 = k.kiss3;
    s->kiss4 = k.kiss4;
    // The music plays on its own source, which the sound switch does not reach.
    GameObject* music = w.CreateObject("Music");
    music->AddComponent<AudioSource>()->clip = k.music;
    // Added once the source and its clip are in place.
    music->AddComponent<MusicPlayer>();
}

// Groups a haptic pulse, a camera shake and a red flash in one player, so the controller needs a
// single handle for the whole effect.
Ref<FeedbackPlayer> DeathFeedback(World& w) {
    GameObject* g = w.CreateObject("DeathVFx");
    auto* fb = g->AddComponent<FeedbackPlayer>();
    fb->feedbacks = {HapticPulse{.strength = 1.0f, .duration = 0.35f}, CameraShake{0.35f, 0.6f},
                     ScreenFlash{{0.9f, 0.1f, 0.1f, 0.45f}, 0.4f}};
    return fb;
}

// The first level's hint follows the player's lane and ends with the first throw; a tap
// that meets nothing shows the miss mark.
void WireThrowMarks(const RiderParts& player, const InterfaceParts& ui) {
    // Set before the shooter is looked for, so the hint has its player even when the early return
    // skips the throw callbacks.
    if (ThrowHint* h = ui.throwHint.get()) h->player = player.root;
    GameObject* thrower = player.thrower.get();
    auto* shooter = thrower ? thrower->GetComponent<SpawnShooter>() : nullptr;
    if (!shooter) return;
    // The callbacks outlive ui, a local of BuildGameScene, so they copy the Refs and test them at
    // each throw.
    Ref<ThrowHint> hint = ui.throwHint;
    Ref<MissMark> miss = ui.missMark;
    shooter->onTapThrown = [hint] {
        if (ThrowHint* h = hint.get()) h->Thrown();
    };
    shooter->onTapMissed = [miss](Vector2 screen) {
        if (MissMark* m = miss.get()) m->Show(screen);
    };
}

void BuildGameScene(World& w, const ContentOptions& options) {
    BuildManagers(w);
    w.CreateObject("GameEvents")->AddComponent<GameEvents>();
    GameObject* look = w.CreateObject("LevelLook");
    look->AddComponent<Environment>();
    look->AddComponent<LevelLook>();
    auto* slowMo = w.CreateObject("SlowMoManager")->AddComponent<SlowMoManager>();

    // The road: a start area, then the blocks the controller lays along +z.
    GameObject* road = w.CreateObject("Road");
    // Local z 0 to 40 is world -40 to 0: the start ground ends at the world origin, level with the
    // player.
    GameObject* start = build::Node(w, "StartArea", road->transform(), {0, 0, -40});
    build::Part(w, "Ground", start->transform(), "box", {0, -0.25f, 20}, {kRoadWidth, 0.5f, 40},
                "road");
    build::Part(w, "Grass", start->transform(), "box", {0, -0.33f, 20}, {90, 0.5f, 40}, "grass");
    build::Part(w, "Tilt", start->transform(), "box", {0, 0.5f, 22}, {0.12f, 1.0f, 36}, "barrier");
    // Ground ahead for the title's picture, before the blocks are laid; they cover it.
    build::Part(w, "ApronGround", start->transform(), "box", {0, -0.26f, 55},
                {kRoadWidth, 0.5f, 30}, "road");
    // The apron parts sit 0.01 lower than their start-area twins, which leaves a surface laid at
    // the twins' height on top of them. They reach from world z 0 to 30.
    build::Part(w, "ApronGrass", start->transform(), "box", {0, -0.34f, 55}, {90, 0.5f, 30},
                "grass");
    GameObject* marker = build::Node(w, "ObstaclesStart", nullptr, {0, 0, kFirstObstacleZ});

    RiderParts player = BuildRider(w, "Player", RiderRole::Player);
    player.root->transform()->SetLocalPosition({kPlayerLaneX, 0, 0});
    RiderParts rival = BuildRider(w, "Opponent", RiderRole::Opponent);
    rival.root->transform()->SetLocalPosition({kOpponentLaneX, 0, 6});

    CameraRig cams = BuildCameras(w, player.root.get());
    w.System<CameraBrain>();
    InterfaceParts ui = BuildInterface(w);

    WirePlayer(w, player, cams, slowMo, ui.moneyIcon);
    // The rival, the player and the controller share this one manager.
    rival.root->GetComponent<CharacterControl>()->slowMoManager = slowMo;
    WireThrowMarks(player, ui);

    GameObject* generatorObject = w.CreateObject("LevelGenerator");
    auto* generator = generatorObject->AddComponent<LevelGenerator>();
    AssignTrackPieces(*generator);
    // Without the option the generator still exists and goes to the controller; it merely gets no
    // component to lay its road at scene start.
    if (options.generateRoad)
        generatorObject->AddComponent<GenerateRoadAtStart>()->generator = generator;

    GameObject* manager = w.CreateObject("GameController");
    auto* gc = manager->AddComponent<GameController>();
    gc->uIManager = ui.manager;
    gc->levelGenerator = generator;
    gc->slowMoManager = slowMo;
    gc->DeathVFx = DeathFeedback(w);
    // Templates are held by address, so they must outlive the scene; EndWallPrefab, for one,
    // returns a function's static.
    gc->roadPrefab = &RoadBlockPrefab();
    gc->firstRoadBlock = road->transform();
    gc->obstcalesStartPos = marker;
    gc->obsctcales = {&GlassGatePrefab(), &TargetGatePrefab()};
    // The knight part, where the cameras and the hint took the rider's root.
    gc->player = player.knight;
    gc->ragdoll = player.ragdoll;
    gc->opponentPrefab = &OpponentPrefab();
    gc->camIntro = cams.intro;
    gc->camGameplay = cams.gameplay;
    gc->endwallPrefab = &EndWallPrefab();
    // Manager and controller point at each other, so this half waits until both exist.
    ui.manager->gameController = gc;
    // Last, so that it looks at finished wiring; an assignment added below would escape it.
    CheckSceneWiring(w);
}

} // namespace

void InstallGameContent(World& world, const ContentOptions& options) {
    // Options are captured by value: the caller's may be a temporary, gone before the scene is
    // loaded, and a reload needs them again.
    world.RegisterScene(0, [options](World& w) { BuildGameScene(w, options); });
}

} // namespace ty
