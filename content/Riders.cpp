/*
 * Assembles the mounted knights and the templates that go with them: the replacement opponent, the
 * thrown spear and the attached shield. BuildRider makes the pieces under one root, then gives
 * their references to the CharacterControl, with the role deciding speed, triggers and throwing.
 * Some of the root's children are found again by index, so the order of the build calls matters as
 * much as their content. WirePlayer runs on a finished player and adds what comes from the scene.
 * The templates are held in function statics.
 */
#include "content/Riders.h"

#include "content/Assets.h"
#include "content/Build.h"
#include "content/Cameras.h"
#include "content/EffectMotion.h"
#include "content/Effects.h"
#include "content/Interface.h"
#include "content/JoustEffects.h"
#include "content/Palette.h"
#include "content/SoundCues.h"
#include "content/Tuning.h"
#include "content/Wiring.h"
#include "game/ChildOrder.h"
#include "game/rider/CharacterControl.h"
#include "game/rider/FinalEnemy.h"
#include "game/rider/OpponentSpeedDamper.h"
#include "game/rider/SpearLength.h"
#include "game/throwing/Spawn.h"
#include "game/throwing/SpawnShooter.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/FeedbackPlayer.h"

namespace ty::content {

namespace {

struct Look {
    const char* armor;
    const char* cloth;
    const char* horse;
};

Look LookOf(RiderRole role) {
    switch (role) {
    case RiderRole::Player:
        return {"playerArmor", "playerCloth", "horseWhite"};
    case RiderRole::Opponent:
        return {"enemyArmor", "enemyCloth", "horseBrown"};
    case RiderRole::FinalOpponent:
        return {"finalArmor", "finalCloth", "horseBlack"};
    }
    // Reached only by a value outside the enum, which then gets the player's colours.
    return {"playerArmor", "playerCloth", "horseWhite"};
}

GameObject* BuildHorse(World& w, Transform* rider, const Look& look) {
    GameObject* horse = build::Node(w, "Horse", rider);
    horse->AddComponent<AudioSource>();
    // The animator sits on this inner node, not on the returned horse, which is why BuildRider
    // searches the children for it.
    GameObject* body = build::Node(w, "HorseBody", horse->transform());
    auto* anim = body->AddComponent<Animator>();
    anim->controller = assets::HorseController();
    Transform* b = body->transform();
    build::Part(w, "Barrel", b, "box", {0, 1.05f, 0}, {0.55f, 0.6f, 1.5f}, look.horse);
    build::Part(w, "Neck", b, "box", {0, 1.45f, 0.7f}, {0.35f, 0.7f, 0.35f}, look.horse);
    build::Part(w, "Head", b, "box", {0, 1.75f, 1.0f}, {0.3f, 0.3f, 0.6f}, look.horse);
    build::Part(w, "Mane", b, "box", {0, 1.6f, 0.6f}, {0.12f, 0.6f, 0.3f}, "mane");
    build::Part(w, "Tail", b, "box", {0, 1.1f, -0.85f}, {0.12f, 0.5f, 0.15f}, "mane");
    // Must run in step with the names below: left before right, the front pair at z 0.6 and then
    // the hind pair at z -0.6.
    const Vector3 hips[] = {
        {-0.2f, 0.8f, 0.6f}, {0.2f, 0.8f, 0.6f}, {-0.2f, 0.8f, -0.6f}, {0.2f, 0.8f, -0.6f}};
    const char* names[] = {"FrontLegL", "FrontLegR", "HindLegL", "HindLegR"};
    for (int i = 0; i < 4; ++i) {
        // A leg's origin is its hip so the pose swings it from there.
        GameObject* hip = build::Node(w, names[i], b, hips[i]);
        // The box is 0.8 tall and centred 0.4 under a hip at height 0.8, so the foot just reaches
        // the ground at 0.
        build::Part(w, std::string(names[i]) + "Shin", hip->transform(), "box", {0, -0.4f, 0},
                    {0.14f, 0.8f, 0.14f}, look.horse);
    }
    return horse;
}

GameObject* BuildKnight(World& w, Transform* rider, const Look& look) {
    GameObject* knight = build::Node(w, "Knight", rider);
    auto* anim = knight->AddComponent<Animator>();
    anim->controller = assets::RiderController();
    Transform* k = knight->transform();
    build::Part(w, "Torso", k, "box", {0, 1.85f, -0.1f}, {0.5f, 0.7f, 0.35f}, look.armor);
    // Slightly wider and deeper than the torso, 0.52 by 0.37 against 0.5 by 0.35, so the cloth
    // lies outside the armour and their faces do not flicker through each other.
    build::Part(w, "Tabard", k, "box", {0, 1.75f, -0.08f}, {0.52f, 0.5f, 0.37f}, look.cloth);
    build::Part(w, "Helmet", k, "sphere", {0, 2.45f, -0.1f}, Vector3{0.38f}, "helmet");
    build::Part(w, "Visor", k, "box", {0, 2.45f, 0.06f}, {0.3f, 0.08f, 0.1f}, "finishDark");
    build::Part(w, "Plume", k, "box", {0, 2.72f, -0.15f}, {0.06f, 0.2f, 0.3f}, look.cloth);
    build::Part(w, "LegL", k, "box", {-0.3f, 1.35f, 0}, {0.14f, 0.5f, 0.18f}, look.armor);
    build::Part(w, "LegR", k, "box", {0.3f, 1.35f, 0}, {0.14f, 0.5f, 0.18f}, look.armor);
    // The carried shield's mount: childorder::shieldMount::kAttachedShield children before a
    // shield is attached.
    GameObject* mount = build::Node(w, "ShieldMount", k, {-0.4f, 1.8f, 0.1f});
    // Both nodes count towards the index of an attached shield, and BuildRider finds this one by
    // the path "ShieldMount/PlayerShieldPos". Renaming it, or adding a node to the mount, breaks
    // one of those lookups.
    build::Node(w, "PlayerShieldPos", mount->transform());
    build::Node(w, "ShieldStrap", mount->transform());
    return knight;
}

GameObject* BuildRagdoll(World& w, Transform* rider, const Look& look) {
    GameObject* doll = build::Node(w, "Ragdoll", rider, {0, 0.9f, 0});
    // The doll starts switched off, so its free rigid body does not fall while the knight is still
    // riding.
    doll->SetActive(false);
    auto* body = doll->AddComponent<Rigidbody>();
    body->mass = 2;
    auto* box = doll->AddComponent<BoxCollider>();
    box->size = {0.6f, 0.5f, 1.6f};
    doll->AddComponent<Animator>()->controller = assets::RagdollController();
    doll->AddComponent<RagdollRest>();
    // childorder::ragdoll::kMesh: the skinned mesh that turns grey, five material slots.
    GameObject* mesh = w.CreateObject("RagdollMesh", doll->transform());
    mesh->transform()->SetLocalScale({0.5f, 0.35f, 1.5f});
    auto* skin = mesh->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = "box";
    // The slots are filled by position, and the armour is used twice, first and last, to make up
    // the five.
    skin->materials = {palette::Get(look.armor), palette::Get(look.cloth), palette::Get("skin"),
                       palette::Get("helmet"), palette::Get(look.armor)};
    build::Part(w, "RagdollHead", doll->transform(), "sphere", {0, 0.05f, 0.9f}, Vector3{0.36f},
                "helmet");
    return doll;
}

GameObject* BuildLance(World& w, Transform* rider) {
    GameObject* holder = build::Node(w, "LanceHolder", rider, {0.35f, 1.9f, 0.2f});
    GameObject* spear = build::Node(w, "Lance", holder->transform());
    auto* capsule = spear->AddComponent<CapsuleCollider>();
    capsule->direction = 2;
    capsule->radius = 0.15f;
    capsule->height = 4.0f;
    // Direction 2 is the z axis. With a height of 4 and its centre 2 ahead, the capsule reaches
    // from the holder at z 0 forward to z 4.
    capsule->center = {0, 0, 2.0f};
    capsule->isTrigger = true;
    capsule->SetEnabled(false); // the won joust switches it on
    // Couched a little upwards, so the camera behind the rider sees the lance's length; the
    // model only: the capsule that strikes in the joust stays level.
    GameObject* model = build::Node(w, "LanceModel", spear->transform(), {}, {-9, 0, 0});
    model->AddComponent<LanceShow>();
    Transform* m = model->transform();
    build::Part(w, "Grip", m, "cylinder", {0, 0, 0}, {0.16f, 0.2f, 0.16f}, "lance")
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    build::Part(w, "Base", m, "cone", {0, 0, 0.45f}, {0.3f, 0.5f, 0.3f}, "lanceTip")
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    // The segments start hidden and are numbered from 1. They stand 0.42 apart: Ext1 at z 0.9,
    // Ext2 at 1.32, and Ext9 at 0.9 + 0.42 * 8 = 4.26. Even values of i take "lanceSegment" and
    // odd ones "lance", so neighbours differ in colour and the length can be counted by eye.
    for (int i = 0; i < 9; ++i) {
        GameObject* ext = build::Part(w, "Ext" + std::to_string(i + 1), m, "cylinder",
                                      {0, 0, 0.9f + 0.42f * static_cast<float>(i)},
                                      {0.1f, 0.2f, 0.1f}, i % 2 ? "lance" : "lanceSegment");
        ext->transform()->SetLocalEulerAngles({90, 0, 0});
        ext->SetActive(false);
    }
    // Lives on the spear while the holder is what gets returned; BuildRider reaches it by
    // searching down from the holder.
    auto* length = spear->AddComponent<SpearLength>();
    length->Spear = spear;
    return holder;
}

} // namespace

// Not every handle is filled for every role: thrower stays empty for the final opponent, and
// battleTrigger for everyone but the player. Code that takes a RiderParts has to allow for that.
RiderParts BuildRider(World& w, const std::string& name, RiderRole role) {
    const Look look = LookOf(role);
    RiderParts parts;
    GameObject* root = w.CreateObject(name);
    parts.root = root;
    Transform* r = root->transform();
    auto* body = root->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the root moves only as code moves it, while its trigger
    // volume can still report what it meets without pushing it.
    body->isKinematic = true;
    body->useGravity = false;
    auto* volume = root->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {0.9f, 2.4f, 2.0f};
    volume->center = {0, 1.2f, 0.2f};

    namespace order = childorder::rider;
    parts.horse = BuildHorse(w, r, look); // order::kHorse
    parts.horseAnimator = parts.horse->GetComponentInChildren<Animator>();
    // Both branches add exactly two children. With the horse at 0 and these at 1 and 2, the duel
    // marker is child 3, the lance holder 4 and the shield visual 5 for every role. Adding a child
    // to one branch alone would shift those indices for some riders.
    if (role == RiderRole::FinalOpponent) {
        // order::kLoseTrigger and order::kWinTrigger, which the controller switches.
        build::Volume(w, "LoseTrigger", r, {0, 1.2f, 1.5f}, {4.0f, 3.0f, 1.5f}, "battleGround");
        // Shares its place and size with the lose volume, so the active flags alone tell them
        // apart: lose starts on and win starts off.
        build::Volume(w, "WinTrigger", r, {0, 1.2f, 1.5f}, {4.0f, 3.0f, 1.5f}, "battleGround")
            ->SetActive(false);
    } else {
        build::Part(w, "Saddle", r, "box", {0, 1.4f, -0.1f}, {0.6f, 0.12f, 0.6f}, look.cloth);
        build::Part(w, "Caparison", r, "box", {0, 1.0f, 0}, {0.6f, 0.45f, 1.45f}, look.cloth);
    }
    GameObject* marker = build::Part(w, "DuelMarker", r, "cone", {0, 3.4f, 0}, {0.4f, 0.3f, 0.4f},
                                     "banner"); // order::kDuelMarker
    // Half a turn about x points the cone down at the rider.
    marker->transform()->SetLocalEulerAngles({180, 0, 0});
    marker->SetActive(false);
    parts.duelMarker = marker;
    parts.lanceHolder = BuildLance(w, r); // order::kLanceHolder
    parts.lance = parts.lanceHolder->GetComponentInChildren<SpearLength>();
    GameObject* shield = build::Part(w, "ShieldVisual", r, "cylinder", {-0.55f, 1.8f, 0.1f},
                                     {0.9f, 0.05f, 0.9f}, "shield"); // order::kShieldVisual
    // A quarter turn about z stands the flat disc on edge, its face to the rider's left, where x
    // is negative.
    shield->transform()->SetLocalEulerAngles({0, 0, 90});
    shield->SetActive(false);
    parts.shieldVisual = shield;
    // From here on the pieces are reached through references, not by index, so a new direct child
    // of the root belongs after the shield visual.
    parts.knight = BuildKnight(w, r, look);
    parts.knightAnimator = parts.knight->GetComponent<Animator>();
    // A throw is heard as the knight swings: the player's near, the others' further off.
    parts.knight->AddComponent<AudioSource>()->clip = assets::GetSounds().throwSpear;
    parts.knight->AddComponent<AttackWhoosh>()->volume = role == RiderRole::Player ? 1.0f : 0.4f;
    parts.ragdoll = BuildRagdoll(w, r, look);

    // Added once the pieces exist, because the fields below take references to the knight, the
    // ragdoll and the lance.
    auto* rider = root->AddComponent<CharacterControl>();
    rider->isPlayer = role == RiderRole::Player;
    rider->reverseDirection = role == RiderRole::FinalOpponent;
    rider->playerSpeed = role == RiderRole::Player     ? tuning::kPlayerSpeed
                         : role == RiderRole::Opponent ? tuning::kOpponentSpeed
                                                       : tuning::kFinalOpponentSpeed;
    rider->animator = parts.knightAnimator;
    rider->originalCharacter = parts.knight;
    rider->ragDoll = parts.ragdoll;
    rider->mat_Gray = palette::Get("mat_Gray");
    rider->spearLengthController = parts.lance;
    // These fields keep addresses, so the templates must outlive every rider. ShieldPrefab meets
    // that by returning a function static, and a template function added here has to do the same.
    rider->Canon = &CannonBallPrefab();
    rider->moneyVFx = &MoneyBurstPrefab();
    rider->PowerUpVFX = &PowerUpBurstPrefab();
    rider->PlayerShieldPos = parts.knight->transform()->Find("ShieldMount/PlayerShieldPos");
    rider->PlayerShieldPref = &ShieldPrefab();
    if (role == RiderRole::Player) rider->horseRunSFX = assets::GetSounds().horseRun;

    // The final opponent gets no thrower. Of the other two only the opponent has AutoShoot on;
    // each role passes its animator through a different field, and the player's shooter also
    // receives the lance length.
    if (role != RiderRole::FinalOpponent) {
        parts.thrower = build::Node(w, role == RiderRole::Player ? "Thrower" : "OpponentThrower", r,
                                    {0.35f, 2.0f, 0.6f});
        auto* shooter = parts.thrower->AddComponent<SpawnShooter>();
        shooter->prefab = &ThrowablePrefab();
        shooter->AutoShoot = role == RiderRole::Opponent;
        if (role == RiderRole::Player) {
            shooter->PlayerAnim = rider->animator;
            shooter->spearLengthController = rider->spearLengthController;
        } else {
            shooter->OpponentPlayerAnim = rider->animator;
        }
    }
    if (role == RiderRole::Player) {
        // Comes after the indexed children, so it moves none of them. The CharacterControl does
        // not know of it until WirePlayer passes it on.
        parts.battleTrigger = build::Volume(w, "PlayerBattleTrigger", r, {0, 1.2f, 1.5f},
                                            {1.0f, 2.0f, 1.0f}, "battleGround");
        parts.battleTrigger->SetActive(false);
    }
    if (role == RiderRole::Player) root->AddComponent<JoustTapSound>();
    if (role == RiderRole::Opponent) root->AddComponent<OpponentSpeedDamper>();
    if (role == RiderRole::FinalOpponent) {
        root->AddComponent<FinalEnemy>()->anim = rider->animator;
        // Turning the root carries its children along, so the battle volumes at local z 1.5 end up
        // on the side towards negative z, in front of the turned rider.
        r->SetLocalEulerAngles({0, 180, 0});
    }
    return parts;
}

// Expects parts built with RiderRole::Player: the CharacterControl is used without a null check,
// and other roles would hand over an empty battleTrigger.
void WirePlayer(World& w, const RiderParts& player, const CameraRig& cams,
                const Ref<SlowMoManager>& slowMo, const Ref<Transform>& coinTarget) {
    auto* rider = player.root->GetComponent<CharacterControl>();
    rider->slowMoManager = slowMo;
    rider->vcamEnd = cams.end;
    rider->vcamFront = cams.front;
    rider->vcamTop = cams.top;
    rider->vcamPlayer = cams.player;
    rider->vcamWedding = cams.wedding;
    rider->playerBattleTrigger = player.battleTrigger;
    rider->coinsPrefab = &UiCoinPrefab();
    rider->maxCoins = tuning::kCoinPool;
    rider->targetCoinsPos = coinTarget;
    // Stands at the scene root and not under the rider, so switching the rider off does not switch
    // the feedback off with it.
    GameObject* hitFx = w.CreateObject("HitVFXFeedback");
    auto* hit = hitFx->AddComponent<FeedbackPlayer>();
    hit->feedbacks = {HapticPulse{.strength = 0.8f, .duration = 0.06f}, CameraShake{0.2f, 0.3f}};
    rider->HitVFXFeedback = hit;
}

const Prefab& OpponentPrefab() {
    static const Prefab p = CheckedPrefab("Opponent", [](World& w) {
        RiderParts parts = BuildRider(w, "Opponent", RiderRole::Opponent);
        Transform* root = parts.root->transform();
        // Replaces x alone; the height and the place along the course stay as BuildRider left
        // them.
        root->SetLocalPosition(
            {tuning::kOpponentLaneX, root->localPosition().y, root->localPosition().z});
        return parts.root.get();
    });
    return p;
}

const Prefab& ThrowablePrefab() {
    static const Prefab p = CheckedPrefab("Throwable", [](World& w) {
        GameObject* g = build::Node(w, "Throwable", nullptr);
        g->tag = "Canon";
        // Thick and bright, with a streak behind it while it flies: a throw reads at a glance.
        build::Part(w, "Shaft", g->transform(), "cylinder", {0, 0, 0}, {0.13f, 0.7f, 0.13f},
                    "spearFlight")
            ->transform()
            ->SetLocalEulerAngles({90, 0, 0});
        build::Part(w, "Tip", g->transform(), "cone", {0, 0, 0.8f}, {0.26f, 0.3f, 0.26f},
                    "lanceTip")
            ->transform()
            ->SetLocalEulerAngles({90, 0, 0});
        auto* c = g->AddComponent<CapsuleCollider>();
        c->direction = 2;
        c->radius = 0.08f;
        c->height = 1.3f;
        auto* body = g->AddComponent<Rigidbody>();
        // Without gravity the spear does not drop on its way, so it keeps to the line it was
        // launched along.
        body->useGravity = false;
        body->mass = 0.5f;
        g->AddComponent<Spawn>()->stickTag = "Target";
        // Placed 0.7 behind the spear's middle. From there Near covers z 0 to -1.2 and Far -1.1 to
        // -2.5, so they overlap by 0.1, leave no gap, and the streak fades towards its end.
        GameObject* streak = build::Node(w, "Streak", g->transform(), {0, 0, -0.7f});
        build::Part(w, "Near", streak->transform(), "box", {0, 0, -0.6f}, {0.2f, 0.2f, 1.2f},
                    "streak");
        build::Part(w, "Far", streak->transform(), "box", {0, 0, -1.8f}, {0.12f, 0.12f, 1.4f},
                    "streakFaint");
        g->AddComponent<SpearStreak>();
        return g;
    });
    return p;
}

const Prefab& ShieldPrefab() {
    static const Prefab p = CheckedPrefab("PlayerShield", [](World& w) {
        GameObject* g = build::Node(w, "PlayerShield", nullptr, {-0.1f, 0, 0});
        // The body goes on this plate and not on the outer node, so the plate can drop away by
        // itself. It must remain the first child.
        GameObject* plate = build::Part(w, "ShieldPlate", g->transform(), "cylinder", {},
                                        {0.7f, 0.04f, 0.7f}, "shield");
        plate->transform()->SetLocalEulerAngles({0, 0, 90});
        auto* body = plate->AddComponent<Rigidbody>();
        body->isKinematic = true;
        plate->AddComponent<BoxCollider>()->size = {1, 1, 1};
        return g;
    });
    return p;
}

} // namespace ty::content
