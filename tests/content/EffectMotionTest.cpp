// The scene's effects for show, on the parts content builds: they move as they should and
// leave the game's own state (its draws, its log, what collides) untouched.
#include "content/EffectMotion.h"
#include "content/JoustEffects.h"
#include "content/Riders.h"
#include "game/ChildOrder.h"
#include "game/rider/SpearLength.h"
#include "platform/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/WorldFixture.h"

#include <cmath>
#include <cstring>

namespace ty::test {
namespace {

using content::ShardBurst;

class EffectMotionTest : public WorldTest {
  protected:
    // The draws the seeded generator would give next; effects must not have taken any.
    std::vector<int> NextDraws() {
        RandomGenerator copy = world.random();
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(copy.Int(0, 1 << 20));
        return out;
    }
};

TEST_F(EffectMotionTest, ShardsWaitForTheBrokenGlassThenFlyFallRestAndGo) {
    GameObject* broken = world.CreateObject("Broken");
    broken->SetActive(false);
    GameObject* burst = world.CreateObject("ShatterBurst");
    auto* motion = burst->AddComponent<ShardBurst>();
    motion->brokenGlass = broken;
    motion->groundY = -1;
    for (int i = 0; i < 12; ++i)
        world.CreateObject("Shard", burst->transform())->transform()->SetLocalPosition({0, 1, 0});
    const std::vector<int> before = NextDraws();
    StepSeconds(0.5);
    for (Transform* s : burst->transform()->children())
        EXPECT_FALSE(s->gameObject()->activeSelf()); // nothing shows before the glass breaks

    broken->SetActive(true);
    StepSeconds(0.25);
    float spread = 0;
    for (Transform* s : burst->transform()->children()) {
        EXPECT_TRUE(s->gameObject()->activeSelf());
        EXPECT_GT(s->localPosition().z, 0.3f); // driven away along +z
        spread = std::max(spread, std::fabs(s->localPosition().x));
    }
    EXPECT_GT(spread, 0.2f); // and fanned out, not in one line
    StepSeconds(1.5);
    for (Transform* s : burst->transform()->children())
        EXPECT_FLOAT_EQ(s->localPosition().y, -1.0f); // lying on the ground
    StepSeconds(1.5);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(NextDraws(), before);
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(EffectMotionTest, TheLanceShowsEachSegmentGainedAndDropsEachOneLost) {
    content::RiderParts rider = content::BuildRider(world, "Player", content::RiderRole::Player);
    StepFrames(1);
    SpearLength* lance = rider.lance.get();
    ASSERT_NE(lance, nullptr);
    const int childrenBefore = rider.root->transform()->childCount();
    lance->IncreaseLength();
    lance->IncreaseLength();
    StepFrames(1);
    EXPECT_NE(world.Find("LanceSpark(Clone)"), nullptr);
    lance->DecreaseLength();
    StepFrames(2);
    // The lost piece rides along beside the rider (after every child the game counts on).
    ASSERT_EQ(rider.root->transform()->childCount(), childrenBefore + 1);
    Transform* piece = rider.root->transform()->GetChild(childrenBefore);
    EXPECT_EQ(piece->gameObject()->name, "LostSegment(Clone)");
    EXPECT_EQ(piece->gameObject()->GetComponentInChildren<Collider>(), nullptr);
    StepSeconds(1);
    EXPECT_EQ(rider.root->transform()->childCount(), childrenBefore);
}

// The segments are whichever children stand at their places: when the model's children
// change, the objects now there are compared with what was shown there.
TEST_F(EffectMotionTest, TheLanceFollowsItsSegmentsWhereverTheModelsChildrenMove) {
    Transform* rider = world.CreateObject("Rider")->transform();
    GameObject* model = world.CreateObject("Model", rider);
    std::vector<GameObject*> parts;
    for (int i = 0; i < 2 + childorder::lance::kSegments; ++i) {
        parts.push_back(world.CreateObject("Part", model->transform()));
        parts.back()->SetActive(i < 2 || i % 3 != 0);
    }
    model->AddComponent<content::LanceShow>();
    StepFrames(1);
    auto count = [&](const char* name) {
        int n = 0;
        for (const auto& o : world.objects())
            n += o->name == name && !o->destroyRequested();
        return n;
    };
    ASSERT_EQ(count("LanceSpark(Clone)") + count("LostSegment(Clone)"), 0);
    // Each place's next object: a segment shown after a hidden one sparks, the other way
    // round one is lost (the last place empties, and an empty place is not read).
    int sparks = 0, lost = 0;
    for (int i = 0; i + 1 < childorder::lance::kSegments; ++i) {
        const bool was = parts[2 + i]->activeSelf(), now = parts[3 + i]->activeSelf();
        sparks += now && !was;
        lost += was && !now;
    }
    world.Destroy(parts[0]);
    StepFrames(2); // gone at the end of the first
    EXPECT_EQ(count("LanceSpark(Clone)"), sparks);
    EXPECT_EQ(count("LostSegment(Clone)"), lost);
}

// The lance looks at its segments only when its model's subtree changed: a segment switched
// while the lance shows, or while its model is hidden, is still seen once the model shows.
TEST_F(EffectMotionTest, TheLanceSeesASegmentSwitchedWhileItShowsOrWhileItIsHidden) {
    struct Case {
        const char* name;
        bool modelHidden;
        bool showOne; // else one is lost
    };
    auto count = [&](const char* name) {
        int n = 0;
        for (const auto& o : world.objects())
            n += o->name == name && !o->destroyRequested();
        return n;
    };
    for (const Case& c :
         {Case{"shown", false, true}, Case{"lost", false, false},
          Case{"shown while hidden", true, true}, Case{"lost while hidden", true, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* model = world.CreateObject("Model", world.CreateObject("Rider")->transform());
        std::vector<GameObject*> parts;
        for (int i = 0; i < 2 + childorder::lance::kSegments; ++i) {
            parts.push_back(world.CreateObject("Part", model->transform()));
            parts.back()->SetActive(i < 1 + childorder::lance::kSegments); // the last hidden
        }
        model->AddComponent<content::LanceShow>();
        StepFrames(5);
        const int sparks = count("LanceSpark(Clone)"), lost = count("LostSegment(Clone)");
        if (c.modelHidden) {
            model->SetActive(false);
            StepFrames(3);
        }
        if (c.showOne)
            parts.back()->SetActive(true);
        else
            parts[2]->SetActive(false);
        StepFrames(3);
        if (c.modelHidden) {
            EXPECT_EQ(count("LanceSpark(Clone)") + count("LostSegment(Clone)"), sparks + lost);
            model->SetActive(true);
            StepFrames(1);
        }
        EXPECT_EQ(count("LanceSpark(Clone)"), sparks + (c.showOne ? 1 : 0));
        EXPECT_EQ(count("LostSegment(Clone)"), lost + (c.showOne ? 0 : 1));
    }
}

TEST_F(EffectMotionTest, AThrownSpearTrailsAStreakOnlyWhileItFlies) {
    GameObject* spear = Instantiate(content::ThrowablePrefab());
    Transform* streak = spear->transform()->Find("Streak");
    ASSERT_NE(streak, nullptr);
    auto* body = spear->GetComponent<Rigidbody>();
    body->velocity = {0, 0, 30};
    StepFrames(1);
    EXPECT_TRUE(streak->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(streak->localScale().z, 1.0f);
    body->velocity = {0, 0, 0}; // stuck in a target
    StepFrames(1);
    EXPECT_FALSE(streak->gameObject()->activeSelf());
}

TEST_F(EffectMotionTest, ConfettiFallsThroughItsAreaAndNeverLeavesIt) {
    GameObject* rain = world.CreateObject("Confetti");
    auto* confetti = rain->AddComponent<content::Confetti>();
    confetti->area = {8, 10, 6};
    for (int i = 0; i < 30; ++i)
        world.CreateObject("Paper", rain->transform());
    StepFrames(1);
    const Vector3 first = rain->transform()->GetChild(0)->localPosition();
    for (int second = 0; second < 12; ++second) {
        StepSeconds(1);
        for (Transform* p : rain->transform()->children()) {
            EXPECT_LE(std::fabs(p->localPosition().x), 4.5f);
            EXPECT_GE(p->localPosition().y, 0.0f);
            EXPECT_LE(p->localPosition().y, 10.0f);
            EXPECT_LE(std::fabs(p->localPosition().z), 3.3f);
        }
    }
    EXPECT_NE(rain->transform()->GetChild(0)->localPosition(), first);
}

// The confetti's turns, and the angles where the shortcut must step aside (zeros of either
// sign, a turn whose sine or cosine is zero in one product, values that are not numbers).
TEST(EulerXYTest, TurnsBitForBitAsEulerDegreesWithNoTurnAboutZ) {
    std::vector<std::pair<float, float>> angles = {
        {0.0f, 0.0f},     {-0.0f, 0.0f},  {0.0f, -0.0f},   {0.0f, 37.5f},         {-0.0f, 37.5f},
        {37.5f, 0.0f},    {37.5f, -0.0f}, {180.0f, 90.0f}, {360.0f, 720.0f},      {-90.0f, -270.0f},
        {1e-30f, 1e-30f}, {1e-45f, 2.0f}, {3e7f, -4e9f},   {std::nanf(""), 1.0f}, {1.0f, INFINITY},
    };
    for (uint32_t n = 0; n < 72; ++n) // as the wedding rain turns its pieces over a minute
        for (float t = 0.0f; t < 60.0f; t += 0.73f) {
            const content::Confetti::Piece k = content::Confetti::Piece::Of(n);
            angles.push_back({t * k.spinX, t * k.spinY});
        }
    for (auto [x, y] : angles) {
        const Quaternion fast = EulerXY(x, y), full = EulerDegrees({x, y, 0});
        EXPECT_EQ(std::memcmp(&fast, &full, sizeof fast), 0) << x << ", " << y;
    }
}

TEST_F(EffectMotionTest, RagdollPartsLieWhereItLandedWhetherTheBodyMovesOrStands) {
    GameObject* doll = world.CreateObject("Ragdoll");
    Transform* body = doll->transform();
    body->SetPosition({1, 3, 5});
    auto* rest = doll->AddComponent<content::RagdollRest>();
    Transform* mesh = world.CreateObject("RagdollMesh", body)->transform();
    Transform* head = world.CreateObject("RagdollHead", body)->transform();
    mesh->SetLocalPosition({0, 0.1f, 0});
    head->SetLocalPosition({0, 0.05f, 0.9f});
    StepFrames(1);
    EXPECT_EQ(head->localPosition(), (Vector3{0, 0.05f, 0.9f})); // in the air: carried along
    // Each frame a part's place is the rest point turned with the body, in the body's space.
    const Vector3 restAt{1, rest->groundY + rest->halfHeight, 5};
    auto expectPlaced = [&](const char* when) {
        const Matrix4 toLocal = glm::inverse(body->localToWorldMatrix());
        const Quaternion r = body->rotation();
        for (auto [part, offset] :
             {std::pair{mesh, Vector3{0, 0.1f, 0}}, std::pair{head, Vector3{0, 0.05f, 0.9f}}})
            EXPECT_EQ(part->localPosition(), Vector3(toLocal * Vector4(restAt + r * offset, 1)))
                << when << ": " << part->gameObject()->name;
    };
    body->SetPosition({1, -0.5f, 5}); // lands
    StepFrames(1);
    expectPlaced("landed");
    StepFrames(3);
    expectPlaced("lying still");
    head->SetLocalPosition({4, 4, 4}); // moved by someone else while the body lies still
    StepFrames(1);
    expectPlaced("put back");
    body->SetPosition({1, -2.0f, 5.5f});
    body->SetRotation(EulerDegrees({10, 20, 30}));
    StepFrames(1);
    expectPlaced("body fell on and turned");
    StepFrames(2);
    expectPlaced("still again");
}

TEST_F(EffectMotionTest, AFallenBodyStopsFarBelowTheRoadAndItsPartsStillLieOnIt) {
    GameObject* doll = world.CreateObject("Ragdoll");
    doll->transform()->SetPosition({0, 1, 0});
    auto* body = doll->AddComponent<Rigidbody>();
    auto* box = doll->AddComponent<BoxCollider>();
    auto* rest = doll->AddComponent<content::RagdollRest>();
    Transform* part = world.CreateObject("RagdollMesh", doll->transform())->transform();
    const float stopAt = rest->groundY - rest->stopDepth;
    float y = 1;
    for (int frame = 0; frame < 60 * 20 && !body->isKinematic; ++frame) {
        StepFrames(1);
        y = doll->transform()->position().y;
        ASSERT_GE(y, stopAt - 5) << "fell far past the stop";
    }
    EXPECT_LT(y, stopAt);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(box->enabled()) << "the pairs the physics reports keep their order";
    StepFrames(30);
    EXPECT_EQ(doll->transform()->position().y, y);
    EXPECT_NEAR(part->position().y, rest->groundY + rest->halfHeight, 1e-4f);
}

} // namespace
} // namespace ty::test
