/*
 * Tests three small scene components: one that shows a random child, one that shows a random part
 * of its children, and one that keeps a collectable turning. The random ones are built many times
 * over, stepped for one frame so that they make their choice, and then counted. The turning one is
 * sampled over time and compared with a constant rate.
 */
#include "game/level/RandomPicker.h"
#include "game/level/RandomPositioner.h"
#include "game/level/RotateCollectables.h"
#include "platform/Scene.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>

namespace ty::test {
namespace {

using PlacementTest = WorldTest;

// The active flag is the state the scene gives the child before the component runs, which is what
// several tests vary.
GameObject* Child(World& w, Transform* parent, bool active) {
    GameObject* c = w.CreateObject("Alt", parent);
    c->SetActive(active);
    return c;
}

TEST_F(PlacementTest, RandomPickerShowsExactlyOneOfThreeEachAboutAThirdOfTheTime) {
    constexpr int kPickers = 600;
    std::vector<std::array<GameObject*, 3>> sets;
    for (int i = 0; i < kPickers; ++i) {
        GameObject* holder = world.CreateObject("Picker");
        std::array<GameObject*, 3> alts{};
        // All three start hidden, so an active one afterwards can only have been shown by the
        // picker.
        for (auto& a : alts)
            a = Child(world, holder->transform(), false);
        auto* picker = holder->AddComponent<RandomPicker>();
        for (auto* a : alts)
            picker->children.emplace_back(a->transform());
        sets.push_back(alts);
    }
    StepFrames(1);
    std::array<int, 3> shown{};
    for (auto& alts : sets) {
        int active = 0;
        for (int k = 0; k < 3; ++k)
            if (alts[k]->activeSelf()) ++active, ++shown[k];
        ASSERT_EQ(active, 1);
    }
    // 600 pickers over three children give 200 each on average, and 140 to 260 is accepted.
    for (int n : shown)
        EXPECT_NEAR(n, kPickers / 3, 60); // seeded: a fixed draw, not a flake
}

TEST_F(PlacementTest, RandomPickerLeavesTheOthersAsTheSceneHadThem) {
    GameObject* holder = world.CreateObject("Picker");
    GameObject* a = Child(world, holder->transform(), true);
    GameObject* b = Child(world, holder->transform(), true);
    auto* picker = holder->AddComponent<RandomPicker>();
    // Whichever child is picked, the other was active before and must stay so. The picker shows
    // its choice and does not hide the rest.
    picker->children = {a->transform(), b->transform()};
    StepFrames(1);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(PlacementTest, RandomPositionerAlwaysHidesASingleChild) {
    std::vector<GameObject*> only;
    // Fifty holders, so that a child left visible by chance in some of them would be noticed.
    for (int i = 0; i < 50; ++i) {
        GameObject* holder = world.CreateObject("Positioner");
        only.push_back(Child(world, holder->transform(), true));
        holder->AddComponent<RandomPositioner>();
    }
    StepFrames(1);
    for (GameObject* c : only)
        EXPECT_FALSE(c->activeSelf());
}

TEST_F(PlacementTest, RandomPositionerNeverShowsAllFourAndShowsOneAndAHalfOnAverage) {
    constexpr int kSets = 800;
    std::vector<RandomPositioner*> positioners;
    std::vector<GameObject*> holders;
    for (int i = 0; i < kSets; ++i) {
        GameObject* holder = world.CreateObject("Positioner");
        for (int k = 0; k < 4; ++k)
            Child(world, holder->transform(), k % 2 == 0);
        positioners.push_back(holder->AddComponent<RandomPositioner>());
        holders.push_back(holder);
    }
    StepFrames(1);
    int total = 0;
    // Five entries for 0 to 4 active children. The assertion in the loop rejects 4 before it is
    // counted.
    std::array<int, 5> byCount{};
    for (int i = 0; i < kSets; ++i) {
        Transform* t = holders[i]->transform();
        ASSERT_EQ(positioners[i]->children.size(), 4u);
        int active = 0;
        for (int k = 0; k < 4; ++k) {
            // The test leaves the list empty; the component fills it from its own children.
            EXPECT_EQ(positioners[i]->children[k].get(), t->GetChild(k)) << "in child order";
            active += t->GetChild(k)->gameObject()->activeSelf();
        }
        ASSERT_LT(active, 4);
        ++byCount[active];
        total += active;
    }
    // Counts of 0, 1, 2 and 3 in equal shares would average (0 + 1 + 2 + 3) / 4 = 1.5.
    EXPECT_NEAR(double(total) / kSets, 1.5, 0.12);
    EXPECT_GT(byCount[0], 0) << "every child hidden is a possible outcome";
    EXPECT_GT(byCount[3], 0);
}

TEST_F(PlacementTest, RotateCollectablesTurnsThirtyDegreesInTwoSecondsAtConstantSpeed) {
    GameObject* coin = world.CreateObject("Coin");
    coin->transform()->SetLocalEulerAngles({0, 10, 0});
    auto* spin = coin->AddComponent<RotateCollectables>();
    StepFrames(1); // Start: the tween begins

    // The angle gained over each half second, through two whole cycles.
    auto yaw = [&] { return coin->transform()->localEulerAngles().y; };
    auto rate = [&](double seconds) {
        float from = yaw();
        StepSeconds(seconds);
        // Adding 360 before the remainder keeps the gain positive when the angle wraps: from 350
        // to 5 gives -345 + 360 = 15.
        float gained = std::fmod(yaw() - from + 360.0f, 360.0f);
        return gained / float(seconds);
    };
    // 30 degrees in 2 seconds is 15 per second. Three samples reach 1.4 s and so stay inside the
    // first cycle; equal rates rule out easing at its start or end.
    EXPECT_NEAR(rate(0.5), 15, 0.05);
    EXPECT_NEAR(rate(0.5), 15, 0.05);
    EXPECT_NEAR(rate(0.4), 15, 0.05);
    EXPECT_NEAR(coin->transform()->localEulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(coin->transform()->localEulerAngles().z, 0, 1e-3);
    // Moves from 1.4 s to 3.0 s, past the cycle's end at 2 s, so the next sample lies wholly in
    // the second cycle.
    StepSeconds(1.6); // into the second cycle
    EXPECT_NEAR(rate(0.5), 15, 0.05);
    EXPECT_TRUE(spin->d.IsActive());
}

TEST_F(PlacementTest, RotateCollectablesTurnsAboutItsOwnAxes) {
    GameObject* coin = world.CreateObject("Coin");
    coin->transform()->SetLocalEulerAngles({0, 0, 90}); // lying on its side
    auto* spin = coin->AddComponent<RotateCollectables>();
    // A full cycle turns half of this vector's 60 degrees each second, so one second gives the 30
    // expected below.
    spin->rotateDirection = {0, 60, 0};
    StepFrames(1);
    StepSeconds(1);
    // Half a cycle later the coin has turned 30 degrees about its own up axis.
    Quaternion expected = EulerDegrees({0, 0, 90}) * AngleAxis(30, {0, 1, 0});
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(coin->transform()->localRotation(), expected)), 1, 1e-4);
}

} // namespace
} // namespace ty::test
