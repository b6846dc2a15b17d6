/*
 * Plays the game without a window, as fast as frames can be computed. RunHeadless checks the
 * script and opens the output files, then builds a HeadlessSession and steps it until the levels
 * or seconds run out or a screenshot fails. In each frame scripted and automatic presses go into
 * the same PressQueue, whose pacer feeds the world's input before the world steps. Level ends are
 * noticed by the scene load count, and the callbacks onLevelEnded and afterFrame carry results out
 * to the printing, framing trace and screenshots.
 */
#include "app/HeadlessGame.h"

#include "app/AutoPlayer.h"
#include "app/FramingTrace.h"
#include "app/InputScript.h"
#include "app/LevelReport.h"
#include "app/OutputPaths.h"
#include "app/UiTrace.h"
#include "backends/headless/WavFileAudio.h"
#include "backends/sqlite/SqliteStore.h"
#include "content/GameContent.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/FilePublisher.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

namespace ty {

namespace {

// Null means the named file could not be opened; an empty path is no error and gives a log that
// discards.
std::unique_ptr<LogSink> MakeLog(const std::string& path) {
    if (path.empty()) return std::make_unique<DiscardLog>();
    if (path == "-") return std::make_unique<StdoutLog>();
    auto file = std::make_unique<FileLog>(path);
    if (!file->ok()) return nullptr;
    return file;
}

// Scripted presses whose time has come, converted to bottom-left screen pixels. The pacer
// hands out one press a frame; the rest wait here in the script while it is full, so many
// presses due at once cost the same per press as one.
void ReleaseScript(World& world, const InputScript& script, size_t& next) {
    const double now = world.clock().unscaledTime;
    const PointerPacer& pacer = world.services().Get<PressQueue>().pacer;
    // The 1e-9 absorbs rounding in a clock summed from 1/60 s steps: a press at 1.0 s is still due
    // when the clock reads 0.9999999999. The list must be sorted by time, as the loop stops at the
    // first press not yet due.
    while (next < script.presses.size() && script.presses[next].time <= now + 1e-9 &&
           !pacer.full()) {
        // The index moves on before the press is tried, so a control that is not shown is reported
        // once and dropped, not retried in later frames.
        const ScriptedPress& p = script.presses[next++];
        if (p.kind == ScriptedPress::Kind::Control) {
            if (!PressControl(world, p.control))
                std::fprintf(stderr, "tiltyard: at %.2f s no control '%s' is shown\n", p.time,
                             Printable(p.control).c_str());
        } else {
            // Script taps count y from the top and PressAt from the bottom: on a screen 1920 high,
            // y 1800 becomes 120.
            PressAt(world, p.x, static_cast<float>(world.screen().height) - p.y);
        }
    }
}

// The controls a script may press: every UI object of the scene, shown or not, by name.
std::set<std::string> SceneControls(const Options& options) {
    // A throwaway world, so looking up names leaves the session's own world untouched. It is built
    // with the same generateRoad setting, and the names are copied out before it is destroyed.
    World scratch;
    InstallGameContent(scratch, {.generateRoad = options.generateRoad});
    scratch.LoadSceneNow(0);
    std::set<std::string> names;
    for (const auto& o : scratch.objects())
        if (o->GetComponent<RectTransform>()) names.insert(o->name);
    return names;
}

// Loads --input and checks that every control it names exists; one line when not.
std::string PrepareScript(const Options& options, InputScript& script) {
    if (options.inputFile.empty()) return {};
    std::string error;
    if (!LoadInputScript(options.inputFile, script, error)) return error;
    std::set<std::string> controls;
    for (const ScriptedPress& p : script.presses) {
        if (p.kind != ScriptedPress::Kind::Control) continue;
        // Loaded at the first control press and then reused, so a script of taps alone never pays
        // for a scene load.
        if (controls.empty()) controls = SceneControls(options);
        if (!controls.count(p.control))
            return "tiltyard: input at " + std::to_string(p.time) + " s presses '" +
                   Printable(p.control) + "', which is no control of the game";
    }
    return {};
}

} // namespace

HeadlessSession::HeadlessSession(const Options& options, std::unique_ptr<KeyValueStore> store,
                                 std::unique_ptr<Publisher> publisher, std::unique_ptr<LogSink> log,
                                 InputScript script)
    : options_(options), script_(std::move(script)) {
    // Without a seed a session uses 1 and so repeats itself; RunHeadless fills in a clock-based
    // seed before it gets here.
    world_.random().Seed(options.seed.value_or(1));
    // The same size that ParseInputScript checks taps against; the two must change together.
    world_.screen() = {1080, 1920};
    world_.services().Provide<LogSink>(log ? std::move(log) : std::make_unique<DiscardLog>());
    world_.services().Provide<KeyValueStore>(std::move(store));
    if (publisher) world_.services().Provide<Publisher>(std::move(publisher));
    InstallGameContent(world_, {.generateRoad = options.generateRoad});
    world_.LoadSceneNow(0);
    // Read after the first load, so that load is not taken for the end of a level.
    loads_ = world_.sceneLoads();
    player_ = MakeAutoPlayer(options.autoplay);
}

bool HeadlessSession::StepFrame() {
    // The same tolerance keeps rounding from adding a frame: 10 s is 600 frames, even if the sum
    // ends a hair below 10. The frame that ends the last level still returns true; the next call
    // returns false.
    if (levelsEnded_ >= options_.levels || world_.clock().unscaledTime + 1e-9 >= options_.seconds)
        return false;
    ReleaseScript(world_, script_, nextPress_);
    if (player_) player_->BeforeFrame(world_);
    // Comes after both sources have queued their presses and before Step, so a press queued now
    // can reach this very frame.
    world_.services().Get<PressQueue>().pacer.Release(world_.input());
    world_.Step(kFrame);
    if (world_.sceneLoads() != loads_) { // a level ended with the reload that follows it
        loads_ = world_.sceneLoads();
        ++levelsEnded_;
        // The snapshot still holds the frame before the reload, which is the finished level's last
        // state. Updating it first would describe the freshly loaded scene instead.
        lastLine_ = FormatLevelLine(snapshot_);
        if (onLevelEnded) onLevelEnded(lastLine_);
        snapshot_ = {};
    }
    UpdateSnapshot(world_, snapshot_);
    if (afterFrame) afterFrame(world_);
    return true;
}

int RunHeadless(const Options& options, const ScreenshotFn& screenshot) {
    // Everything that can be wrong with the command line is found before anything is written.
    InputScript script;
    if (std::string error = PrepareScript(options, script); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const std::string dataDir = RunDataFolder(options);
    if (std::string error = CheckOutputPaths(options, dataDir); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    auto log = MakeLog(options.logFile);
    if (!log) {
        std::fprintf(stderr, "tiltyard: cannot write the log file '%s'\n",
                     Printable(options.logFile).c_str());
        return 2;
    }
    UiTrace trace;
    if (!trace.Open(options.uiTraceFile)) {
        std::fprintf(stderr, "tiltyard: cannot write the ui trace '%s'\n",
                     Printable(options.uiTraceFile).c_str());
        return 2;
    }
    auto wav = std::make_unique<WavFileAudio>();
    if (!options.audioOutFile.empty() && !wav->Open(options.audioOutFile)) {
        std::fprintf(stderr, "tiltyard: cannot write the audio file '%s'\n",
                     Printable(options.audioOutFile).c_str());
        return 2;
    }
    // Ownership of the sink moves into the world's services below, so this plain pointer is kept
    // for the Close after the run. It is null when no audio file was asked for.
    WavFileAudio* audio = options.audioOutFile.empty() ? nullptr : wav.get();
    FramingTrace framing;
    if (!framing.Open(options.framingTraceFile)) {
        std::fprintf(stderr, "tiltyard: cannot write the framing trace '%s'\n",
                     Printable(options.framingTraceFile).c_str());
        return 2;
    }
    Options run = options;
    if (!run.seed) {
        run.seed = static_cast<unsigned long long>(
            std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff);
        // Printed so that the run can be repeated with --seed.
        std::fprintf(stderr, "tiltyard: seed %llu\n", *run.seed);
    }

    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
    HeadlessSession session(run, OpenSaveStore(dataDir), std::make_unique<FilePublisher>(dataDir),
                            std::move(log), std::move(script));
    if (audio) session.world().services().Provide<AudioOutput>(std::move(wav));
    trace.Attach(session.world());
    session.onLevelEnded = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    auto shots = options.screenshots;
    // The loop below takes shots from the front and stops at the first not yet due, so they must
    // be in time order. Stable sorting keeps shots of equal time in the order given.
    std::stable_sort(shots.begin(), shots.end(),
                     [](const Screenshot& a, const Screenshot& b) { return a.at < b.at; });
    size_t nextShot = 0;
    bool shotFailed = false;
    session.afterFrame = [&](World& world) {
        framing.Write(world);
        // Several shots may fall due in one frame, and all of them then show that same frame. A
        // shot at 0 s is taken after the first frame, not before it.
        while (!shotFailed && nextShot < shots.size() &&
               shots[nextShot].at <= world.clock().unscaledTime + 1e-9) {
            const Screenshot& s = shots[nextShot++];
            if (!screenshot) {
                std::fprintf(stderr, "tiltyard: this build has no renderer for the screenshot %s\n",
                             Printable(s.path).c_str());
                shotFailed = true;
            } else if (!screenshot(world, s.path)) {
                std::fprintf(stderr, "tiltyard: could not write the screenshot %s\n",
                             Printable(s.path).c_str());
                shotFailed = true;
            }
        }
    };
    // The callback cannot end the session itself; it sets shotFailed, which is tested here before
    // the next step.
    while (!shotFailed && session.StepFrame()) {
    }
    // Done before the screenshot result is looked at, so a failed shot still leaves a finished
    // audio file.
    if (audio && !audio->Close()) {
        std::fprintf(stderr, "tiltyard: could not finish the audio file '%s'\n",
                     Printable(options.audioOutFile).c_str());
        return 1;
    }
    if (shotFailed) return 1;
    const double ended = session.world().clock().unscaledTime;
    // Running out of seconds first is only reported; it does not change the exit code.
    if (session.levelsEnded() < options.levels)
        std::printf("stopped after %.1f s with %d of %d levels ended\n", ended,
                    session.levelsEnded(), options.levels);
    // Shots that were never due make the run fail, with one line for each.
    if (nextShot < shots.size()) {
        for (size_t i = nextShot; i < shots.size(); ++i)
            std::fprintf(stderr,
                         "tiltyard: no screenshot %s: the run ended at %.2f s, before %g s\n",
                         Printable(shots[i].path).c_str(), ended, shots[i].at);
        return 1;
    }
    return 0;
}

} // namespace ty
