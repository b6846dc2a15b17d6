// Every child-order contract of game/ChildOrder.h, checked on the scene and the templates
// that content builds, through the header's own names.
#include "game/ChildOrder.h"
#include "content/EndWall.h"
#include "content/GameContent.h"
#include "content/Obstacles.h"
#include "content/Riders.h"
#include "game/rider/CharacterControl.h"
#include "game/rider/RedBlueSpear.h"
#include "game/rider/SpearLength.h"
#include "game/throwing/DoorController.h"
#include "game/throwing/GlassObstcale.h"
#include "game/throwing/GlassShatterer.h"
#include "game/throwing/Target.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/WorldFixture.h"

namespace ty::test {
namespace {

namespace order = childorder;

class ChildOrderTest : public WorldTest {
  protected:
    void SetUp() override {
        // The content goes in first, because the scene loaded next is built from it.
        InstallGameContent(world);
        world.LoadSceneNow(0);
    }

    // A child that must exist; the test stops at the first missing one.
    static GameObject* Child(const GameObject* parent, int index) {
        // A null parent gives null, so calls can be nested, as for the lance inside its holder,
        // and one ASSERT on the last result catches a gap at either level.
        Transform* child = parent ? parent->transform()->GetChild(index) : nullptr;
        return child ? child->gameObject() : nullptr;
    }

    // Every rider the game meets: the two of the scene, a replacement and the final opponent.
    std::vector<CharacterControl*> Riders() {
        std::vector<CharacterControl*> out;
        for (const char* name : {"Player", "Opponent"})
            out.push_back(Find(name)->GetComponent<CharacterControl>());
        // These two are new objects added to the loaded scene, so each call to Riders leaves
        // another opponent and another end wall in the world.
        out.push_back(Instantiate(content::OpponentPrefab())->GetComponent<CharacterControl>());
        out.push_back(FinalOpponent());
        return out;
    }
    // Builds a fresh end wall on each call and returns the rider inside it. The rider is looked up
    // by name, which must match the content's spelling letter for letter.
    CharacterControl* FinalOpponent() {
        GameObject* wall = Instantiate(content::EndWallPrefab());
        return wall->transform()
            ->Find("Finaloppoonent")
            ->gameObject()
            ->GetComponent<CharacterControl>();
    }
};

TEST_F(ChildOrderTest, EveryRiderHasItsHorseMarkerLanceAndShieldWhereTheGameLooks) {
    for (CharacterControl* rider : Riders()) {
        // A failed ASSERT leaves the whole test, so riders after the first incomplete one are not
        // looked at. The trace names the rider that was being checked.
        SCOPED_TRACE(rider->gameObject()->name);
        GameObject* self = rider->gameObject();
        GameObject* horse = Child(self, order::rider::kHorse);
        ASSERT_NE(horse, nullptr);
        // Some child at the right index is not proof enough, since inserting a sibling ahead of it
        // shifts the rest. Checking for a component as well shows that the object found there is
        // the horse.
        EXPECT_NE(horse->GetComponent<AudioSource>(), nullptr);
        GameObject* animated = Child(horse, order::horse::kAnimated);
        ASSERT_NE(animated, nullptr);
        EXPECT_NE(animated->GetComponent<Animator>(), nullptr);

        GameObject* marker = Child(self, order::rider::kDuelMarker);
        ASSERT_NE(marker, nullptr);
        EXPECT_FALSE(marker->activeSelf()); // shown only for a duel's first two seconds
        GameObject* shield = Child(self, order::rider::kShieldVisual);
        ASSERT_NE(shield, nullptr);
        EXPECT_FALSE(shield->activeSelf()); // shown only while a shield is carried

        GameObject* lance =
            Child(Child(self, order::rider::kLanceHolder), order::lanceHolder::kLance);
        ASSERT_NE(lance, nullptr);
        auto* length = lance->GetComponent<SpearLength>();
        ASSERT_NE(length, nullptr);
        // The lance can be reached by index or through the rider's own reference. Both must lead
        // to the same object, or code taking one route would change a different lance from code
        // taking the other.
        EXPECT_EQ(length, rider->spearLengthController.get());
        EXPECT_EQ(length->Spear.get(), lance);
        GameObject* model = Child(lance, order::lance::kModel);
        ASSERT_NE(model, nullptr);
        // An exact count: the segments are the model's last children, with none missing and
        // nothing after them.
        EXPECT_EQ(model->transform()->childCount(),
                  order::lance::kFirstSegment + order::lance::kSegments);
        for (int i = 0; i < order::lance::kSegments; ++i)
            EXPECT_FALSE(Child(model, order::lance::kFirstSegment + i)->activeSelf()) << i;

        // The ragdoll is reached through the rider's reference, not by its place among the
        // children; only the mesh inside it is found by index.
        GameObject* mesh = Child(rider->ragDoll.get(), order::ragdoll::kMesh);
        ASSERT_NE(mesh, nullptr);
        auto* skin = mesh->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr);
        EXPECT_GE(skin->materials.size(), 5u); // the grey-out replaces five slots

        Transform* shieldPos = rider->PlayerShieldPos.get();
        ASSERT_NE(shieldPos, nullptr);
        // A child added at the end gets the index equal to the count before it. The mount must
        // therefore hold exactly this many children now for the shield attached later to land at
        // kAttachedShield.
        EXPECT_EQ(shieldPos->parent()->childCount(), order::shieldMount::kAttachedShield);
    }
}

TEST_F(ChildOrderTest, TheRiderBuilderWiresThePartsTheGameFindsByOrder) {
    using content::RiderRole;
    for (RiderRole role : {RiderRole::Player, RiderRole::Opponent, RiderRole::FinalOpponent}) {
        // Compares each object found by index with the one the builder reports for that part. This
        // checks identity, where the test above checks components and state, so two parts that
        // changed places would show up here. The animator and the lance are components, so they
        // are compared through their objects.
        content::RiderParts parts = content::BuildRider(world, "Built", role);
        GameObject* self = parts.root.get();
        EXPECT_EQ(Child(self, order::rider::kHorse), parts.horse.get());
        EXPECT_EQ(Child(parts.horse.get(), order::horse::kAnimated),
                  parts.horseAnimator->gameObject());
        EXPECT_EQ(Child(self, order::rider::kDuelMarker), parts.duelMarker.get());
        EXPECT_EQ(Child(self, order::rider::kLanceHolder), parts.lanceHolder.get());
        EXPECT_EQ(Child(parts.lanceHolder.get(), order::lanceHolder::kLance),
                  parts.lance->gameObject());
        EXPECT_EQ(Child(self, order::rider::kShieldVisual), parts.shieldVisual.get());
    }
}

TEST_F(ChildOrderTest, TheFinalOpponentCarriesTheTwoBattleTriggers) {
    GameObject* rider = FinalOpponent()->gameObject();
    for (int index : {order::rider::kLoseTrigger, order::rider::kWinTrigger}) {
        GameObject* trigger = Child(rider, index);
        ASSERT_NE(trigger, nullptr) << index;
        // Both triggers carry the same tag, so it cannot tell one from the other; only their
        // indices do.
        EXPECT_EQ(trigger->tag, "battleGround");
        auto* volume = trigger->GetComponent<BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
    }
}

TEST_F(ChildOrderTest, TheAttachedShieldFallsByItsPlate) {
    GameObject* shield = Instantiate(content::ShieldPrefab());
    GameObject* plate = Child(shield, order::shield::kPlate);
    ASSERT_NE(plate, nullptr);
    // The rigid body sits on the plate, not on the shield's root. While it is kinematic, gravity
    // does not move it, so the plate stays in place until that flag is cleared.
    auto* body = plate->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
}

TEST_F(ChildOrderTest, GlassGateGroupsDoorsAndShatterersAreWhereTheGameLooks) {
    GameObject* gate = Instantiate(content::GlassGatePrefab());
    auto* obstacle = gate->GetComponent<GlassObstcale>();
    for (GameObject* group : {obstacle->LeftObstcale.get(), obstacle->RightObstcale.get()}) {
        ASSERT_NE(group, nullptr);
        // Left variants below kFirstUnaimedLeftVariant are aimed at, so some must lie past it.
        EXPECT_GT(group->transform()->childCount(), order::glassGroup::kFirstUnaimedLeftVariant);
        for (int i = 0; i < order::glassGroup::kFirstVariant; ++i)
            EXPECT_EQ(Child(group, i)->GetComponentInChildren<Collider>(true), nullptr)
                << "child " << i << " stands whatever is drawn and blocks nothing";
    }
    auto doors = gate->GetComponentsInChildren<DoorController>(true);
    // With no doors the loop below would pass without checking anything, so an empty list fails
    // first. The same goes for the shatterers and for the shards of each broken pane.
    ASSERT_FALSE(doors.empty());
    for (DoorController* door : doors) {
        GameObject* blocker = Child(door->gameObject(), order::door::kBlocker);
        ASSERT_NE(blocker, nullptr);
        EXPECT_NE(blocker->GetComponent<BoxCollider>(), nullptr);
    }
    auto shatterers = gate->GetComponentsInChildren<GlassShatterer>(true);
    ASSERT_FALSE(shatterers.empty());
    for (GlassShatterer* shatterer : shatterers) {
        // The broken pane is looked up from the shatterer's parent, so a shatterer must stand
        // directly under its wall. An extra object between the two would make the index count the
        // wrong children.
        Transform* wall = shatterer->transform()->parent();
        GameObject* broken = Child(wall->gameObject(), order::shatterWall::kBroken);
        ASSERT_NE(broken, nullptr);
        ASSERT_GT(broken->transform()->childCount(), 0);
        // Each shard needs a mesh collider on its own object; one on a child or on the pane does
        // not count.
        for (Transform* shard : broken->transform()->children())
            EXPECT_NE(shard->gameObject()->GetComponent<MeshCollider>(), nullptr);
    }
}

TEST_F(ChildOrderTest, TheTargetsColourSpearIsFirstInTheRightGroup) {
    GameObject* gate = Instantiate(content::TargetGatePrefab());
    auto* target = gate->GetComponent<Target>();
    // The spear is looked up in the right group only, and its two colours are in turn found by
    // their order inside it.
    GameObject* prop = Child(target->rightObstcale.get(), order::targetGroup::kColourSpear);
    ASSERT_NE(prop, nullptr);
    EXPECT_NE(prop->GetComponent<RedBlueSpear>(), nullptr);
    GameObject* blue = Child(prop, order::redBlueSpear::kBlue);
    GameObject* red = Child(prop, order::redBlueSpear::kRed);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    // Both colours are present from the start, but only blue is showing. Swapping the two children
    // would fail here, even though both lookups would still find an object.
    EXPECT_TRUE(blue->activeSelf());
    EXPECT_FALSE(red->activeSelf());
}

} // namespace
} // namespace ty::test
