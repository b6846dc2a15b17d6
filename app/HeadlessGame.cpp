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

constexpr double kFrame = 1.0 / 60.0;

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

    unsigned long long seed = options.seed.value_or(static_cast<unsigned long long>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff));
    if (!options.seed) std::fprintf(stderr, "tiltyard: seed %llu\n", seed);

    std::string dataDir = options.dataDir.empty() ? DataFolder() : options.dataDir;
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);

    World world;
    world.random().Seed(seed);
    world.screen() = {1080, 1920};
    world.services().Provide<LogSink>(std::move(log));
    world.services().Provide<KeyValueStore>(OpenSaveStore(dataDir));
    world.services().Provide<Publisher>(std::make_unique<FilePublisher>(dataDir));

    UiTrace trace;
    if (!trace.Open(world, options.uiTraceFile)) {
        std::fprintf(stderr, "tiltyard: cannot write the ui trace '%s'\n",
                     options.uiTraceFile.c_str());
        return 2;
    }

    InstallGameContent(world, {.generateRoad = options.generateRoad});
    world.LoadSceneNow(0);

    auto player = MakeAutoPlayer(options.autoplay);
    PointerPacer& pacer = world.services().Get<PressQueue>().pacer;
    size_t nextPress = 0;
    size_t nextShot = 0;
    auto shots = options.screenshots;
    std::stable_sort(shots.begin(), shots.end(),
                     [](const Screenshot& a, const Screenshot& b) { return a.at < b.at; });

    int levelsEnded = 0;
    int loads = world.sceneLoads();
    LevelSnapshot snapshot;
    while (levelsEnded < options.levels && world.clock().unscaledTime + 1e-9 < options.seconds) {
        ReleaseScript(world, script, nextPress);
        if (player) player->BeforeFrame(world);
        pacer.Release(world.input());
        world.Step(kFrame);

        if (world.sceneLoads() != loads) { // a level ended with the reload that follows it
            loads = world.sceneLoads();
            ++levelsEnded;
            std::printf("%s\n", FormatLevelLine(snapshot).c_str());
            std::fflush(stdout);
            snapshot = {};
        }
        UpdateSnapshot(world, snapshot);

        while (nextShot < shots.size() && shots[nextShot].at <= world.clock().unscaledTime + 1e-9) {
            const Screenshot& s = shots[nextShot++];
            if (!screenshot)
                std::fprintf(stderr, "tiltyard: this build has no renderer for %s\n", s.path.c_str());
            else if (!screenshot(world, s.path))
                std::fprintf(stderr, "tiltyard: could not write the screenshot %s\n", s.path.c_str());
        }
    }
    if (levelsEnded < options.levels)
        std::printf("stopped after %.1f s with %d of %d levels ended\n",
                    world.clock().unscaledTime, levelsEnded, options.levels);
    return 0;
}

} // namespace ty
