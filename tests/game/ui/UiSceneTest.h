// A headless world with the UI scene of GameFixtures.h loaded as scene index 0.
//
//   TEST_F(UiSceneTest, Something) { Load(); ui()->ShowGameOverPanel(); ... }
#pragma once

#include "backends/headless/Recorders.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/WorldFixture.h"

namespace ty::test {

class UiSceneTest : public WorldTest {
  protected:
    UiSceneTest() : rec(InstallRecorders(world.services())) {}

    // Registers and loads the scene, then runs one frame so that every Start has run.
    void Load(UiSceneOptions options = {}) {
        world.RegisterScene(0, [options](World& w) { BuildUiScene(w, options); });
        world.LoadSceneNow(0);
        StepFrames(1);
    }
    UIManager* ui() { return GameController::Instance->uIManager.get(); }
    GameController* game() { return GameController::Instance.get(); }
    ScoreManager* wallet() { return ScoreManager::Instance.get(); }
    AudioSource* audio() { return SoundManager::Instance->audioSource.get(); }
    std::vector<PublisherEvent>& events() { return rec.publisher->events; }

    HeadlessRecorders rec;
};

} // namespace ty::test
