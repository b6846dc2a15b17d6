// The --generate-road scenery on the built scene: laid out once the generator's pools are
// filled, whichever order the two components on the generator's object start in.
#include "content/Tracks.h"
#include "game/level/LevelGenerator.h"
#include "tests/content/PlayedScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ty::test {
namespace {

struct Piece {
    std::string name;
    Vector3 position;
    Quaternion rotation;
    bool operator==(const Piece&) const = default;
};

class GeneratedRoadTest : public PlayedSceneTest {
  protected:
    GeneratedRoadTest() : PlayedSceneTest({.generateRoad = true}) {}

    std::vector<Piece> Road() {
        std::vector<Piece> road;
        for (const auto& o : world.objects()) {
            const std::string& n = o->name;
            if (n.starts_with("Track") && n.ends_with("(Clone)"))
                road.push_back({n, o->transform()->position(), o->transform()->rotation()});
        }
        return road;
    }
};

TEST_F(GeneratedRoadTest, TheRoadIsTheSameWhicheverComponentStartsFirst) {
    Frames(2);
    const std::vector<Piece> asBuilt = Road();
    ASSERT_EQ(asBuilt.size(), 5u + 2u); // level 1: five middle pieces, the start and the end
    EXPECT_EQ(asBuilt.front().name, "Track1(Clone)");
    EXPECT_EQ(asBuilt.back().name, "TrackEnd(Clone)");

    // The same seed and scene, with the layout's component ahead of the generator, which
    // therefore fills its pools after the layout has started.
    world.random().Seed(12345);
    world.LoadSceneNow(0);
    GameObject* object = world.Find("LevelGenerator");
    world.Destroy(object->GetComponent<content::GenerateRoadAtStart>());
    world.Destroy(object->GetComponent<LevelGenerator>());
    auto* layout = object->AddComponent<content::GenerateRoadAtStart>();
    auto* generator = object->AddComponent<LevelGenerator>();
    content::AssignTrackPieces(*generator);
    layout->generator = generator;
    Frames(2);
    EXPECT_EQ(Road(), asBuilt);
}

} // namespace
} // namespace ty::test
