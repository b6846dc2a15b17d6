/*
 * Checks a lance of nine segments whose count and visible segments rise and fall together between
 * 0 and 9, and a prop that switches between two looks. Start collects the segments and zeroes the
 * count, so most tests step one frame before changing the length. The log serves as a second
 * witness: a change writes the new count and a refused request writes nothing.
 */
#include "game/rider/SpearLength.h"
#include "game/ChildOrder.h"
#include "game/rider/RedBlueSpear.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SpearLengthTest : public WorldTest {
  protected:
    // Built without stepping a frame, so each test decides when Start runs.
    SpearLength* lance = AddLance(world);

    // How many segments show, checking they are 1..n with none beyond.
    int Shown() {
        // Counts from segment 1 up to the first hidden one, then requires the rest to be hidden.
        // With 1, 2 and 4 active it returns 2 and reports segment 4.
        int n = 0;
        while (n < 9 && LanceSegment(lance, n + 1)->gameObject()->activeSelf())
            ++n;
        for (int k = n + 1; k <= 9; ++k)
            EXPECT_FALSE(LanceSegment(lance, k)->gameObject()->activeSelf()) << "segment " << k;
        return n;
    }
    void Increase(int times) {
        for (int i = 0; i < times; ++i)
            lance->IncreaseLength();
    }
};

TEST_F(SpearLengthTest, StartCollectsTheNineSegmentsInOrderAndShowsNothing) {
    StepFrames(1);
    ASSERT_EQ(lance->spearParts.size(), 9u);
    // Segments are numbered from 1 but the list from 0, so spearParts[0] is segment 1.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(lance->spearParts[k - 1].get(), LanceSegment(lance, k));
    EXPECT_EQ(lance->ext1.get(), LanceSegment(lance, 1));
    EXPECT_EQ(lance->ext9.get(), LanceSegment(lance, 9));
    EXPECT_EQ(lance->spearModel.get(),
              lance->Spear->transform()->GetChild(childorder::lance::kModel));
    EXPECT_EQ(lance->length, 0);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(SpearLengthTest, AnIncreaseFromZeroLogsTheNewCountTwice) {
    StepFrames(1);
    lance->IncreaseLength();
    // The match is exact: one increase from zero writes its line twice, whereas a decrease writes
    // one.
    EXPECT_THAT(log().lines, ElementsAre("Length now 1", "Length now 1"));
    EXPECT_EQ(Shown(), 1);
}

TEST_F(SpearLengthTest, FiveAtTheStartThenThreeForAnExtensionShowSegmentsOneToEight) {
    StepFrames(1);
    Increase(5);
    EXPECT_EQ(Shown(), 5);
    Increase(3);
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(lance->length, 8);
    EXPECT_EQ(log().lines.back(), "Length now 8");
}

TEST_F(SpearLengthTest, RequestsBeyondTheBoundsChangeNothingAndLogNothing) {
    StepFrames(1);
    lance->DecreaseLength();
    EXPECT_EQ(lance->length, 0);
    EXPECT_THAT(log().lines, IsEmpty());

    Increase(9);
    // The nine increases logged lines of their own, which would hide whether the refused tenth one
    // stayed silent.
    log().lines.clear();
    lance->IncreaseLength();
    EXPECT_EQ(lance->length, 9);
    EXPECT_EQ(Shown(), 9);
    EXPECT_THAT(log().lines, IsEmpty());
}

TEST_F(SpearLengthTest, ADecreaseHidesTheLastShownSegmentAndLogsOnce) {
    StepFrames(1);
    Increase(3);
    log().lines.clear();
    lance->DecreaseLength();
    EXPECT_THAT(log().lines, ElementsAre("Length now 2"));
    EXPECT_EQ(Shown(), 2);
    lance->DecreaseLength();
    lance->DecreaseLength();
    EXPECT_THAT(log().lines, ElementsAre("Length now 2", "Length now 1", "Length now 0"));
    EXPECT_FALSE(LanceSegment(lance, 1)->gameObject()->activeSelf());
    // Growing again from zero shows that emptying the lance leaves it usable.
    lance->IncreaseLength();
    EXPECT_EQ(lance->length, 1);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(SpearLengthTest, InitSpearPartsOnAFilledListChangesNothing) {
    StepFrames(1);
    Increase(4);
    // A copy, so the later comparison is with the old contents and not with the list itself.
    auto before = lance->spearParts;
    lance->InitSpearParts();
    EXPECT_EQ(lance->length, 4);
    EXPECT_EQ(lance->spearParts, before);
    EXPECT_EQ(Shown(), 4);
}

// Pins the order a respawn depends on. Start runs after the growth and sets the count back to 0,
// but segment 1 stays visible, so count and view differ from then on.
TEST_F(SpearLengthTest, ARespawnedLanceGrowsBeforeItsStartWhichResetsTheCountOnly) {
    // Made and grown within one frame, as a replaced opponent is.
    SpearLength* fresh = AddLance(world, "Opponent");
    // Start has not filled the list yet, so this call must come before the increase.
    fresh->InitSpearParts();
    fresh->IncreaseLength();
    EXPECT_EQ(fresh->length, 1);
    EXPECT_TRUE(LanceSegment(fresh, 1)->gameObject()->activeSelf());
    StepFrames(1);
    EXPECT_EQ(fresh->length, 0);
    EXPECT_TRUE(LanceSegment(fresh, 1)->gameObject()->activeSelf());
    // Still nine and not eighteen: Start does not collect the segments a second time.
    EXPECT_EQ(fresh->spearParts.size(), 9u);
}

// Members are initialised in the order they are declared, which makes base, blue and red children
// 0, 1 and 2. Reordering these lines changes the child indices.
class RedBlueSpearTest : public WorldTest {
  protected:
    GameObject* prop = world.CreateObject("SpearProp");
    GameObject* base = world.CreateObject("Base", prop->transform());
    GameObject* blue = world.CreateObject("Blue", prop->transform());
    GameObject* red = world.CreateObject("Red", prop->transform());
    RedBlueSpear* spear = prop->AddComponent<RedBlueSpear>();
};

TEST_F(RedBlueSpearTest, SwitchesBetweenItsBlueAndRedLooks) {
    red->SetActive(false);
    // The switches have no effect until the component has had its first frame.
    StepFrames(1);
    spear->SwitchToRed();
    EXPECT_TRUE(red->activeSelf());
    EXPECT_FALSE(blue->activeSelf());
    spear->SwitchToBlue();
    EXPECT_FALSE(red->activeSelf());
    EXPECT_TRUE(blue->activeSelf());
    EXPECT_TRUE(base->activeSelf()) << "child 0 is never touched";
}

// No frame is stepped here, so the call must return quietly and leave blue showing.
TEST_F(RedBlueSpearTest, DoesNothingBeforeItsFirstFrame) {
    red->SetActive(false);
    spear->SwitchToRed();
    EXPECT_FALSE(red->activeSelf());
    EXPECT_TRUE(blue->activeSelf());
}

} // namespace
} // namespace ty::test
