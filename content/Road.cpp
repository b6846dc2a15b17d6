/*
 * Builds the road block template: ground, grass, barrier, edges and flags, plus three alternative
 * layouts of pick-ups. BuildBlock lays the scenery, then hands the layouts, all switched off, to a
 * RandomPicker; inside each layout a RandomPositioner works on the rows. Coins, lance extensions
 * and shields share one helper, which puts the tag and trigger volume on a spinning holder.
 * Positions are local to the block, which runs forward from z 0.
 */
#include "content/Road.h"

#include "content/Build.h"
#include "content/LevelLooks.h"
#include "content/Tuning.h"
#include "content/Wiring.h"
#include "game/level/RandomPicker.h"
#include "game/level/RandomPositioner.h"
#include "game/level/RotateCollectables.h"

namespace ty::content {

namespace {

using namespace tuning;

// A pick-up: the spinning holder carries the tag and the volume, its child the look.
GameObject* Pickup(World& w, Transform* parent, const char* name, const char* tag, Vector3 at,
                   Vector3 volume) {
    GameObject* holder = build::Volume(w, name, parent, at, volume, tag);
    // A whole turn per cycle keeps the default restart loop seamless.
    holder->AddComponent<RotateCollectables>()->rotateDirection = {0, 360, 0};
    return holder;
}

GameObject* Coin(World& w, Transform* parent, Vector3 at) {
    GameObject* coin = Pickup(w, parent, "Money", "money", at, {1.0f, 2.5f, 1.0f});
    // The disc is stood on edge by turning this child, not the holder, so the holder's spin stays
    // about the upright axis.
    build::Part(w, "Coin", coin->transform(), "cylinder", {}, {0.5f, 0.05f, 0.5f}, "coin")
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    return coin;
}

GameObject* Extension(World& w, Transform* parent, Vector3 at) {
    GameObject* item =
        Pickup(w, parent, "LanceExtension", "GoodCollectable", at, {1.0f, 2.5f, 1.0f});
    build::Part(w, "Rod", item->transform(), "cylinder", {}, {0.25f, 0.5f, 0.25f}, "extension")
        ->transform()
        ->SetLocalEulerAngles({0, 0, 35});
    return item;
}

} // namespace

GameObject* ShieldPickup(World& w, Transform* parent, Vector3 at) {
    GameObject* item = Pickup(w, parent, "ShieldPickup", "Shield", at, {1.0f, 2.5f, 1.0f});
    build::Part(w, "Plate", item->transform(), "cylinder", {}, {0.8f, 0.05f, 0.8f}, "shield")
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    return item;
}

namespace {

// One layout of pick-ups for a block; RandomPositioner keeps some of its rows.
GameObject* Layout(World& w, Transform* block, const char* name, bool shield) {
    GameObject* layout = build::Node(w, name, block);
    layout->SetActive(false);
    GameObject* rows = build::Node(w, "Rows", layout->transform());
    for (float x : {kPlayerLaneX, kOpponentLaneX}) {
        GameObject* row = build::Node(w, "Row", rows->transform());
        AddMoneyRow(w, row->transform(), x, 8.0f, 5);
    }
    GameObject* extra = build::Node(w, "Extras", rows->transform());
    Extension(w, extra->transform(), {kPlayerLaneX, 1.0f, 24.0f});
    Extension(w, extra->transform(), {kOpponentLaneX, 1.0f, 26.0f});
    // Works on the children of this node: the two coin rows and Extras, which holds both lance
    // extensions and so counts as one row.
    rows->AddComponent<RandomPositioner>();
    // Hung on the layout and not under Rows, so the RandomPositioner cannot leave it out. At z 30
    // it lies beyond the coins and the extensions.
    if (shield) ShieldPickup(w, layout->transform(), {kPlayerLaneX, 1.2f, 30.0f});
    return layout;
}

GameObject* BuildBlock(World& w) {
    GameObject* block = build::Node(w, "RoadBlock", nullptr);
    Transform* b = block->transform();
    // Boxes are placed by their centre, so half the length puts the near end at z 0 and the far
    // end at kRoadBlockLength.
    const float half = kRoadBlockLength * 0.5f;
    build::Part(w, "Ground", b, "box", {0, -0.25f, half}, {kRoadWidth, 0.5f, kRoadBlockLength},
                "road");
    // Its top lies at -0.3 + 0.25 = -0.05, just under the road's top at 0, so the grass does not
    // show through the road.
    build::Part(w, "Grass", b, "box", {0, -0.3f, half}, {90.0f, 0.5f, kRoadBlockLength}, "grass");
    build::Part(w, "Tilt", b, "box", {0, 0.5f, half}, {0.12f, 1.0f, kRoadBlockLength}, "barrier");
    // The strip is 0.2 wide, so the extra 0.1 sets its inner side flush with the road's edge.
    build::Part(w, "EdgeL", b, "box", {-kRoadWidth * 0.5f - 0.1f, 0.1f, half},
                {0.2f, 0.2f, kRoadBlockLength}, "roadEdge");
    build::Part(w, "EdgeR", b, "box", {kRoadWidth * 0.5f + 0.1f, 0.1f, half},
                {0.2f, 0.2f, kRoadBlockLength}, "roadEdge");
    for (float z = 4.0f; z < kRoadBlockLength; z += 10.0f) { // flags along the lists
        build::Part(w, "Pole", b, "cylinder", {-3.2f, 1.0f, z}, {0.08f, 1.0f, 0.08f}, "wood");
        build::Part(w, "Flag", b, "box", {-3.0f, 1.8f, z}, {0.4f, 0.3f, 0.02f}, "flag");
        build::Part(w, "Pole", b, "cylinder", {3.2f, 1.0f, z}, {0.08f, 1.0f, 0.08f}, "wood");
        build::Part(w, "Flag", b, "box", {3.0f, 1.8f, z}, {0.4f, 0.3f, 0.02f}, "banner");
    }
    AddLevelProps(w, b, kRoadBlockLength);
    GameObject* pickups = build::Node(w, "Pickups", b);
    auto* picker = pickups->AddComponent<RandomPicker>();
    for (auto [name, shield] : {std::pair{"LayoutA", false}, std::pair{"LayoutB", false},
                                std::pair{"LayoutShield", true}})
        picker->children.push_back(Layout(w, pickups->transform(), name, shield)->transform());
    return block;
}

} // namespace

// Coins stand 2 apart from z0: a start of 8 and a count of 5 gives 8, 10, 12, 14 and 16. A count
// of zero or less adds none.
void AddMoneyRow(World& w, Transform* parent, float x, float z0, int count) {
    for (int i = 0; i < count; ++i)
        Coin(w, parent, {x, 1.0f, z0 + 2.0f * static_cast<float>(i)});
}

const Prefab& RoadBlockPrefab() {
    static const Prefab p = CheckedPrefab("RoadBlock", BuildBlock);
    return p;
}

} // namespace ty::content
