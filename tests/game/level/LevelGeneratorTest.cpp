/*
 * Checks how a level's road is put together: which pieces enter the two pools at a given level,
 * which slots become puzzles, how pieces join end to end and how a turn rotates what follows it.
 * Build prepares a controller and a generator and steps one frame, so the pools are filled before
 * a test calls GenerateLevelTracks. The tests then read the result back from the world's root
 * objects. Tests that need known puzzle slots look for a suitable seed by repeating the
 * generator's random draws, so the order of those draws is part of what is tested.
 */
#include "game/level/LevelGenerator.h"
#include "game/flow/GameController.h"
#include "platform/Scene.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ty::test {
namespace {

using ::testing::ElementsAreArray;

// ExpectChained compares against the "End" markers, so this length matters by itself only in the
// zero-length test, where the end piece must stand 10 units in front of the start.
constexpr float kPieceLength = 10.0f;
// The three coordinates differ from one another and from zero, so a change to the wrong axis shows
// up in Nudged.
const Vector3 kPp1{0.2f, 0.1f, 5.0f};
// World position at which GenerateLevelTracks puts its first piece, on a second call too.
const Vector3 kStart{3.85f, -2.76f, -20.2f};

// A track piece: "End" at the far end, "PP1" half way, one "Path" marker.
Prefab Piece(std::string name, bool hasEnd = true) {
    // The lambda captures hasEnd by value because it runs later, when the generator instantiates
    // the prefab, long after Piece has returned.
    return {name, [hasEnd](World& w) {
                GameObject* root = w.CreateObject("piece");
                // The end piece has no "End" child, since nothing is placed after it.
                // ExpectChained looks up "End" on every piece but the last, so it does not need
                // one there.
                if (hasEnd)
                    w.CreateObject("End", root->transform())
                        ->transform()
                        ->SetLocalPosition({0, 0, kPieceLength});
                w.CreateObject("PP1", root->transform())->transform()->SetLocalPosition(kPp1);
                w.CreateObject("Path", root->transform())->tag = "Path";
                return root;
            }};
}

// Holds the prefabs, the generator and the helpers shared by the suites below. The parameterised
// suites derive from it and add only their case type.
class LevelGeneratorTest : public WorldTest {
  protected:
    // The generator and its pools keep pointers to these prefabs, so they are fixture members that
    // live as long as the test. Their names are what the pool lists and the "(Clone)" checks
    // compare.
    Prefab track1 = Piece("Track1"), dominos = Piece("TrackDominos"), turnC = Piece("Track2_pathC"),
           turnAC = Piece("Track3_pathAC"), puzzle = Piece("Track4Puzzle"), t5 = Piece("Track5"),
           t6 = Piece("Track6"), t7 = Piece("Track7"), t8 = Piece("Track8"), t9 = Piece("Track9"),
           end = Piece("TrackEnd", false), extra = Piece("SceneTrack");
    // Null until Build has run. Callbacks passed to Build may use it, because it is assigned
    // before they are called.
    LevelGenerator* gen = nullptr;

    // A controller at `level` (its Start is left out: it needs the whole UI) and a
    // generator whose pool step has run.
    void Build(int level, const std::function<void()>& beforeStart = {}) {
        // The level reaches the controller through the store, and the assertion on GetCurrentLevel
        // below confirms that it arrived before the generator depends on it.
        store().SetInt("Last_Level", level);
        GameObject* gcObject = world.CreateObject("GameController");
        auto* gc = gcObject->AddComponent<GameController>();
        // Disabled before any frame is stepped, which is what keeps Start from running. Instance
        // is already set at this point, so the generator can still ask the controller for its
        // level and track length.
        gc->SetEnabled(false);
        ASSERT_EQ(GameController::Instance.get(), gc);
        ASSERT_EQ(gc->GetCurrentLevel(), level);

        gen = world.CreateObject("LevelGenerator")->AddComponent<LevelGenerator>();
        gen->Track1 = &track1;
        gen->Track2_90C = &turnC;
        gen->Track3_90AC = &turnAC;
        gen->Track4Puzzle = &puzzle;
        gen->Track5 = &t5;
        gen->Track6 = &t6;
        gen->Track7 = &t7;
        gen->Track8 = &t8;
        gen->Track9 = &t9;
        gen->TrackDominos = &dominos;
        gen->TrackEnd = &end;
        // Runs after the component exists but before its first frame, the one moment when a test
        // can fill the lists the way a scene would.
        if (beforeStart) beforeStart();
        // The first frame fills genericTracks and straightTracks. Lists that a test assigns after
        // Build therefore stay exactly as given.
        StepFrames(1);
    }

    // The placed pieces in placement order.
    std::vector<GameObject*> Pieces() const {
        // Placed pieces are root objects whose names end in "(Clone)", which leaves out the
        // controller and the generator. The order of the result is the order of Roots(), and the
        // slot arithmetic in the tests relies on that being creation order.
        std::vector<GameObject*> out;
        for (GameObject* g : world.Roots())
            if (g->name.ends_with("(Clone)")) out.push_back(g);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<const Prefab*>& pool) {
        std::vector<std::string> out;
        // An unassigned prefab becomes the text "null", so it shows up as a readable mismatch and
        // not as a crash.
        for (const Prefab* p : pool)
            out.push_back(p ? p->name : "null");
        return out;
    }
    // Reads the heading from the forward vector, which avoids comparing Euler angles that can
    // describe one rotation in several ways. A piece turned by 90 degrees faces +x, one turned by
    // -90 faces -x. The 0.99 limit accepts about 8 degrees of error, and a piece facing backwards
    // gives 999.
    static float Yaw(GameObject* piece) {
        Vector3 f = piece->transform()->forward();
        if (f.x > 0.99f) return 90;
        if (f.x < -0.99f) return -90;
        if (f.z > 0.99f) return 0;
        return 999; // any other heading is wrong
    }
    // Tells whether "PP1" was shifted by 0.006 to the left, from x = 0.2 to 0.194. It also fails
    // the test if y or z moved, or if x is neither of the two expected values, so a false result
    // still means the marker is exactly where the prefab put it.
    static bool Nudged(GameObject* piece) {
        Vector3 p = piece->transform()->Find("PP1")->localPosition();
        EXPECT_FLOAT_EQ(p.y, kPp1.y);
        EXPECT_FLOAT_EQ(p.z, kPp1.z);
        if (std::abs(p.x - (kPp1.x - 0.006f)) < 1e-6f) return true;
        EXPECT_FLOAT_EQ(p.x, kPp1.x);
        return false;
    }
    static bool IsPuzzle(GameObject* g) { return g->name == "Track4Puzzle(Clone)"; }

    // Each piece stands on the previous piece's "End".
    void ExpectChained(const std::vector<GameObject*>& pieces) {
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces.front()->name, "Track1(Clone)");
        EXPECT_EQ(pieces.back()->name, "TrackEnd(Clone)");
        // Starts at 1 because the first piece has no predecessor. World positions are compared, so
        // the check holds after a turn as well, when "End" no longer lies along z.
        for (size_t i = 1; i < pieces.size(); ++i) {
            Vector3 at = pieces[i]->transform()->position();
            Vector3 want = pieces[i - 1]->transform()->Find("End")->position();
            EXPECT_NEAR(glm::distance(at, want), 0, 1e-4f) << "piece " << i;
        }
    }

    // The generator's slots a and b for `seed`: drawn right after the controller's track
    // length, which may take a draw of its own.
    std::pair<int, int> SlotsFor(uint64_t seed, int length) {
        // Needs Build first, as it calls the controller. It leaves the random stream three or so
        // draws further on, so a caller must seed again before generating.
        world.random().Seed(seed);
        // The value is thrown away; the call is here for the draw it may take. Without it, a and b
        // would be read one draw too early at levels where the length is random.
        GameController::Instance->GetTrackLength();
        int a = world.random().Int(0, length - 1);
        int b = world.random().Int(0, length - 1);
        return {a, b};
    }
    // A seed whose slots satisfy `ok(a, b)`; the world is left seeded with it.
    uint64_t SeedFor(int length, auto ok) {
        for (uint64_t s = 1; s < 10000; ++s) {
            auto [a, b] = SlotsFor(s, length);
            if (ok(a, b)) {
                // SlotsFor has used up the draws that matter, so the seed is set again to let the
                // generator start from the same point.
                world.random().Seed(s);
                return s;
            }
        }
        ADD_FAILURE() << "no seed found";
        return 1;
    }
};

// The names expected in both pools at one level, in order, because ElementsAreArray compares
// position by position.
struct PoolCase {
    int level;
    std::vector<std::string> generic, straight;
};

class LevelGeneratorPools : public LevelGeneratorTest,
                            public ::testing::WithParamInterface<PoolCase> {};

TEST_P(LevelGeneratorPools, GrowWithTheLevelAfterWhatTheSceneListed) {
    Build(GetParam().level);
    EXPECT_THAT(Names(gen->genericTracks), ElementsAreArray(GetParam().generic));
    EXPECT_THAT(Names(gen->straightTracks), ElementsAreArray(GetParam().straight));
}

const std::vector<std::string> kBase{"Track1", "TrackDominos"};
const std::vector<std::string> kGeneric4{"Track1", "TrackDominos", "Track5", "Track2_pathC",
                                         "Track3_pathAC"};
const std::vector<std::string> kStraight4{"Track1", "TrackDominos", "Track5", "Track6"};
const std::vector<std::string> kGeneric7{"Track1",        "TrackDominos", "Track5", "Track2_pathC",
                                         "Track3_pathAC", "Track6",       "Track7"};
const std::vector<std::string> kStraight7{"Track1", "TrackDominos", "Track5", "Track6", "Track7"};
// By level 10 the generic pool holds all ten pieces. The straight pool below has the same ones
// apart from the two turns, and in a slightly different order: Track6 follows Track5 directly.
const std::vector<std::string> kGeneric10{"Track1",        "TrackDominos", "Track5", "Track2_pathC",
                                          "Track3_pathAC", "Track6",       "Track7", "Track8",
                                          "Track9",        "Track4Puzzle"};
const std::vector<std::string> kStraight10{"Track1", "TrackDominos", "Track5", "Track6",
                                           "Track7", "Track8",       "Track9", "Track4Puzzle"};

// The levels sit on both sides of each step: 3 and 4, 6 and 7, 9 and 10. Level 25 shows that
// nothing more is added later.
INSTANTIATE_TEST_SUITE_P(ByLevel, LevelGeneratorPools,
                         ::testing::Values(PoolCase{1, kBase, kBase}, PoolCase{3, kBase, kBase},
                                           PoolCase{4, kGeneric4, kStraight4},
                                           PoolCase{6, kGeneric4, kStraight4},
                                           PoolCase{7, kGeneric7, kStraight7},
                                           PoolCase{9, kGeneric7, kStraight7},
                                           PoolCase{10, kGeneric10, kStraight10},
                                           PoolCase{25, kGeneric10, kStraight10}));

TEST_F(LevelGeneratorTest, PoolStepAppendsToTheScenesGenericListAndReplacesTheStraightOne) {
    // Both lists start with the same extra piece, so the outcome separates appending from
    // replacing: it survives at the front of the generic list and is gone from the straight one.
    Build(1, [&] {
        gen->genericTracks = {&extra};
        gen->straightTracks = {&extra};
    });
    EXPECT_THAT(Names(gen->genericTracks),
                ElementsAreArray({"SceneTrack", "Track1", "TrackDominos"}));
    EXPECT_THAT(Names(gen->straightTracks), ElementsAreArray(kBase));
}

TEST_F(LevelGeneratorTest, LengthZeroPlacesTheStartAndTheEndOnly) {
    Build(1);
    gen->GenerateLevelTracks(0);
    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(glm::distance(pieces[0]->transform()->position(), kStart), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(pieces[1]->transform()->position(), kStart + Vector3{0, 0, 10}), 0,
                1e-4f);
    ExpectChained(pieces);
    EXPECT_EQ(Yaw(pieces[1]), 0);
    EXPECT_FALSE(Nudged(pieces[1]));
    // -1 is the value of lastTrackid while no turn has been placed. The turn tests expect 0 or 1
    // instead.
    EXPECT_EQ(gen->lastTrackid, -1);
}

class LevelGeneratorEarly : public LevelGeneratorTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelGeneratorEarly, StraightRoadWithOnePuzzleAtSlotA) {
    const int length = 6;
    // b differs from a, so a second puzzle here would be a fault.
    Build(GetParam());
    const uint64_t seed = SeedFor(length, [](int a, int b) { return a != b; });
    // Looking up slot a moves the random stream on, which is why the seed is set once more before
    // generating.
    const int a = SlotsFor(seed, length).first;
    world.random().Seed(seed);
    gen->GenerateLevelTracks(length);

    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), size_t(length + 2));
    ExpectChained(pieces);
    // Slot i is pieces[i + 1], because pieces[0] is the start piece. The end piece comes after the
    // last slot, hence length + 2 pieces in all.
    for (int i = 0; i < length; ++i) {
        GameObject* p = pieces[i + 1];
        EXPECT_EQ(IsPuzzle(p), i == a) << "slot " << i << " " << p->name;
        EXPECT_EQ(Yaw(p), 0) << "slot " << i;
        EXPECT_FALSE(Nudged(p));
        EXPECT_TRUE(i == a || p->name == "Track1(Clone)" || p->name == "TrackDominos(Clone)")
            << p->name;
    }
    EXPECT_EQ(Yaw(pieces.back()), 0);
    EXPECT_EQ(gen->lastTrackid, -1);
}

INSTANTIATE_TEST_SUITE_P(Levels1To3, LevelGeneratorEarly, ::testing::Values(1, 2, 3));

// The number of puzzles expected on a six-slot road, given the level and whether the two drawn
// slots differ.
struct PuzzleCase {
    int level;
    bool distinct; // a != b
    int puzzles;
};

class LevelGeneratorPuzzles : public LevelGeneratorTest,
                              public ::testing::WithParamInterface<PuzzleCase> {};

TEST_P(LevelGeneratorPuzzles, SlotBCountsFromLevelFive) {
    const int length = 6;
    const bool distinct = GetParam().distinct;
    Build(GetParam().level);
    // Straight pieces only, so no turn muddles the count.
    gen->genericTracks = {&dominos};
    const uint64_t seed = SeedFor(length, [&](int a, int b) { return (a != b) == distinct; });
    const auto [a, b] = SlotsFor(seed, length);
    world.random().Seed(seed);
    gen->GenerateLevelTracks(length);

    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), size_t(length + 2));
    int puzzles = 0;
    for (int i = 0; i < length; ++i) {
        const bool isPuzzle = IsPuzzle(pieces[i + 1]);
        puzzles += isPuzzle;
        if (isPuzzle) {
            // Below level 5 a puzzle at slot b alone is an error. From level 5 on either slot may
            // hold one.
            EXPECT_TRUE(i == a || (i == b && GetParam().level >= 5)) << "slot " << i;
        }
    }
    EXPECT_EQ(puzzles, GetParam().puzzles);
}

// Levels 4 and 5 with distinct slots show the step from one puzzle to two. With equal slots level
// 5 gives one again, since both draws name the same place.
INSTANTIATE_TEST_SUITE_P(ByLevel, LevelGeneratorPuzzles,
                         ::testing::Values(PuzzleCase{4, true, 1}, PuzzleCase{5, true, 2},
                                           PuzzleCase{5, false, 1}, PuzzleCase{12, true, 2}));

// What a turn leaves behind: the yaw of the later pieces, whether their "PP1" is nudged, and the
// value of lastTrackid. The nudge belongs to the clockwise case alone.
struct TurnCase {
    bool clockwise;
    float yaw;
    bool nudged;
    int direction;
};

class LevelGeneratorTurns : public LevelGeneratorTest,
                            public ::testing::WithParamInterface<TurnCase> {
  protected:
    const Prefab* Turn() { return GetParam().clockwise ? &turnC : &turnAC; }
};

TEST_P(LevelGeneratorTurns, ATurnPieceAtSlotTwoTurnsEveryLaterPieceAndTheEnd) {
    const int length = 6;
    // Puzzles at slots 0 and 1; the only generic piece is the turn, so it lands at slot 2.
    Build(5);
    // Set after Build, so the pool step cannot add straight pieces to it. The straight pool keeps
    // its level 5 content, which has no turn in it.
    gen->genericTracks = {Turn()};
    // SeedFor leaves the world seeded, and nothing draws before GenerateLevelTracks, so no second
    // seeding is needed here.
    SeedFor(length, [](int a, int b) { return (a == 0 && b == 1) || (a == 1 && b == 0); });
    gen->GenerateLevelTracks(length);

    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), size_t(length + 2));
    ExpectChained(pieces);
    // A puzzle before the turn is unrotated and leaves the direction alone.
    for (int i : {0, 1}) {
        EXPECT_TRUE(IsPuzzle(pieces[i + 1])) << "slot " << i;
        EXPECT_EQ(Yaw(pieces[i + 1]), 0);
        EXPECT_FALSE(Nudged(pieces[i + 1]));
    }
    EXPECT_EQ(pieces[3]->name, Turn()->name + "(Clone)");
    EXPECT_EQ(Yaw(pieces[3]), 0) << "the turn piece itself is placed unrotated";
    for (int i = 3; i < length; ++i) {
        GameObject* p = pieces[i + 1];
        EXPECT_NE(p->name, Turn()->name + "(Clone)") << "later pieces come from the straight pool";
        EXPECT_EQ(Yaw(p), GetParam().yaw) << "slot " << i;
        EXPECT_EQ(Nudged(p), GetParam().nudged) << "slot " << i;
    }
    EXPECT_EQ(Yaw(pieces.back()), GetParam().yaw);
    EXPECT_EQ(Nudged(pieces.back()), GetParam().nudged);
    EXPECT_EQ(gen->lastTrackid, GetParam().direction);
}

TEST_P(LevelGeneratorTurns, ASecondCallGoesOnInTheDirectionTheFirstEndedWith) {
    Build(5);
    gen->genericTracks = {Turn()};
    // One puzzle slot of two: the other slot is the turn.
    SeedFor(2, [](int a, int b) { return a == b; });
    gen->GenerateLevelTracks(2);
    ASSERT_EQ(gen->lastTrackid, GetParam().direction);
    const size_t before = Pieces().size();
    gen->GenerateLevelTracks(3);

    auto pieces = Pieces();
    // Three slots plus a new start and a new end make five more pieces. The pieces of the first
    // call stay in the world, so the second road is cut out by its offset.
    ASSERT_EQ(pieces.size(), before + 5);
    std::vector<GameObject*> third(pieces.begin() + before, pieces.end());
    ExpectChained(third);
    EXPECT_EQ(Yaw(third.front()), 0) << "the start piece is never rotated";
    // The direction is carried over in lastTrackid, so even the first slot after the unrotated
    // start is already turned.
    for (size_t i = 1; i < third.size(); ++i) {
        EXPECT_EQ(Yaw(third[i]), GetParam().yaw) << third[i]->name;
        EXPECT_EQ(Nudged(third[i]), GetParam().nudged) << third[i]->name;
    }
    EXPECT_NEAR(glm::distance(third.front()->transform()->position(), kStart), 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Clockwise, LevelGeneratorTurns,
                         ::testing::Values(TurnCase{true, 90, true, 0},
                                           TurnCase{false, -90, false, 1}));

struct GeneratedLengthCase {
    int level, lo, hi;
};

class LevelGeneratorTrackLength : public LevelGeneratorTest,
                                  public ::testing::WithParamInterface<GeneratedLengthCase> {};

TEST_P(LevelGeneratorTrackLength, RecordsTheControllersLengthForTheLevel) {
    Build(GetParam().level);
    // A value outside every expected range, so the lower bound fails if GenerateLevelTracks does
    // not write the field.
    gen->TrackLength = -1;
    gen->GenerateLevelTracks(2);
    EXPECT_GE(gen->TrackLength, GetParam().lo);
    EXPECT_LE(gen->TrackLength, GetParam().hi);
    EXPECT_EQ(Pieces().size(), 4u) << "the pieces follow `length`, not the track length";
}

// Levels 1 and 3 have a fixed length, so lo equals hi. Level 12 may give anything from 10 to 15.
INSTANTIATE_TEST_SUITE_P(ByLevel, LevelGeneratorTrackLength,
                         ::testing::Values(GeneratedLengthCase{1, 5, 5},
                                           GeneratedLengthCase{3, 8, 8},
                                           GeneratedLengthCase{12, 10, 15}));

TEST_F(LevelGeneratorTest, APuzzleOnlyRoadKeepsItsDirection) {
    Build(1);
    gen->GenerateLevelTracks(1); // slot 0 is always the puzzle
    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(IsPuzzle(pieces[1]));
    EXPECT_EQ(Yaw(pieces[1]), 0);
    EXPECT_FALSE(Nudged(pieces[1]));
    EXPECT_EQ(gen->lastTrackid, -1);
}

} // namespace
} // namespace ty::test
