// A headless world with the rider scene of GameFixtures.h loaded, and the contacts and
// clocks the rider tests share.
//
//   TEST_F(RiderSceneTest, Something) {
//       Load();  StartRun();
//       Touch(player(), "money");          // that volume meets the player's trigger
//       StepGameSeconds(2);
//   }
#pragma once

#include "backends/headless/Recorders.h"
#include "game/ChildOrder.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/WorldFixture.h"

#include <algorithm>
#include <functional>
#include <string>

namespace ty::test {

class RiderSceneTest : public WorldTest {
  protected:
    RiderSceneTest() : rec(InstallRecorders(world.services())) {}

    // Builds the scene and runs one frame so that every Start has run.
    void Load(RiderSceneOptions options = {}) {
        world.RegisterScene(0, [options](World& w) { BuildRiderScene(w, options); });
        world.LoadSceneNow(0);
        StepFrames(1);
        scene = FindRiderScene();
    }
    // The run starts as the controller's intro ends it: every rider hears onGameStarted.
    void StartRun() { game()->onGameStarted.Invoke(); }

    // A volume tagged `tag` meets the trigger of `receiver` (a rider, the final enemy);
    // returns the volume's object.
    GameObject* Touch(Component* receiver, const std::string& tag) {
        GameObject* volume = world.CreateObject(tag + "Volume");
        volume->tag = tag;
        volume->transform()->SetLocalPosition(
            {0, -500.0f - 10.0f * static_cast<float>(touches_++), 0});
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        receiver->OnTriggerEnter(*box);
        return volume;
    }

    // Steps whole frames until `seconds` of scaled game time have passed.
    void StepGameSeconds(double seconds) {
        const double end = world.clock().time + seconds - 1e-9;
        while (world.clock().time < end)
            StepFrames(1);
    }
    // Steps frames until `done` holds (at most `maxFrames`); returns the game time it took.
    double StepUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        const double start = world.clock().time;
        for (int i = 0; i < maxFrames && !done(); ++i)
            StepFrames(1);
        return world.clock().time - start;
    }

    GameController* game() { return GameController::Instance.get(); }
    UIManager* ui() { return game()->uIManager.get(); }
    ScoreManager* wallet() { return ScoreManager::Instance.get(); }
    CharacterControl* player() { return scene.player; }
    CharacterControl* opponent() { return scene.opponent; }
    CharacterControl* finalOpponent() { return scene.finalOpponent; }
    float tapMeter() { return ui()->progressImage->fillAmount(); }
    float brainScale() { return ui()->BrainScale->fillAmount(); }
    float opponentBrainScale() { return ui()->OpponentBrainScale->fillAmount(); }
    int lance(CharacterControl* rider) { return rider->spearLengthController->length; }
    Animator* horseAnimator(CharacterControl* rider) {
        return rider->transform()
            ->GetChild(childorder::rider::kHorse)
            ->GetChild(childorder::horse::kAnimated)
            ->gameObject()
            ->GetComponent<Animator>();
    }
    GameObject* child(CharacterControl* rider, int index) {
        return rider->transform()->GetChild(index)->gameObject();
    }
    int Plays(const std::string& clip) { return rec.audio->Count(clip); }
    int CountLive(const std::string& name) {
        return static_cast<int>(
            std::count_if(world.objects().begin(), world.objects().end(),
                          [&](auto& o) { return o->name == name && !o->destroyRequested(); }));
    }
    bool Logged(const std::string& line) {
        auto& lines = log().lines;
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    HeadlessRecorders rec;
    RiderScene scene;

  private:
    int touches_ = 0;
};

} // namespace ty::test
