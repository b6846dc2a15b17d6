#include "content/Obstacles.h"

#include "content/Build.h"
#include "content/EffectMotion.h"
#include "content/Tuning.h"
#include "content/Wiring.h"
#include "game/rider/RedBlueSpear.h"
#include "game/throwing/DoorController.h"
#include "game/throwing/Glass.h"
#include "game/throwing/GlassObstcale.h"
#include "game/throwing/GlassShatterer.h"
#include "game/throwing/PalletsCollision.h"
#include "game/throwing/Target.h"
#include "platform/physics/Collider.h"

#include <utility>

namespace ty::content {

namespace {

using namespace tuning;
const Vector3 kBlockSize{1.5f, 2.6f, 0.3f}; // one lane, rider height

// The broken glass: still, invisible blocks where the pieces always were (what they touch
// stays as it was). What is seen is ShatterBurst's.
GameObject* Shards(World& w, Transform* parent, const char* name) {
    GameObject* shards = build::Node(w, name, parent);
    for (int i = 0; i < 6; ++i) {
        float x = -0.5f + 0.2f * static_cast<float>(i);
        GameObject* s = build::Node(
            w, "Shard", shards->transform(),
            {x, 0.15f + 0.05f * static_cast<float>(i % 3), 0.3f * static_cast<float>(i % 2)});
        s->transform()->SetLocalScale({0.25f, 0.3f, 0.05f});
        s->AddComponent<MeshCollider>()->size = {1, 1, 1};
    }
    shards->SetActive(false);
    return shards;
}

// Shards for show only, beside the broken glass: once the game shows it they fly out and
// fall to the ground `groundY` below.
void ShatterBurst(World& w, Transform* parent, GameObject* broken, Vector3 at, float groundY) {
    GameObject* burst = build::Node(w, "ShatterBurst", parent, at);
    auto* motion = burst->AddComponent<ShardBurst>();
    motion->brokenGlass = broken;
    motion->groundY = groundY;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            const auto n = static_cast<uint32_t>(row * 4 + col);
            Vector3 at{-0.55f + 0.37f * static_cast<float>(col) + 0.1f * Scatter(n, 11),
                       groundY + 0.25f + 0.5f * static_cast<float>(row), 0};
            float size = 0.22f + 0.2f * Scatter(n, 12);
            build::Part(w, "Shard", burst->transform(), "wedge", at, {size, size * 1.3f, 0.04f},
                        n % 3 ? "glassShard" : "glassGlint")
                ->transform()
                ->SetLocalEulerAngles({0, 0, 360.0f * Scatter(n, 13)});
        }
}

// Variant: a pane that a thrown spear breaks.
GameObject* GlassPane(World& w, Transform* group) {
    GameObject* g = build::Volume(w, "GlassPane", group, {0, 1.3f, 0}, kBlockSize, "Hit");
    g->SetActive(false);
    auto* glass = g->AddComponent<Glass>();
    glass->glass = build::Part(w, "Pane", g->transform(), "box", {}, {1.4f, 2.4f, 0.08f}, "glass");
    glass->glassParts = Shards(w, g->transform(), "Pieces");
    build::Part(w, "Frame", g->transform(), "box", {0, 1.25f, 0}, {1.5f, 0.1f, 0.12f},
                "glassFrame");
    return g;
}

// Variant: a wall whose shatterer breaks it; the shatterer's parent holds the pieces at
// childorder::shatterWall::kBroken.
GameObject* ShatterWall(World& w, Transform* group) {
    GameObject* wall = build::Node(w, "GlassWall", group);
    wall->SetActive(false);
    GameObject* shatterer =
        build::Volume(w, "Shatterer", wall->transform(), {0, 1.3f, 0}, kBlockSize, "Hit");
    shatterer->AddComponent<GlassShatterer>();
    build::Part(w, "Pane", shatterer->transform(), "box", {}, {1.4f, 2.4f, 0.1f}, "glass");
    GameObject* broken = Shards(w, wall->transform(), "Broken");
    broken->transform()->SetLocalPosition({0, 0.1f, 0});
    ShatterBurst(w, wall->transform(), broken, {0, 0.1f, 0}, -0.1f);
    return wall;
}

// Variant: a door whose leaves a spear opens; childorder::door::kBlocker blocks the lane while
// it is shut.
GameObject* Door(World& w, Transform* group) {
    GameObject* door = build::Node(w, "Door", group, {0, 0, 0});
    door->SetActive(false);
    auto* box = door->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = kBlockSize;
    box->center = {0, 1.3f, 0};
    auto* controller = door->AddComponent<DoorController>();
    GameObject* left = build::Node(w, "LeftHinge", door->transform(), {-0.72f, 0, 0});
    build::Part(w, "LeftLeaf", left->transform(), "box", {0.36f, 1.2f, 0}, {0.72f, 2.4f, 0.12f},
                "door");
    GameObject* right = build::Node(w, "RightHinge", door->transform(), {0.72f, 0, 0});
    build::Part(w, "RightLeaf", right->transform(), "box", {-0.36f, 1.2f, 0}, {0.72f, 2.4f, 0.12f},
                "door");
    build::Part(w, "Lintel", door->transform(), "box", {0, 2.55f, 0}, {1.6f, 0.2f, 0.2f}, "wood");
    build::Volume(w, "Blocker", door->transform(), {0, 1.3f, 0}, kBlockSize, "Hit");
    controller->leftDoor = left;
    controller->rightDoor = right;
    return door;
}

// Variant: a stack of pallets a spear knocks away.
GameObject* Pallets(World& w, Transform* group) {
    GameObject* p = build::Volume(w, "Pallets", group, {0, 0.8f, 0}, {1.4f, 1.6f, 1.0f}, "Hit");
    p->SetActive(false);
    p->AddComponent<PalletsCollision>();
    for (int i = 0; i < 4; ++i)
        build::Part(w, "Pallet", p->transform(), "box",
                    {0, -0.6f + 0.4f * static_cast<float>(i), 0}, {1.3f, 0.3f, 0.9f}, "wood");
    return p;
}

GameObject* LaneGroup(World& w, Transform* gate, const char* name, float x) {
    GameObject* group = build::Node(w, name, gate, {x, 0, 0});
    group->SetActive(false);
    // Before childorder::glassGroup::kFirstVariant: the posts that stand whatever is chosen.
    GameObject* posts = build::Node(w, "Posts", group->transform());
    build::Part(w, "PostL", posts->transform(), "box", {-0.78f, 1.35f, 0}, {0.1f, 2.7f, 0.1f},
                "glassFrame");
    build::Part(w, "PostR", posts->transform(), "box", {0.78f, 1.35f, 0}, {0.1f, 2.7f, 0.1f},
                "glassFrame");
    GlassPane(w, group->transform());   // 1
    ShatterWall(w, group->transform()); // 2
    Door(w, group->transform());        // 3
    Pallets(w, group->transform());     // 4
    GlassPane(w, group->transform());   // 5
    return group;
}

GameObject* BuildGlassGate(World& w) {
    GameObject* gate = build::Node(w, "GlassGate", nullptr);
    auto* obstacle = gate->AddComponent<GlassObstcale>();
    obstacle->LeftObstcale = LaneGroup(w, gate->transform(), "LeftObstcale", kPlayerLaneX);
    obstacle->RightObstcale = LaneGroup(w, gate->transform(), "RightObstcale", kOpponentLaneX);
    return gate;
}

GameObject* SpearProp(World& w, Transform* parent) {
    GameObject* prop = build::Node(w, "RedBlueSpear", parent, {0, 3.2f, 0});
    prop->AddComponent<RedBlueSpear>();
    build::Part(w, "Pole", prop->transform(), "cylinder", {}, {0.08f, 0.6f, 0.08f}, "wood");
    build::Part(w, "Blue", prop->transform(), "cone", {0, 0.75f, 0}, {0.2f, 0.3f, 0.2f},
                "spearBlue"); // childorder::redBlueSpear::kBlue
    build::Part(w, "Red", prop->transform(), "cone", {0, 0.75f, 0}, {0.2f, 0.3f, 0.2f},
                "spearRed") // kRed
        ->SetActive(false);
    return prop;
}

GameObject* Decorations(World& w, Transform* gate, const char* name, float x, bool withSpear) {
    GameObject* group = build::Node(w, name, gate, {x, 0, 0});
    group->SetActive(false);
    if (withSpear) SpearProp(w, group->transform()); // childorder::targetGroup::kColourSpear
    const char* colours[] = {"banner", "flag", "stone"};
    for (int i = 0; i < 3; ++i) {
        GameObject* d = build::Part(w, "Banner", group->transform(), "box", {0, 2.9f, 0.1f},
                                    {0.5f, 0.8f, 0.05f}, colours[i]);
        d->SetActive(false);
    }
    return group;
}

// A state's colour on both sides of the board, whichever way the target is turned.
// The board a spear strikes spans 2.2 m around 4.2 m up, and the gameplay camera rides
// through it (4.6 m up, 8 m behind the rider). So the board is drawn as a thin frame the
// camera passes inside, with a small disc low in it, centred on the axis the target turns
// about (it spins in place): nothing solid comes near the lens or fills the picture.
constexpr float kBoardHeight = 4.2f;
constexpr float kBoardSize = 2.2f;
constexpr float kDiscHeight = 3.55f;
constexpr float kDiscSize = 0.7f; // across the coloured face

void TargetFaces(World& w, Transform* state, const char* colour) {
    for (auto [name, z] : {std::pair{"Face", -0.05f}, std::pair{"Back", 0.2f}})
        build::Part(w, name, state, "cylinder", {0, kDiscHeight, z}, {kDiscSize, 0.1f, kDiscSize},
                    colour)
            ->transform()
            ->SetLocalEulerAngles({90, 0, 0});
}

GameObject* BuildTargetGate(World& w) {
    GameObject* gate = build::Node(w, "TargetGate", nullptr);
    Transform* g = gate->transform();
    // The board a spear strikes: a solid collider for collision contacts.
    auto* board = gate->AddComponent<BoxCollider>();
    board->size = {kBoardSize, kBoardSize, 0.3f};
    board->center = {0, kBoardHeight, 0};
    auto* target = gate->AddComponent<Target>();
    // One post on the turn's axis holds it all: side posts would swing round with each turn.
    const float postTop = kBoardHeight - kBoardSize * 0.5f;
    build::Part(w, "Post", g, "box", {0, postTop * 0.5f, 0.15f}, {0.2f, postTop, 0.2f}, "stone");
    build::Part(w, "Rim", g, "cylinder", {0, kDiscHeight, 0.05f},
                {kDiscSize + 0.12f, 0.1f, kDiscSize + 0.12f}, "targetRim")
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    const float half = kBoardSize * 0.5f, bar = 0.08f;
    build::Part(w, "FrameTop", g, "box", {0, kBoardHeight + half, 0}, {kBoardSize, bar, bar},
                "targetRim");
    build::Part(w, "FrameBottom", g, "box", {0, kBoardHeight - half, 0}, {kBoardSize, bar, bar},
                "targetRim");
    build::Part(w, "FrameL", g, "box", {-half, kBoardHeight, 0}, {bar, kBoardSize, bar},
                "targetRim");
    build::Part(w, "FrameR", g, "box", {half, kBoardHeight, 0}, {bar, kBoardSize, bar},
                "targetRim");

    GameObject* green = build::Node(w, "GreenTarget", g);
    TargetFaces(w, green->transform(), "targetGreen");
    // While green shows, a bar hangs across both lanes.
    build::Part(w, "Bar", green->transform(), "box", {0, 1.6f, 0}, {kRoadWidth, 0.25f, 0.25f},
                "targetGreen");
    build::Volume(w, "BarVolume", green->transform(), {0, 1.3f, 0}, {kRoadWidth, 2.6f, 0.4f},
                  "Hit");
    GameObject* red = build::Node(w, "RedTarget", g);
    TargetFaces(w, red->transform(), "targetRed");
    red->SetActive(false);
    green->SetActive(false);

    target->greenTarget = green;
    target->redTarget = red;
    target->rightObstcale = Decorations(w, g, "RightObstcale", 1.2f, true);
    target->LeftObstcale = Decorations(w, g, "LeftObstcale", -1.2f, false);
    return gate;
}

} // namespace

const Prefab& GlassGatePrefab() {
    static const Prefab p = CheckedPrefab("GlassGate", BuildGlassGate);
    return p;
}

const Prefab& TargetGatePrefab() {
    static const Prefab p = CheckedPrefab("TargetGate", BuildTargetGate);
    return p;
}

} // namespace ty::content
