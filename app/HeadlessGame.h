// The headless game: no window, no sound device, fixed 1/60 s frames as fast as possible.
//
//   return RunHeadless(options);          // the command line's run: exit 0 clean, 2 bad input
//
//   HeadlessSession s(options, std::make_unique<MemoryStore>());   // benchmarks and tests
//   while (s.StepFrame()) {}
#pragma once

#include "app/AutoPlayer.h"
#include "app/InputScript.h"
#include "app/LevelReport.h"
#include "app/Options.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/World.h"
#include "platform/services/Publisher.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ty {

// Renders the world into a PNG; set by builds that have the offscreen renderer.
using ScreenshotFn = std::function<bool(World&, const std::string& path)>;

// One run of the real scene with its services given, stepped frame by frame.
class HeadlessSession {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    HeadlessSession(const Options& options, std::unique_ptr<KeyValueStore> store,
                    std::unique_ptr<Publisher> publisher = nullptr,
                    std::unique_ptr<LogSink> log = nullptr, InputScript script = {});
    // One frame; false once the levels or the seconds asked for are used up.
    bool StepFrame();
    World& world() { return world_; }
    int levelsEnded() const { return levelsEnded_; }
    // The line of the level that ended last, as a person reads it (earlier ones go to
    // onLevelEnded and are not kept: a long soak would hold them all).
    const std::string& lastLevelLine() const { return lastLine_; }
    std::function<void(const std::string&)> onLevelEnded;
    std::function<void(World&)> afterFrame;

  private:
    Options options_;
    World world_;
    InputScript script_;
    std::unique_ptr<AutoPlayer> player_;
    size_t nextPress_ = 0;
    int loads_ = 0;
    int levelsEnded_ = 0;
    LevelSnapshot snapshot_;
    std::string lastLine_;
};

int RunHeadless(const Options& options, const ScreenshotFn& screenshot = {});

} // namespace ty
