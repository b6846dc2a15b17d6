// Builders of small game scenes for tests.
//
//   world.RegisterScene(0, [](World& w) { BuildUiScene(w); });
//   world.LoadSceneNow(0);
//   StepFrames(1);                                   // every Start has run
//   UIManager* ui = GameController::Instance->uIManager.get();
//
//   SpearLength* lance = AddLance(world, "Player");   // segments: LanceSegment(lance, k)
//   BuildCourseScene(world);                          // BuildUiScene plus the run's course
//   BuildRiderScene(world);                           // BuildUiScene plus riders and the joust
//
// BuildUiScene makes the game's own canvas and UIManager (content's BuildInterface) with the
// test's meter fills, wheel sweep and promotional lists, a GameController wired to it, the
// wallet (ScoreManager) and the sound manager with its audio source. The singletons take
// their instances as the game's own Awake does; a reloaded scene's wallet and sound manager
// copies are left for the game to remove.
#pragma once

#include "content/Cameras.h"
#include "content/EndWall.h"
#include "content/Interface.h"
#include "content/Riders.h"
#include "game/ChildOrder.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameController.h"
#include "game/flow/ScoreManager.h"
#include "game/rider/CharacterControl.h"
#include "game/rider/FinalEnemy.h"
#include "game/rider/OpponentSpeedDamper.h"
#include "game/rider/SlowMoManager.h"
#include "game/rider/SpearLength.h"
#include "game/throwing/Spawn.h"
#include "game/ui/UIManager.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/CutscenePlayer.h"
#include "platform/services/FeedbackPlayer.h"
#include "platform/services/PostProcessVolume.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ty::test {

struct UiSceneOptions {
    bool withPlayer = false; // a "Player" object with a CharacterControl
    // The course belongs to GameController; with this set its StartGame does nothing.
    bool runAlreadyStarted = true;
    float brainScale = 0.5f, opponentBrainScale = 0.5f;
    float minWheelRotation = -30, maxWheelRotation = 30, WheelSpeed = 60;
    std::vector<std::string> promoVids{"promo_joust", "promo_wheel", "promo_lance"};
    std::vector<std::string> promoVidLinks{"https://promo.example/a", "https://promo.example/b",
                                           "https://promo.example/c"};
};

namespace detail {

inline RectTransform* UiElement(World& w, const std::string& name, Transform* parent,
                                Vector2 size = {200, 100}) {
    auto* rt = w.CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}
} // namespace detail

// The user-interface scene; usable as a scene builder (every reload builds it anew).
inline void BuildUiScene(World& w, const UiSceneOptions& o = {}) {
    w.BeginBuild();
    content::InterfaceParts parts = content::BuildInterface(w);
    UIManager* ui = parts.manager.get();
    ui->BrainScale->SetFillAmount(o.brainScale);
    ui->OpponentBrainScale->SetFillAmount(o.opponentBrainScale);
    ui->minWheelRotation = o.minWheelRotation;
    ui->maxWheelRotation = o.maxWheelRotation;
    ui->WheelSpeed = o.WheelSpeed;
    ui->promoVids = o.promoVids;
    ui->promoVidLinks = o.promoVidLinks;

    auto* game = w.CreateObject("GameController")->AddComponent<GameController>();
    game->uIManager = ui;
    game->isGameStarted = o.runAlreadyStarted;
    ui->gameController = game;

    w.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    GameObject* sound = w.CreateObject("SoundManager");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<SoundManager>();

    if (o.withPlayer) w.CreateObject("Player")->AddComponent<CharacterControl>();
    w.EndBuild();
}

// A named clip of a few samples: recorders and mixers see it by its name.
inline AudioClipRef TestClip(std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = 1000;
    clip->samples.assign(100, 0.1f);
    return clip;
}

// The wallet, on its own object named "ScoreManager".
inline ScoreManager* AddWallet(World& w) {
    return w.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
}

// The sound manager on "SoundManager" with its audio source; every clip is set and named
// after its field.
inline SoundManager* AddSoundManager(World& w) {
    w.BeginBuild();
    GameObject* go = w.CreateObject("SoundManager");
    go->AddComponent<AudioSource>();
    auto* s = go->AddComponent<SoundManager>();
#define TY_CLIP(field) s->field = TestClip(#field)
    TY_CLIP(Button);
    TY_CLIP(collectCash);
    TY_CLIP(glassBreak);
    TY_CLIP(claimCoins);
    TY_CLIP(spearhitbody1);
    TY_CLIP(spearhitbody2);
    TY_CLIP(hitTarget);
    TY_CLIP(walkOnIce);
    TY_CLIP(tap);
    TY_CLIP(collectItems);
    TY_CLIP(collectShield);
    TY_CLIP(wrongSFX);
    TY_CLIP(winKiss);
    TY_CLIP(winKillEnemy);
    TY_CLIP(kiss1);
    TY_CLIP(kiss2);
    TY_CLIP(kiss3);
    TY_CLIP(kiss4);
#undef TY_CLIP
    w.EndBuild();
    return s;
}

// A rider named `rider` holding a lance: "Spear" / "Model" with two base children and
// nine hidden segments "Ext1" .. "Ext9" (model children 2 to 10).
inline SpearLength* AddLance(World& w, const std::string& rider = "Rider") {
    w.BeginBuild();
    GameObject* root = w.CreateObject(rider);
    GameObject* spear = w.CreateObject("Spear", root->transform());
    Transform* model = w.CreateObject("Model", spear->transform())->transform();
    w.CreateObject("Shaft", model);
    w.CreateObject("Tip", model);
    for (int k = 1; k <= 9; ++k)
        w.CreateObject("Ext" + std::to_string(k), model)->SetActive(false);
    auto* lance = root->AddComponent<SpearLength>();
    lance->Spear = spear;
    w.EndBuild();
    return lance;
}

// Segment k (1-based) of a lance built by AddLance.
inline Transform* LanceSegment(SpearLength* lance, int k) {
    return lance->Spear->transform()
        ->GetChild(childorder::lance::kModel)
        ->GetChild(childorder::lance::kFirstSegment + k - 1);
}

// The templates of the course, owned here as content owns them.
struct CourseTemplates {
    // A road block whose own local values are (0.5, -0.25, 3), so copies show them.
    Prefab road{"RoadBlock", [](World& w) {
                    GameObject* g = w.CreateObject("block");
                    g->transform()->SetLocalPosition({0.5f, -0.25f, 3.0f});
                    return g;
                }};
    Prefab obstacle0{"Obstacle0", [](World& w) { return w.CreateObject("o"); }};
    Prefab obstacle1{"Obstacle1", [](World& w) { return w.CreateObject("o"); }};
    // "EndWallWin" / "Finaloppoonent" with a body and the two battle triggers (1 and 2).
    Prefab endWall{"EndWallWin", [](World& w) {
                       GameObject* g = w.CreateObject("wall");
                       Transform* fo =
                           w.CreateObject("Finaloppoonent", g->transform())->transform();
                       w.CreateObject("Body", fo);
                       w.CreateObject("LoseTrigger", fo);
                       w.CreateObject("WinTrigger", fo);
                       return g;
                   }};
    Prefab opponent{"Opponent", [](World& w) { return w.CreateObject("o"); }};
};
inline const CourseTemplates& Course() {
    static const CourseTemplates t;
    return t;
}

// Where the course scene puts its markers (see BuildCourseScene).
inline const Vector3 kCourseRoadPosition{1.0f, 0.5f, 100.0f};
inline const Vector3 kCourseMarkerPosition{2.0f, 3.0f, 50.0f};
inline constexpr float kCourseMarkerYaw = 15.0f;
inline constexpr float kCourseMarkerParentScaleY = 2.0f;
inline constexpr int kCourseObstacleSpacing = 30; // not the road blocks' fixed 35

// The UI scene plus what GameController's run needs: "Road" (also `firstRoadBlock`), the
// obstacle marker under a parent stretched 2x along y (so its local y is not the world's),
// obstacles 30 apart (road blocks stay 35), "Player" with an inactive "Ragdoll" child (rigid
// body, animator), two virtual cameras and, if asked, the death feedback. Not started.
struct CourseSceneOptions {
    bool withDeathVfx = true;
};
inline void BuildCourseScene(World& w, const CourseSceneOptions& o = {}) {
    w.BeginBuild();
    BuildUiScene(w, UiSceneOptions{.runAlreadyStarted = false});
    auto* game = w.Find("GameController")->GetComponent<GameController>();
    const CourseTemplates& t = Course();
    game->roadPrefab = &t.road;
    game->obsctcales = {&t.obstacle0, &t.obstacle1};
    game->endwallPrefab = &t.endWall;
    game->opponentPrefab = &t.opponent;
    game->distanceBetweenObstcales = kCourseObstacleSpacing;

    GameObject* road = w.CreateObject("Road");
    road->transform()->SetLocalPosition(kCourseRoadPosition);
    w.CreateObject("FirstBlock", road->transform());
    game->firstRoadBlock = road->transform();

    GameObject* markers = w.CreateObject("Markers");
    markers->transform()->SetLocalScale({1.0f, kCourseMarkerParentScaleY, 1.0f});
    GameObject* marker = w.CreateObject("ObstaclesStart", markers->transform());
    marker->transform()->SetPosition(kCourseMarkerPosition);
    marker->transform()->SetRotation(EulerDegrees({0, kCourseMarkerYaw, 0}));
    game->obstcalesStartPos = marker;

    GameObject* player = w.CreateObject("Player");
    player->transform()->SetLocalPosition({0, 0, 5});
    GameObject* ragdoll = w.CreateObject("Ragdoll", player->transform());
    ragdoll->transform()->SetLocalPosition({0, 1, 0});
    ragdoll->AddComponent<Rigidbody>()->useGravity = false;
    ragdoll->AddComponent<Animator>();
    ragdoll->SetActive(false);
    game->player = player;
    game->ragdoll = ragdoll;

    auto* intro = w.CreateObject("CamIntro")->AddComponent<VirtualCamera>();
    intro->priority = 20;
    auto* gameplay = w.CreateObject("CamGameplay")->AddComponent<VirtualCamera>();
    gameplay->priority = 5;
    gameplay->gameObject()->SetActive(false);
    game->camIntro = intro;
    game->camGameplay = gameplay;
    if (o.withDeathVfx) {
        auto* fx = w.CreateObject("DeathVFx")->AddComponent<FeedbackPlayer>();
        fx->feedbacks = {HapticPulse{.strength = 1, .duration = 0.2f}};
        game->DeathVFx = fx;
    }
    w.EndBuild();
}

// --- thrown objects and the camera that aims them ---

// A perspective camera tagged "MainCamera" at `position`, looking along +z.
inline Camera* BuildMainCamera(World& w, Vector3 position = {0, 0, 0}) {
    GameObject* go = w.CreateObject("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetLocalPosition(position);
    return go->AddComponent<Camera>();
}

// A free body that flies straight (no gravity): a small solid box named `name`, tagged `tag`.
inline GameObject* BuildMover(World& w, const std::string& name, const std::string& tag,
                              Vector3 position, Vector3 velocity = {0, 0, 0}) {
    GameObject* g = w.CreateObject(name);
    g->tag = tag;
    g->transform()->SetLocalPosition(position);
    g->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 1.0f};
    auto* body = g->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = velocity;
    return g;
}

// The thrown spear as the obstacles expect it: copies are "Throwable(Clone)", tagged "Canon",
// with a Spawn and a body that flies straight.
inline const Prefab& TestThrowablePrefab() {
    static const Prefab p{"Throwable", [](World& w) {
                              GameObject* g = BuildMover(w, "Throwable", "Canon", {0, 0, 0});
                              g->AddComponent<Spawn>()->stickTag = "Target";
                              return g;
                          }};
    return p;
}

} // namespace ty::test

// ---------------------------------------------------------------------------------------
// Riders and the joust.
//
//   world.RegisterScene(0, [](World& w) { BuildRiderScene(w); });
//   world.LoadSceneNow(0);
//   StepFrames(1);
//   RiderScene scene = FindRiderScene();        // the player, opponent, final opponent ...
//
// BuildRiderScene adds to the UI scene the riders and the joust as content builds them: the
// player's rider "Player" (content's rider, views and wiring; the fixture's money label is
// where its coins fly), one opponent "Opponent", and a copy of the end wall under "Road", so
// the final opponent is "Road/EndWallWin(Clone)/Finaloppoonent"; the controller gets
// content's opponent template and the gameplay view. The sound manager gets the rider's
// clips, named after their fields.
namespace ty::test {

struct RiderSceneOptions {
    UiSceneOptions ui{};
    int maxCoins = 3;
    Vector3 playerAt{-0.71f, 0, 0};
    Vector3 opponentAt{0.71f, 0, -4};
    float finalOpponentZ = 300; // the end wall's place: far enough that no one rides into it
};

// What a test reaches for; found again after a reload with FindRiderScene.
struct RiderScene {
    CharacterControl* player = nullptr;
    CharacterControl* opponent = nullptr;
    CharacterControl* finalOpponent = nullptr;
    SlowMoManager* slowMo = nullptr;
};

inline void BuildRiderScene(World& w, const RiderSceneOptions& o = {}) {
    using namespace detail;
    using content::RiderRole;
    w.BeginBuild();
    BuildUiScene(w, o.ui);
    // Awake has not run yet inside the build: the singletons are found by name.
    auto* game = w.Find("GameController")->GetComponent<GameController>();
    UIManager* ui = game->uIManager.get();
    if (auto* s = w.Find("SoundManager")->GetComponent<SoundManager>()) {
        s->wrongSFX = TestClip("wrongSFX");
        s->collectCash = TestClip("collectCash");
        s->collectItems = TestClip("collectItems");
        s->collectShield = TestClip("collectShield");
        s->spearhitbody1 = TestClip("spearhitbody1");
        s->spearhitbody2 = TestClip("spearhitbody2");
        s->winKillEnemy = TestClip("winKillEnemy");
    }
    auto* slowMo = w.CreateObject("SlowMoManager")->AddComponent<SlowMoManager>();
    game->slowMoManager = slowMo;
    game->opponentPrefab = &content::OpponentPrefab();

    // The riders as the game's scene has them, from content's own builders.
    content::RiderParts player = content::BuildRider(w, "Player", RiderRole::Player);
    player.root->transform()->SetLocalPosition(o.playerAt);
    content::CameraRig cams = content::BuildCameras(w, player.root.get());
    game->camGameplay = cams.gameplay;
    Transform* canvas = ui->money->transform()->parent();
    content::WirePlayer(w, player, cams, slowMo,
                        detail::UiElement(w, "MoneyIcon", canvas, {60, 60})->transform());
    auto* rider = player.root->GetComponent<CharacterControl>();
    rider->horseRunSFX = TestClip("horseRun");
    rider->maxCoins = o.maxCoins;

    content::RiderParts rival = content::BuildRider(w, "Opponent", RiderRole::Opponent);
    rival.root->transform()->SetLocalPosition(o.opponentAt);
    rival.root->GetComponent<CharacterControl>()->slowMoManager = slowMo;

    // The end wall as the course leaves it: "Road/EndWallWin(Clone)/Finaloppoonent".
    GameObject* road = w.CreateObject("Road");
    GameObject* wall = Instantiate(content::EndWallPrefab(), road->transform());
    wall->transform()->SetLocalPosition({0, 0, o.finalOpponentZ});
    w.EndBuild();
}

inline RiderScene FindRiderScene() {
    RiderScene s;
    auto rider = [](const char* path) {
        GameObject* go = Find(path);
        return go ? go->GetComponent<CharacterControl>() : nullptr;
    };
    s.player = rider("Player");
    s.opponent = rider("Opponent");
    s.finalOpponent = rider("Road/EndWallWin(Clone)/Finaloppoonent");
    if (GameObject* go = Find("SlowMoManager")) s.slowMo = go->GetComponent<SlowMoManager>();
    return s;
}

} // namespace ty::test
