// The game in a browser: the same world and scene as the desktop, driven by the page's
// animation frames, with touch input, localStorage saves and the page's own services.
#include "backends/web/LocalStorageStore.h"
#include "backends/web/WebAudio.h"
#include "backends/web/WebInput.h"
#include "backends/web/WebPage.h"
#include "backends/web/WebServices.h"
#include "platform/Log.h"
#include "platform/World.h"

#ifndef TY_WEB_CONTENT
#define TY_WEB_CONTENT 0
#endif
#if TY_WEB_CONTENT
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#endif

#if TY_WEB_GLES && __has_include("backends/gles/SceneWalker.h")
#define TY_WEB_RENDERER 1
#include "backends/gles/Renderer.h"
#include "backends/gles/SceneWalker.h"
#else
#define TY_WEB_RENDERER 0
#endif

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <memory>

namespace ty {
namespace {

constexpr const char* kCanvas = "#canvas";

struct WebApp {
    World world;
    WebPage page{kCanvas};
    WebInput input{kCanvas};
    WebStatus status;
    WebAudio* audio = nullptr; // owned by the world's services
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
#if TY_WEB_RENDERER
    gles::Renderer renderer; // made once the context is current
#endif
};

WebApp* app = nullptr;

bool CreateContext(WebApp& a) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_TRUE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    a.gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (a.gl <= 0) return false;
    emscripten_webgl_make_context_current(a.gl);
#if TY_WEB_RENDERER
    std::string why;
    if (!a.renderer.Init(&why)) Debug::Log("The renderer could not start: " + why);
#endif
    return true;
}

void ProvideServices(WebApp& a) {
    Services& s = a.world.services();
    s.Provide<KeyValueStore>(std::make_unique<LocalStorageStore>());
    s.Provide<Publisher>(std::make_unique<WebPublisher>());
    s.Provide<Haptics>(std::make_unique<WebHaptics>());
    s.Provide<Links>(std::make_unique<WebLinks>());
    auto audio = std::make_unique<WebAudio>();
    a.audio = audio.get();
    s.Provide<AudioOutput>(std::move(audio));
}

// A page sent to the background pauses the game as the desktop does on focus loss: the
// settings panel opens (and holds time at 0) unless it already is, and the sound stops.
void WatchPage(WebApp& a) {
    a.page.onHidden = [&a] {
        a.audio->Suspend();
#if TY_WEB_CONTENT
        a.world.MakeCurrent();
        auto* game = GameController::Instance.get();
        auto* ui = game ? game->uIManager.get() : nullptr;
        if (ui && !game->isGamePaused) ui->ShowSettingsMenu();
#endif
    };
    a.page.onVisible = [&a] { a.audio->Resume(); };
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

void Draw(WebApp& a) {
    const ScreenSize& s = a.world.screen();
#if TY_WEB_RENDERER
    // Without the scene there is nothing to look at but the sky: keep the placeholder.
    if (TY_WEB_CONTENT && a.renderer.ready()) {
        a.renderer.Render(gles::BuildFrame(a.world, s.width, s.height), s.width, s.height);
        return;
    }
#endif
    DrawPlaceholder(s);
}

EM_BOOL Frame(double rafMs, void*) {
    WebApp& a = *app;
    a.page.FitCanvas(a.world.screen());
    double seconds = a.page.FrameSeconds(rafMs);
    a.input.Feed(a.world);
    a.world.Step(seconds);
    if (a.world.input().pointerDown) ++a.status.presses;
    Draw(a);
    ++a.status.frames;
    a.status.timeScale = a.world.clock().timeScale;
    a.status.paused = a.page.hidden() || a.world.clock().timeScale == 0;
    a.page.Publish(a.status);
    if (a.status.frames == 1) a.page.FirstFrameDrawn();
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
    if (!CreateContext(*app)) {
        Debug::Log("WebGL 2 is not available in this browser");
        return 1;
    }
    app->page.FitCanvas(app->world.screen());
    emscripten_request_animation_frame_loop(Frame, nullptr);
    return 0;
}
