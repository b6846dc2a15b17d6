/*
 * Runs the game in a desktop window. The options are checked first (output paths, then the log
 * file, then the ui trace), and a failure gives one line on stderr and exit code 2 before a world
 * exists. After that the world gets its seed and services, the content is installed, scene 0 is
 * loaded and RunDesktop takes over; its result is the exit code.
 */
#include "app/DesktopGame.h"

#include "app/OutputPaths.h"
#include "app/UiTrace.h"

#include "backends/desktop/Desktop.h"
#include "backends/sqlite/SqliteStore.h"
#include "content/GameContent.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/FilePublisher.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace ty {

namespace {

// Losing focus or being minimised pauses the way the game pauses itself: the settings
// panel opens (and holds game time), as a phone game does when it goes to the background.
void OpenSettingsPanel() {
    GameController* game = GameController::Instance.get();
    // A game that is already paused is left as it is, so losing focus twice does not open the
    // panel again.
    if (!game || game->isGamePaused) return;
    if (UIManager* ui = game->uIManager.get()) ui->ShowSettingsMenu();
}

} // namespace

int RunWindowed(const Options& options) {
    if (!options.framingTraceFile.empty()) {
        std::fprintf(stderr,
                     "tiltyard: --framing-trace traces the headless game (add --headless)\n");
        return 2;
    }
    const std::string dataDir = RunDataFolder(options);
    if (std::string error = CheckOutputPaths(options, dataDir); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<LogSink> log = std::make_unique<DiscardLog>();
    if (options.logFile == "-")
        log = std::make_unique<StdoutLog>();
    else if (!options.logFile.empty()) {
        auto file = std::make_unique<FileLog>(options.logFile);
        if (!file->ok()) {
            std::fprintf(stderr, "tiltyard: cannot write the log file '%s'\n",
                         options.logFile.c_str());
            return 2;
        }
        log = std::move(file);
    }
    // Without --seed the clock picks one; the mask keeps the low 31 bits, so it lies in 0 to
    // 2147483647.
    const unsigned long long seed = options.seed.value_or(static_cast<unsigned long long>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff));

    // Declared before the world it is attached to, so it is destroyed after it.
    UiTrace trace;
    if (!trace.Open(options.uiTraceFile)) {
        std::fprintf(stderr, "tiltyard: cannot write the ui trace '%s'\n",
                     options.uiTraceFile.c_str());
        return 2;
    }
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);

    World world;
    world.random().Seed(seed);
    world.services().Provide<LogSink>(std::move(log));
    world.services().Provide<KeyValueStore>(OpenSaveStore(dataDir));
    world.services().Provide<Publisher>(std::make_unique<FilePublisher>(dataDir));
    trace.Attach(world);
    InstallGameContent(world, {.generateRoad = options.generateRoad});
    world.LoadSceneNow(0);

    DesktopOptions desktop;
    desktop.onPause = OpenSettingsPanel;
    // Asking for exactly the default number of seconds counts as not asking, and closeAfterSeconds
    // keeps its own default.
    if (options.seconds != Options{}.seconds) desktop.closeAfterSeconds = options.seconds;
    return RunDesktop(world, desktop);
}

} // namespace ty
