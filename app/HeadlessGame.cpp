#include "app/HeadlessGame.h"

#include "app/AutoPlayer.h"
#include "app/InputScript.h"
#include "app/LevelReport.h"
#include "app/UiTrace.h"
#include "backends/sqlite/SqliteStore.h"
#include "content/GameContent.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/FilePublisher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace ty {

namespace {

std::unique_ptr<LogSink> MakeLog(const std::string& path) {
    if (path.empty()) return std::make_unique<DiscardLog>();
    if (path == "-") return std::make_unique<StdoutLog>();
    auto file = std::make_unique<FileLog>(path);
    if (!file->ok()) return nullptr;
    return file;
}

// Scripted presses whose time has come, converted to bottom-left screen pixels.
void ReleaseScript(World& world, const InputScript& script, size_t& next) {
    const double now = world.clock().unscaledTime;
    while (next < script.presses.size() && script.presses[next].time <= now + 1e-9) {
        const ScriptedPress& p = script.presses[next++];
        if (p.kind == ScriptedPress::Kind::Control) {
            if (!PressControl(world, p.control))
                std::fprintf(stderr, "tiltyard: at %.2f s no control '%s' is shown\n", p.time,
                             p.control.c_str());
        } else {
            PressAt(world, p.x, static_cast<float>(world.screen().height) - p.y);
        }
    }
}

} // namespace

HeadlessSession::HeadlessSession(const Options& options, std::unique_ptr<KeyValueStore> store,
                                 std::unique_ptr<Publisher> publisher, std::unique_ptr<LogSink> log,
                                 InputScript script)
    : options_(options), script_(std::move(script)) {
    world_.random().Seed(options.seed.value_or(1));
    world_.screen() = {1080, 1920};
    world_.services().Provide<LogSink>(log ? std::move(log) : std::make_unique<DiscardLog>());
    world_.services().Provide<KeyValueStore>(std::move(store));
    if (publisher) world_.services().Provide<Publisher>(std::move(publisher));
    InstallGameContent(world_, {.generateRoad = options.generateRoad});
    world_.LoadSceneNow(0);
    loads_ = world_.sceneLoads();
    player_ = MakeAutoPlayer(options.autoplay);
}

bool HeadlessSession::StepFrame() {
    if (levelsEnded_ >= options_.levels || world_.clock().unscaledTime + 1e-9 >= options_.seconds)
        return false;
    ReleaseScript(world_, script_, nextPress_);
    if (player_) player_->BeforeFrame(world_);
    world_.services().Get<PressQueue>().pacer.Release(world_.input());
    world_.Step(kFrame);
    if (world_.sceneLoads() != loads_) { // a level ended with the reload that follows it
        loads_ = world_.sceneLoads();
        ++levelsEnded_;
        lines_.push_back(FormatLevelLine(snapshot_));
        if (onLevelEnded) onLevelEnded(lines_.back());
        snapshot_ = {};
    }
    UpdateSnapshot(world_, snapshot_);
    if (afterFrame) afterFrame(world_);
    return true;
}

int RunHeadless(const Options& options, const ScreenshotFn& screenshot) {
    // Everything that can be wrong with the input is checked before the data folder is touched.
    InputScript script;
    if (!options.inputFile.empty()) {
        std::string error;
        if (!LoadInputScript(options.inputFile, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    auto log = MakeLog(options.logFile);
    if (!log) {
        std::fprintf(stderr, "tiltyard: cannot write the log file '%s'\n", options.logFile.c_str());
        return 2;
    }
    Options run = options;
    if (!run.seed) {
        run.seed = static_cast<unsigned long long>(
            std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff);
        std::fprintf(stderr, "tiltyard: seed %llu\n", *run.seed);
    }
    std::string dataDir = options.dataDir.empty() ? DataFolder() : options.dataDir;
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);

    HeadlessSession session(run, OpenSaveStore(dataDir), std::make_unique<FilePublisher>(dataDir),
                            std::move(log), std::move(script));
    UiTrace trace;
    if (!trace.Open(session.world(), options.uiTraceFile)) {
        std::fprintf(stderr, "tiltyard: cannot write the ui trace '%s'\n",
                     options.uiTraceFile.c_str());
        return 2;
    }
    session.onLevelEnded = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    auto shots = options.screenshots;
    std::stable_sort(shots.begin(), shots.end(),
                     [](const Screenshot& a, const Screenshot& b) { return a.at < b.at; });
    size_t nextShot = 0;
    session.afterFrame = [&](World& world) {
        while (nextShot < shots.size() && shots[nextShot].at <= world.clock().unscaledTime + 1e-9) {
            const Screenshot& s = shots[nextShot++];
            if (!screenshot)
                std::fprintf(stderr, "tiltyard: this build has no renderer for %s\n",
                             s.path.c_str());
            else if (!screenshot(world, s.path))
                std::fprintf(stderr, "tiltyard: could not write the screenshot %s\n",
                             s.path.c_str());
        }
    };
    while (session.StepFrame()) {
    }
    if (session.levelsEnded() < options.levels)
        std::printf("stopped after %.1f s with %d of %d levels ended\n",
                    session.world().clock().unscaledTime, session.levelsEnded(), options.levels);
    return 0;
}

} // namespace ty
