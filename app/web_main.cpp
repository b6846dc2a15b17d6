// The game in a browser: the same world and scene as the desktop, driven by the page's
// animation frames, with touch input, localStorage saves and the page's own services.
#include "backends/web/LocalStorageStore.h"
#include "backends/web/WebAudio.h"
#include "backends/web/WebFrameStats.h"
#include "backends/web/WebInput.h"
#include "backends/web/WebInspect.h"
#include "backends/web/WebLog.h"
#include "backends/web/WebPage.h"
#include "backends/web/WebServices.h"
#include "platform/FrameTimes.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/audio/AudioMixer.h"

#ifndef TY_WEB_CONTENT
#define TY_WEB_CONTENT 0
#endif
#ifndef TY_WEB_AUTOPLAY
#define TY_WEB_AUTOPLAY 0
#endif
#if TY_WEB_CONTENT
#include "content/GameContent.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#endif
#if TY_WEB_AUTOPLAY
#include "app/AutoPlayer.h"
#endif

#if TY_WEB_GLES && __has_include("backends/gles/SceneWalker.h")
#define TY_WEB_RENDERER 1
#include "backends/gles/Renderer.h"
#include "backends/gles/SceneWalker.h"
#else
#define TY_WEB_RENDERER 0
#endif

#include <GLES3/gl3.h>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <memory>

namespace ty {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kFixedFrame = 1.0 / 60;
constexpr int kMaxStepsPerFrame = 16;

struct WebApp {
    World world;
    WebPage page{kCanvas};
    WebInput input{kCanvas};
    WebStatus status;
    WebAudio* audio = nullptr; // owned by the world's services
    const WebLog* log = nullptr;
    const WebPublisher* publisher = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    FrameTimes frameTimes; // CPU time of each animation frame: steps and draw submission
    // What the frame did beside its parts' times, for frameStats' slow frames.
    double botMs = 0;                 // this frame's built-in player, so far
    unsigned long long fillsSeen = 0; // the audio's fills at the last frame
    bool idleRan = false;             // idle-time work since the last frame
    // ?autoplay=win|lose|random: the headless game's built-in player, on fixed 1/60 s frames
    // (`steps` of them per animation frame with ?speed=N), so a seeded run replays exactly.
    bool fixedFrames = false;
    int steps = 1;
    bool clipsWaiting = true; // sounds still to be made in idle time
#if TY_WEB_AUTOPLAY
    std::unique_ptr<AutoPlayer> player;
#endif
#if TY_WEB_RENDERER
    gles::Renderer renderer; // made once the context is current
    gles::SceneWalker walker;
#endif
};

WebApp* app = nullptr;

// The game's log stays in the page (window.tiltyard.log()); what keeps the game from running
// as asked goes to standard error, which the page also shows on the console.
void Problem(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

bool CreateContext(WebApp& a) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    // Dense screens (phones) are sharp by their pixels alone, and multisampling a 2x backing
    // store costs more than it shows; big pixels (desktop monitors) get it.
    attrs.antialias = emscripten_get_device_pixel_ratio() < 1.5 ? EM_TRUE : EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    // The renderer asks for the one extension it uses (multi-draw) itself; turning every
    // extension on costs the start about 100 ms on a slow phone.
    attrs.enableExtensionsByDefault = EM_FALSE;
    a.gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (a.gl <= 0) return false;
    emscripten_webgl_make_context_current(a.gl);
#if TY_WEB_RENDERER
    std::string why;
    if (!a.renderer.Init(&why)) Problem("The renderer could not start: " + why);
#endif
    return true;
}

void ProvideServices(WebApp& a) {
    Services& s = a.world.services();
    auto log = std::make_unique<WebLog>(WebPage::Query("log") == "1");
    a.log = log.get();
    s.Provide<LogSink>(std::move(log));
    s.Provide<KeyValueStore>(std::make_unique<LocalStorageStore>());
    auto publisher = std::make_unique<WebPublisher>();
    a.publisher = publisher.get();
    s.Provide<Publisher>(std::move(publisher));
    s.Provide<Haptics>(std::make_unique<WebHaptics>());
    s.Provide<Links>(std::make_unique<WebLinks>());
    auto audio = std::make_unique<WebAudio>();
    a.audio = audio.get();
    s.Provide<AudioOutput>(std::move(audio));
}

// Opens the settings panel (which holds time at 0) unless it is open already; nothing
// closes it but the player.
void PauseIntoSettings(WebApp& a) {
#if TY_WEB_CONTENT
    a.world.MakeCurrent();
    auto* game = GameController::Instance.get();
    auto* ui = game ? game->uIManager.get() : nullptr;
    if (ui && !game->isGamePaused) ui->ShowSettingsMenu();
#else
    (void)a;
#endif
}

// A page sent to the background pauses the game as the desktop does on focus loss, and the
// sound stops; a phone turned to landscape (the page then asks for portrait) pauses it too.
// Back in portrait the panel stays until the player closes it.
void WatchPage(WebApp& a) {
    a.page.onHidden = [&a] {
        a.audio->Suspend();
        PauseIntoSettings(a);
    };
    a.page.onVisible = [&a] { a.audio->Resume(); };
    a.page.onSideways = [&a] { PauseIntoSettings(a); };
}

// The sounds are made in the page's idle time, not in a frame: a step of the longer ones
// takes 15-25 ms on a phone, a frame's whole budget. What the browser leaves free is used,
// less a little for its own work; when it found no time for a while, one step.
void MakeSoundsWhenIdle(WebApp& a) {
    a.page.onIdle = [&a](double seconds) {
        constexpr double kMargin = 0.001, kLeast = 0.001;
        a.idleRan = true;
        a.world.MakeCurrent();
        auto* mixer = a.world.FindSystem<AudioMixer>();
        if (!mixer || (seconds > 0 && seconds - kMargin < kLeast)) return;
        a.clipsWaiting = mixer->MakeWaiting(std::max(seconds - kMargin, 0.0));
    };
}

// A level is in play from its start to a result panel, unless the game is paused or hidden.
bool LevelInPlay(WebApp& a) {
#if TY_WEB_CONTENT
    auto* game = GameController::Instance.get();
    auto* ui = game ? game->uIManager.get() : nullptr;
    if (a.page.hidden() || !ui || !game->isGameStarted || game->isGamePaused || game->isGameOver)
        return false;
    auto shown = [](const Ref<GameObject>& panel) {
        GameObject* p = panel.get();
        return p && p->activeInHierarchy();
    };
    return !shown(ui->gameOverWonPanel) && !shown(ui->gameOverLostPanel);
#else
    (void)a;
    return false;
#endif
}

std::optional<unsigned long long> QueryNumber(const char* name) {
    auto text = WebPage::Query(name);
    unsigned long long value = 0;
    if (!text) return std::nullopt;
    auto [end, err] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (err != std::errc() || end != text->data() + text->size()) {
        Problem(std::string("Ignoring ?") + name + "=" + *text + ": not a whole number");
        return std::nullopt;
    }
    return value;
}

// The scene, seeded from ?seed=N (else the clock), and the built-in player if one was asked for.
void StartGame(WebApp& a) {
    unsigned long long seed =
        QueryNumber("seed").value_or(static_cast<unsigned long long>(emscripten_get_now() * 1000));
    a.world.random().Seed(seed);
    if (auto speed = QueryNumber("speed"))
        a.steps = static_cast<int>(std::clamp<unsigned long long>(*speed, 1, kMaxStepsPerFrame));
    if (auto mode = WebPage::Query("autoplay")) {
#if TY_WEB_AUTOPLAY
        Autoplay play = *mode == "win"      ? Autoplay::Win
                        : *mode == "lose"   ? Autoplay::Lose
                        : *mode == "random" ? Autoplay::Random
                                            : Autoplay::None;
        a.player = MakeAutoPlayer(play);
        if (a.player)
            a.fixedFrames = true;
        else
            Problem("Ignoring ?autoplay=" + *mode + ": use win, lose or random");
#else
        Problem("Ignoring ?autoplay=" + *mode + ": this build has no built-in player");
#endif
    }
#if TY_WEB_CONTENT
    InstallGameContent(a.world, {});
    a.world.LoadSceneNow(0);
#endif
}

// Without the renderer (or if it failed): the title colours, so the page shows it is alive.
void DrawPlaceholder(const ScreenSize& s) {
    glViewport(0, 0, s.width, s.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.36f, 0.62f, 0.86f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, s.width, s.height / 3);
    glClearColor(0.42f, 0.70f, 0.30f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(s.width / 4, s.height / 3, s.width / 2, s.height / 10);
    glClearColor(0.55f, 0.50f, 0.46f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// The draw list's walk, then its submission; `walkedMs` is the clock between the two.
void Draw(WebApp& a, double& walkedMs) {
    const ScreenSize& s = a.world.screen();
#if TY_WEB_RENDERER
    // Without the scene there is nothing to look at but the sky: keep the placeholder.
    if (TY_WEB_CONTENT && a.renderer.ready()) {
        const gles::FrameDraw& list = a.walker.Walk(a.world, s.width, s.height);
        walkedMs = emscripten_get_now();
        a.renderer.Render(list, s.width, s.height);
        return;
    }
#endif
    walkedMs = emscripten_get_now();
    DrawPlaceholder(s);
}

// One world frame: the player's taps first, the built-in player's presses when none came.
void Step(WebApp& a, double seconds) {
    size_t before = a.world.input().queued.size();
    a.input.Feed(a.world);
#if TY_WEB_AUTOPLAY
    if (a.player) {
        double lookMs = emscripten_get_now();
        a.player->BeforeFrame(a.world);
        a.botMs += emscripten_get_now() - lookMs;
        if (a.world.input().queued.size() == before)
            a.world.services().Get<PressQueue>().pacer.Release(a.world.input());
    }
#endif
    (void)before;
    a.world.Step(seconds);
    if (a.world.input().pointerDown) ++a.status.presses;
}

EM_BOOL Frame(double rafMs, void*) {
    WebApp& a = *app;
    double startMs = emscripten_get_now();
    const uint64_t shape = a.world.structureVersion();
    const unsigned long long lines = a.log->count(), events = a.publisher->sent();
    const bool resized = a.page.FitCanvas(a.world.screen());
    double seconds = a.page.FrameSeconds(rafMs);
    a.botMs = 0;
    if (a.fixedFrames) {
        for (int i = 0; i < a.steps; ++i)
            Step(a, kFixedFrame);
    } else {
        Step(a, seconds);
    }
    const double steppedMs = emscripten_get_now();
    double walkedMs = 0;
    Draw(a, walkedMs);
    const double endMs = emscripten_get_now();

    FrameTimes::Parts parts;
    parts.bot = static_cast<float>(a.botMs);
    parts.step = static_cast<float>(steppedMs - startMs - a.botMs);
    parts.walk = static_cast<float>(walkedMs - steppedMs);
    parts.submit = static_cast<float>(endMs - walkedMs);
    auto mark = [&](bool on, FrameTimes::Mark m) {
        if (on) parts.marks |= m;
    };
    mark(a.world.structureVersion() != shape, FrameTimes::kShapeChanged);
    mark(a.log->count() != lines, FrameTimes::kLogged);
    mark(a.publisher->sent() != events, FrameTimes::kPublished);
    mark(a.audio->fills() != a.fillsSeen, FrameTimes::kAudioBefore);
    mark(a.idleRan, FrameTimes::kIdleBefore);
    mark(resized, FrameTimes::kResized);
    a.fillsSeen = a.audio->fills();
    a.idleRan = false;
    a.frameTimes.Add(endMs - startMs, parts);
    ++a.status.frames;
    a.status.timeScale = a.world.clock().timeScale;
    a.status.paused = a.page.hidden() || a.world.clock().timeScale == 0;
    a.status.playing = LevelInPlay(a);
    a.page.Publish(a.status);
    if (a.status.frames == 1) a.page.FirstFrameDrawn();
    if (a.clipsWaiting && a.audio->rendersSound()) a.page.RequestIdle();
    return EM_TRUE;
}

} // namespace
} // namespace ty

int main() {
    using namespace ty;
    app = new WebApp(); // lives as long as the page
    app->status.game = TY_WEB_CONTENT;
    ProvideServices(*app);
    WatchPage(*app);
    MakeSoundsWhenIdle(*app);
    if (!CreateContext(*app)) {
        Problem("WebGL 2 is not available in this browser");
        return 1;
    }
    app->page.FitCanvas(app->world.screen());
    StartGame(*app);
    InstallUiInspector(app->world, kCanvas);
    InstallFrameStats(app->frameTimes);
    emscripten_request_animation_frame_loop(Frame, nullptr);
    return 0;
}
