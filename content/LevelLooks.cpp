/*
 * Paints the road and lines it with props to suit the current level. One table holds the looks and
 * a parallel array the prop builders; both are indexed through LevelLookIndex, so a level's
 * colours and props agree. LevelLook copies its row into an Environment once, at Start, while
 * AddLevelProps reads the level each time it is called. Without a GameController both fall back to
 * level 1, so the controller has to exist first for later levels to look right.
 */
#include "content/LevelLooks.h"

#include "content/Build.h"

#include "game/flow/GameController.h"
#include "platform/GameObject.h"
#include "platform/render/Environment.h"

#include <array>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace ty::content {

namespace {

// Turns channels of 0 to 255 into fractions: Rgb(204, 227, 250) is about (0.8, 0.89, 0.98). Light
// and ambient in the table are fractions already.
Vector3 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

struct Look {
    const char* name;
    Vector3 skyTop, skyHorizon, ground, light, ambient, toLight;
    // Pairs of material name and new colour. A material left out gets no override, as with barrier
    // in the desert look.
    std::vector<std::pair<const char*, Vector3>> recolour;
};

// Level 1 is the palette as built; the others repaint the ground and the props.
const std::array<Look, 6>& Looks() {
    // Built on the first call and kept until the program ends, so references into it stay valid.
    static const std::array<Look, 6> looks = {{
        {"spring morning",
         Rgb(77, 140, 235),
         Rgb(204, 227, 250),
         Rgb(140, 158, 128),
         {0.85f, 0.82f, 0.75f},
         {0.42f, 0.45f, 0.52f},
         {-0.35f, 0.85f, -0.4f},
         {}},
        {"autumn afternoon",
         Rgb(96, 128, 200),
         Rgb(250, 214, 160),
         Rgb(150, 120, 80),
         {0.95f, 0.8f, 0.6f},
         {0.45f, 0.4f, 0.38f},
         {0.5f, 0.6f, -0.6f},
         {{"grass", Rgb(196, 150, 70)},
          {"flag", Rgb(220, 100, 30)},
          {"banner", Rgb(150, 60, 30)},
          {"roadEdge", Rgb(120, 80, 50)}}},
        {"desert noon",
         Rgb(110, 170, 230),
         Rgb(250, 240, 215),
         Rgb(200, 170, 120),
         {1.0f, 0.95f, 0.85f},
         {0.5f, 0.47f, 0.42f},
         {-0.1f, 0.98f, -0.2f},
         {{"grass", Rgb(226, 196, 140)},
          {"road", Rgb(214, 150, 100)},
          {"flag", Rgb(40, 160, 160)},
          {"banner", Rgb(240, 240, 230)},
          {"roadEdge", Rgb(170, 90, 60)}}},
        {"snowy field",
         Rgb(130, 150, 185),
         Rgb(225, 232, 240),
         Rgb(210, 218, 230),
         {0.8f, 0.85f, 0.95f},
         {0.5f, 0.53f, 0.6f},
         {-0.5f, 0.7f, -0.5f},
         {{"grass", Rgb(238, 244, 250)},
          {"road", Rgb(170, 150, 130)},
          {"flag", Rgb(200, 30, 40)},
          {"banner", Rgb(30, 90, 170)},
          {"roadEdge", Rgb(110, 100, 95)},
          {"barrier", Rgb(200, 40, 50)}}},
        {"summer dusk",
         Rgb(70, 60, 140),
         Rgb(250, 150, 110),
         Rgb(90, 70, 90),
         {1.0f, 0.65f, 0.45f},
         {0.35f, 0.3f, 0.45f},
         {0.6f, 0.3f, -0.7f},
         {{"grass", Rgb(70, 120, 80)},
          {"road", Rgb(170, 130, 110)},
          {"flag", Rgb(250, 200, 60)},
          {"banner", Rgb(250, 120, 60)},
          {"barrier", Rgb(250, 220, 150)}}},
        {"moonlit tourney",
         Rgb(20, 30, 70),
         Rgb(80, 100, 150),
         Rgb(40, 50, 60),
         {0.6f, 0.7f, 0.95f},
         {0.3f, 0.33f, 0.45f},
         {-0.3f, 0.8f, 0.5f},
         {{"grass", Rgb(40, 80, 70)},
          {"road", Rgb(120, 110, 120)},
          {"flag", Rgb(180, 120, 250)},
          {"banner", Rgb(250, 230, 120)},
          {"roadEdge", Rgb(60, 50, 70)},
          {"barrier", Rgb(200, 210, 240)}}},
    }};
    return looks;
}

} // namespace

int LevelLookCount() { return static_cast<int>(Looks().size()); }

int LevelLookIndex(int level) {
    const int count = LevelLookCount();
    // Level 1 gives 0, level 6 gives 5 and level 7 gives 0 again. A C++ remainder can be negative,
    // so count is added before the second one: level 0 goes from -1 to 5.
    return ((level - 1) % count + count) % count;
}

namespace {

using PropBuilder = void (*)(World&, Transform*, Vector3);

// Offsets are measured from the prop's foot. The trunk's height and y scale are the same 0.9, a
// pairing the upright stems and poles below repeat, so change both together.
void RoundTree(World& w, Transform* p, Vector3 at, const char* crown) {
    build::Part(w, "Trunk", p, "cylinder", at + Vector3{0, 0.9f, 0}, {0.3f, 0.9f, 0.3f}, "wood");
    build::Part(w, "Crown", p, "sphere", at + Vector3{0, 2.4f, 0}, {2.0f, 1.8f, 2.0f}, crown);
}
void SpringTree(World& w, Transform* p, Vector3 at) { RoundTree(w, p, at, "treeCrown"); }
void AutumnTree(World& w, Transform* p, Vector3 at) { RoundTree(w, p, at, "autumnCrown"); }
void Cactus(World& w, Transform* p, Vector3 at) {
    build::Part(w, "Stem", p, "capsule", at + Vector3{0, 1.3f, 0}, {0.5f, 1.3f, 0.5f}, "cactus");
    build::Part(w, "Arm", p, "capsule", at + Vector3{0.5f, 1.5f, 0}, {0.3f, 0.5f, 0.3f}, "cactus");
    build::Part(w, "Rock", p, "sphere", at + Vector3{1.5f, 0.2f, 1.0f}, {1.2f, 0.6f, 0.9f},
                "stone");
}
void Pine(World& w, Transform* p, Vector3 at) {
    build::Part(w, "Trunk", p, "cylinder", at + Vector3{0, 0.5f, 0}, {0.25f, 0.5f, 0.25f}, "wood");
    build::Part(w, "Needles", p, "cone", at + Vector3{0, 2.0f, 0}, {1.8f, 2.6f, 1.8f}, "pine");
    build::Part(w, "Snowman", p, "sphere", at + Vector3{1.8f, 0.4f, 1.0f}, Vector3{0.8f}, "snow");
    build::Part(w, "Head", p, "sphere", at + Vector3{1.8f, 1.0f, 1.0f}, Vector3{0.5f}, "snow");
}
// The tent's offset is not mirrored: it stands at x -5.3 beside a left-hand prop, nearer the road,
// and at 10.7 beside a right-hand one.
void Lantern(World& w, Transform* p, Vector3 at) {
    build::Part(w, "Pole", p, "cylinder", at + Vector3{0, 1.2f, 0}, {0.1f, 1.2f, 0.1f}, "wood");
    build::Part(w, "Light", p, "sphere", at + Vector3{0, 2.6f, 0}, Vector3{0.45f}, "lantern");
    build::Part(w, "Tent", p, "cone", at + Vector3{2.2f, 1.1f, 2.0f}, {2.4f, 2.2f, 2.4f}, "tent");
}
void Torch(World& w, Transform* p, Vector3 at) {
    build::Part(w, "Pole", p, "cylinder", at + Vector3{0, 1.0f, 0}, {0.12f, 1.0f, 0.12f}, "wood");
    build::Part(w, "Flame", p, "cone", at + Vector3{0, 2.25f, 0}, {0.35f, 0.5f, 0.35f}, "torch");
    build::Part(w, "Tent", p, "cone", at + Vector3{2.2f, 1.1f, 2.0f}, {2.4f, 2.2f, 2.4f},
                "tentNight");
}

} // namespace

void AddLevelProps(World& w, Transform* block, float length) {
    // Must keep the order of the rows in Looks(). A new look needs a row there, a builder here and
    // a new number in the assertion.
    static constexpr PropBuilder kProps[] = {SpringTree, AutumnTree, Cactus, Pine, Lantern, Torch};
    static_assert(std::size(kProps) == 6, "one kind of prop per look");
    GameController* game = GameController::Instance.get();
    const PropBuilder prop = kProps[LevelLookIndex(game ? game->GetCurrentLevel() : 1)];
    GameObject* props = build::Node(w, "LevelProps", block);
    // Staggered on both sides, far enough out to frame the road and never hide it.
    for (float z = 6.0f; z < length; z += 14.0f) {
        // The right side sits midway between the left's steps: a 30 metre block gets props at 6
        // and 20 on the left, 13 and 27 on the right. A block of 6 or less gets none.
        prop(w, props->transform(), {-7.5f, 0, z});
        prop(w, props->transform(), {8.5f, 0, z + 7.0f});
    }
}

void LevelLook::Start() {
    auto* env = GetComponent<Environment>();
    if (!env) env = gameObject()->AddComponent<Environment>();
    GameController* game = GameController::Instance.get();
    const int level = game ? game->GetCurrentLevel() : 1;
    const Look& look = Looks()[static_cast<size_t>(LevelLookIndex(level))];
    env->skyTop = look.skyTop;
    env->skyHorizon = look.skyHorizon;
    env->ground = look.ground;
    env->lightColor = look.light;
    env->ambient = look.ambient;
    // The table's directions are only roughly of unit length (summer dusk's is about 0.97), so
    // they are scaled to 1 here.
    env->toLight = glm::normalize(look.toLight);
    // An Environment already on the object may hold other colours; without this they would show
    // through level 1's empty list.
    env->recolour.clear();
    for (const auto& [material, colour] : look.recolour)
        env->recolour[material] = colour;
}

} // namespace ty::content
