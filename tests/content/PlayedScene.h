// The game scene as content builds it, played at 60 Hz with presses a person could make
// (one press reaches the game per frame, as in the headless game).
//
//   class MyTest : public PlayedSceneTest {};
//   TEST_F(MyTest, Something) {
//       StartRun();                         // tap to start, wait for the run
//       RideTo(VolumeZ("End") - 3);         // the player three metres before the volume
//       TapJoust();                         // one tap on the screen
//       Frames(30);
//   }
#pragma once

#include "app/AutoPlayer.h"
#include "content/GameContent.h"
#include "game/flow/GameController.h"
#include "game/rider/CharacterControl.h"
#include "game/ui/UIManager.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "tests/support/WorldFixture.h"

#include <functional>
#include <string>

namespace ty::test {

class PlayedSceneTest : public WorldTest {
  protected:
    explicit PlayedSceneTest(ContentOptions options = {}) {
        world.screen() = {1080, 1920};
        InstallGameContent(world, options);
        world.LoadSceneNow(0);
    }

    void Frame() {
        world.services().Get<PressQueue>().pacer.Release(world.input());
        world.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until `done` holds; false if it still does not after `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
            Frame();
        return done();
    }

    UIManager& Ui() { return *GameController::Instance->uIManager; }
    GameController& Game() { return *GameController::Instance; }
    CharacterControl& Player() { return *world.Find("Player")->GetComponent<CharacterControl>(); }

    // Presses tap-to-start and waits for the run to begin.
    void StartRun() {
        ASSERT_TRUE(PressControl(world, "TapToStartClicked"));
        ASSERT_TRUE(RunUntil([this] { return Game().isGameStarted; }, 5));
    }
    // A tap in the middle of the screen, where the road is: a joust tap, or a throw.
    void TapJoust() { PressAt(world, 540, 700); }

    // The world z of the first live volume tagged `tag`.
    float VolumeZ(const std::string& tag) {
        for (const auto& o : world.objects())
            if (o->tag == tag && o->activeInHierarchy() && o->GetComponent<BoxCollider>())
                return o->transform()->position().z;
        ADD_FAILURE() << "no volume tagged " << tag;
        return 0;
    }
    // Moves the player along the road to world z `z`, in its lane.
    void RideTo(float z) {
        Transform* t = world.Find("Player")->transform();
        Vector3 p = t->position();
        p.z = z;
        t->SetPosition(p);
    }
};

} // namespace ty::test
