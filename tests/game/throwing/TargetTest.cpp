/*
 * Checks how a target chooses its look at set-up and how hits change it. The fixture assembles a
 * target from plain objects and swaps in a recording audio backend, so sounds can be counted.
 * Tests let set-up run, fly tagged bodies into the face, and compare boards, yaw, spear prop and
 * log. The isGreen flag reads the opposite way to the board: it is false while green is showing.
 */
#include "game/throwing/Target.h"
#include "backends/headless/RecordingAudio.h"
#include "game/ChildOrder.h"
#include "game/audio/SoundManager.h"
#include "game/rider/RedBlueSpear.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

namespace ty::test {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;

// A quaternion and its negative describe the same rotation, hence the absolute value. The
// threshold allows an error of about 1.6 degrees.
bool FacesYaw(const Transform* t, float yaw) {
    return std::abs(glm::dot(t->rotation(), EulerDegrees({0, yaw, 0}))) > 0.9999f;
}

// Objects of one target: two colour boards, two obstacle groups of hidden children, the
// spear prop as the right group's first child.
struct TargetParts {
    Target* target;
    GameObject* green;
    GameObject* red;
    GameObject* right;
    GameObject* left;

    // Which look the spear prop shows: its child 1 is blue, child 2 red.
    std::string spear() const {
        // Gives "mixed" when both looks or neither are active, so a half-finished switch fails a
        // comparison with either colour. The prop must already have its three children.
        Transform* prop = right->transform()->GetChild(childorder::targetGroup::kColourSpear);
        bool blue = prop->GetChild(childorder::redBlueSpear::kBlue)->gameObject()->activeSelf();
        bool red = prop->GetChild(childorder::redBlueSpear::kRed)->gameObject()->activeSelf();
        return blue == red ? "mixed" : (blue ? "blue" : "red");
    }
};

class TargetTest : public WorldTest {
  protected:
    TargetTest() {
        world.SetFixedDeltaTime(kFrame);
        auto recorder = std::make_unique<RecordingAudio>();
        // The raw pointer is taken before ownership moves to the services, and it is valid only as
        // long as they keep the recorder. The recorder is provided before the sound manager is
        // added, so it is already in place for it.
        audio = recorder.get();
        world.services().Provide<AudioOutput>(std::move(recorder));
        AddSoundManager(world);
    }
    RecordingAudio* audio = nullptr;

    // Children get their own active flag as well as the group, so showing the group alone reveals
    // none of them.
    GameObject* Group(const char* name, Transform* parent, int children, bool shown = false) {
        GameObject* group = world.CreateObject(name, parent);
        for (int i = 0; i < children; ++i)
            world.CreateObject("Variant", group->transform());
        for (Transform* c : group->transform()->children())
            c->gameObject()->SetActive(shown);
        group->SetActive(shown);
        return group;
    }

    // The right group is shown from the start, so that its spear prop has started before
    // the target first turns it.
    TargetParts BuildTargetWithSpear() {
        TargetParts p = BuildTarget(true, 3, 3, /*rightShown=*/true);
        Transform* prop = p.right->transform()->GetChild(childorder::targetGroup::kColourSpear);
        // Creation order sets the child index: the pole is 0, blue is 1 and red is 2, as spear()
        // expects.
        for (const char* look : {"Pole", "Blue", "Red"})
            world.CreateObject(look, prop);
        return p;
    }

    TargetParts BuildTarget(bool rotatable, int rightChildren = 3, int leftChildren = 3,
                            bool rightShown = false) {
        GameObject* root = world.CreateObject("Target");
        root->transform()->SetLocalPosition({0, 0, 10});
        root->AddComponent<BoxCollider>()->size = {2, 2, 0.5f};
        GameObject* right = Group("Right", root->transform(), rightChildren, rightShown);
        // An empty group has no first child to carry the component.
        if (rightChildren > 0)
            right->transform()
                ->GetChild(childorder::targetGroup::kColourSpear)
                ->gameObject()
                ->AddComponent<RedBlueSpear>();
        TargetParts parts{nullptr, world.CreateObject("Green", root->transform()),
                          world.CreateObject("Red", root->transform()), right,
                          Group("Left", root->transform(), leftChildren)};
        // The fields are filled before any frame runs, so the target's set-up finds its boards and
        // groups in place.
        auto* target = root->AddComponent<Target>();
        target->greenTarget = parts.green;
        target->redTarget = parts.red;
        target->rightObstcale = parts.right;
        target->LeftObstcale = parts.left;
        target->isRotatableTarget = rotatable;
        parts.target = target;
        return parts;
    }

    // A body flying into the target's face; returns it (it is gone once the target took it).
    Ref<GameObject> Throw(const char* tag) {
        // The face is at z 9.75, half the collider's depth before 10. From z 7 at 30 units a
        // second the body needs about 0.09 s, so half a second is ample.
        Ref<GameObject> mover = BuildMover(world, "Thrown", tag, {0, 0, 7}, {0, 0, 30});
        StepSeconds(0.5);
        return mover;
    }
};

void ExpectShowsGreen(const TargetParts& p, bool rotatable) {
    EXPECT_TRUE(p.green->activeSelf());
    EXPECT_FALSE(p.red->activeSelf());
    EXPECT_FALSE(p.target->isGreen);
    // Only a rotatable target turns, and then green means a half turn while red means yaw 0.
    EXPECT_TRUE(FacesYaw(p.target->transform(), rotatable ? 180 : 0));
}

void ExpectShowsRed(const TargetParts& p) {
    EXPECT_FALSE(p.green->activeSelf());
    EXPECT_TRUE(p.red->activeSelf());
    EXPECT_TRUE(p.target->isGreen);
    EXPECT_TRUE(FacesYaw(p.target->transform(), 0));
}

// Colour, yaw and spear prop must change together, and a second hit must restore the first state
// in full.
TEST_F(TargetTest, StartsGreenTurnedAroundAndEachCanonHitFlipsIt) {
    TargetParts p = BuildTargetWithSpear();
    StepSeconds(0.5);
    ExpectShowsGreen(p, true);
    EXPECT_EQ(p.spear(), "blue");

    Ref<GameObject> first = Throw("Canon");
    ExpectShowsRed(p);
    EXPECT_EQ(p.spear(), "red");
    EXPECT_FALSE(first) << "the target removes what hit it";
    EXPECT_THAT(log().lines, ElementsAre("hit"));
    EXPECT_EQ(audio->Count("hitTarget"), 1);

    Throw("Canon");
    ExpectShowsGreen(p, true);
    EXPECT_EQ(p.spear(), "blue");
}

// Without rotation the obstacle groups stay out of play: both remain hidden, children included,
// after two flips.
TEST_F(TargetTest, ANonRotatableTargetOnlyAlternatesItsColours) {
    TargetParts p = BuildTarget(false);
    StepSeconds(0.5);
    ExpectShowsGreen(p, false);
    Throw("Canon");
    ExpectShowsRed(p);
    Throw("Canon");
    ExpectShowsGreen(p, false);
    for (GameObject* group : {p.right, p.left}) {
        EXPECT_FALSE(group->activeSelf());
        for (Transform* c : group->transform()->children())
            EXPECT_FALSE(c->gameObject()->activeSelf());
    }
}

TEST_F(TargetTest, AnythingButCanonOnlyLogsHit) {
    TargetParts p = BuildTarget(true);
    StepSeconds(0.5);
    Ref<GameObject> rock = Throw("Untagged");
    EXPECT_THAT(log().lines, Each(Eq("hit")));
    // Each() also passes on an empty log, so this line is what proves that a hit was logged.
    EXPECT_THAT(log().lines, Contains("hit"));
    ExpectShowsGreen(p, true);
    EXPECT_TRUE(rock) << "a stray object is left alone";
    EXPECT_TRUE(audio->plays.empty());
}

// Uses many targets because the choice is random. Exactly one group and one child in it may be
// shown; a group with a single child shows that child, even though it is also the last.
TEST_F(TargetTest, SetUpShowsOneGroupAndNeverItsLastChild) {
    constexpr int kTargets = 90;
    std::vector<TargetParts> all;
    for (int i = 0; i < kTargets; ++i)
        all.push_back(BuildTarget(true, 4, 4));
    TargetParts single = BuildTarget(true, 1, 1);
    StepFrames(1);

    int rightChosen = 0;
    std::vector<int> shown(4, 0);
    for (const TargetParts& p : all) {
        ASSERT_NE(p.right->activeSelf(), p.left->activeSelf());
        GameObject* group = p.right->activeSelf() ? p.right : p.left;
        rightChosen += group == p.right;
        int active = 0;
        for (int k = 0; k < 4; ++k)
            if (group->transform()->GetChild(k)->gameObject()->activeSelf()) ++active, ++shown[k];
        EXPECT_EQ(active, 1);
    }
    EXPECT_EQ(shown[3], 0) << "the last child is never drawn";
    // The product is zero if one of the first three children was never drawn.
    EXPECT_GT(shown[0] * shown[1] * shown[2], 0);
    // Two thirds of 90 is 60, so 45 to 75 right-hand choices pass.
    EXPECT_NEAR(rightChosen, kTargets * 2 / 3, 15); // seeded: a fixed draw, not a flake

    GameObject* group = single.right->activeSelf() ? single.right : single.left;
    EXPECT_TRUE(group->transform()->GetChild(0)->gameObject()->activeSelf());
}

} // namespace
} // namespace ty::test
