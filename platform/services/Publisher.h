// The publishing partner's analytics: level-started and level-finished notifications.
//
//   world.services().Get<Publisher>().LevelStarted(currentLevel);
//   world.services().Get<Publisher>().LevelFinished(true, 0);
//
// Backends: the null default (drops them), FilePublisher (events.jsonl in the data
// folder) and RecordingPublisher (tests, backends/headless).
#pragma once

namespace ty {

class Publisher {
  public:
    class Default;
    virtual ~Publisher() = default;
    virtual void LevelStarted(int level) = 0;
    virtual void LevelFinished(bool levelComplete, double score) = 0;
};

class Publisher::Default : public Publisher {
  public:
    void LevelStarted(int) override {}
    void LevelFinished(bool, double) override {}
};

} // namespace ty
