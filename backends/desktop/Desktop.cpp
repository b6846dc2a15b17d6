/*
 * Runs the game in a GLFW window until that window closes. The loop polls events, steps the world
 * by the real time gone by, then has the walker turn the world into a frame for the renderer to
 * draw. Callbacks reach the world through a WindowState hung on the window, and turn the mouse
 * into pointer events and a lost focus into the pause hook. The renderer and that state live in a
 * block that ends before the window is destroyed.
 */
#include "backends/desktop/Desktop.h"

#include "backends/desktop/DesktopLinks.h"
#include "backends/desktop/OpenAlOutput.h"
#include "backends/gles/Gl.h"
#include "backends/gles/Renderer.h"
#include "backends/gles/SceneWalker.h"
#include "platform/World.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>

namespace ty {
namespace {

struct WindowState {
    World* world;
    const DesktopOptions* options;
};

WindowState& StateOf(GLFWwindow* window) {
    return *static_cast<WindowState*>(glfwGetWindowUserPointer(window));
}

// Window coordinates (origin top left, screen units) to framebuffer pixels (origin bottom
// left), which is what the engine's input expects.
Vector2 PointerPixels(GLFWwindow* window, double x, double y) {
    int w = 1, h = 1, fw = 1, fh = 1;
    glfwGetWindowSize(window, &w, &h);
    glfwGetFramebufferSize(window, &fw, &fh);
    // A window without area would divide by zero below.
    if (w <= 0 || h <= 0) return {0, 0};
    // In a 540x960 window with a 1080x1920 framebuffer, the point (100, 200) becomes (200, 1520):
    // both axes double, and y is first flipped to 960 - 200 = 760.
    return {float(x * fw / w), float((h - y) * fh / h)};
}

void OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    // The button callback carries no position, so it has to be asked for.
    glfwGetCursorPos(window, &x, &y);
    const auto kind = action == GLFW_PRESS ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
    StateOf(window).world->input().Push({kind, -1, PointerPixels(window, x, y)});
}

void OnCursor(GLFWwindow* window, double x, double y) {
    // Moves count only while the left button is held, so the engine sees drags but no hovering.
    if (glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) != GLFW_PRESS) return;
    StateOf(window).world->input().Push(
        {PointerEvent::Kind::Move, -1, PointerPixels(window, x, y)});
}

void Pause(GLFWwindow* window) {
    const WindowState& s = StateOf(window);
    // Calling an empty std::function would throw.
    if (!s.options->onPause) return;
    s.world->MakeCurrent(); // the hook runs game code, which talks to the current world
    s.options->onPause();
}

void OnFocus(GLFWwindow* window, int focused) {
    if (!focused) Pause(window);
}

// Minimising may also take the focus away, so the pause hook can run twice for one minimise and
// has to cope with that.
void OnIconify(GLFWwindow* window, int iconified) {
    if (iconified) Pause(window);
}

void OnError(int code, const char* text) {
    std::fprintf(stderr, "GLFW error %d: %s\n", code, text);
}

GLFWwindow* OpenWindow(const DesktopOptions& options) {
    // Hints persist between windows; the reset drops any fallback hints left by an earlier call.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SAMPLES, 4);
    // The native context API first (GLX or Wayland's EGL), then EGL, then without MSAA.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Hints add up over the attempts, so the third one still asks for EGL as well as for no
        // multisampling.
        if (attempt == 1) glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        if (attempt == 2) glfwWindowHint(GLFW_SAMPLES, 0);
        if (GLFWwindow* w = glfwCreateWindow(options.width, options.height, options.title.c_str(),
                                             nullptr, nullptr))
            return w;
    }
    return nullptr;
}

} // namespace

int RunDesktop(World& world, const DesktopOptions& options) {
    // GLFW accepts this before glfwInit, so errors from the initialisation are printed too.
    glfwSetErrorCallback(OnError);
    if (!glfwInit()) {
        std::fprintf(stderr, "cannot open a window: no display to show it on\n");
        return 1;
    }
    GLFWwindow* window = OpenWindow(options);
    if (!window) {
        std::fprintf(stderr, "cannot open a window with a GL ES 3 context\n");
        glfwTerminate();
        return 1;
    }
    // The renderer's GL calls and the swap interval both need a current context, so this comes
    // first.
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    // Doubles as the loop's guard: when the renderer fails to start, no frame runs but the cleanup
    // below still does.
    int code = 0;
    {
        gles::Renderer renderer;
        gles::SceneWalker walker;
        std::string why;
        if (!renderer.Init(&why)) {
            std::fprintf(stderr, "cannot start the renderer: %s\n", why.c_str());
            code = 1;
        }
        // The window keeps a bare pointer to this local, which is set before the callbacks that
        // read it are installed.
        WindowState state{&world, &options};
        glfwSetWindowUserPointer(window, &state);
        glfwSetMouseButtonCallback(window, OnMouseButton);
        glfwSetCursorPosCallback(window, OnCursor);
        glfwSetWindowFocusCallback(window, OnFocus);
        glfwSetWindowIconifyCallback(window, OnIconify);

        // The lambda holds the bare window pointer, which is why this service is replaced before
        // the window is destroyed.
        world.services().Provide<Links>(std::make_unique<DesktopLinks>(
            [window](const std::string& text) { glfwSetClipboardString(window, text.c_str()); }));
        if (options.sound) world.services().Provide<AudioOutput>(std::make_unique<OpenAlOutput>());

        const double start = glfwGetTime();
        double last = start;
        while (code == 0 && !glfwWindowShouldClose(window)) {
            glfwPollEvents();
            const double now = glfwGetTime();
            int fw = 0, fh = 0;
            glfwGetFramebufferSize(window, &fw, &fh);
            // While minimised the framebuffer is 0x0; the world then keeps its last real size.
            if (fw > 0 && fh > 0) world.screen() = {fw, fh};
            // The step covers the whole previous pass, including its drawing and its wait for the
            // display.
            world.Step(now - last);
            last = now;
            if (fw > 0 && fh > 0) {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                renderer.Render(walker.Walk(world, fw, fh), fw, fh);
                glfwSwapBuffers(window);
            } else {
                // With no buffer swap to pace it, the loop would spin; an event still ends the
                // wait early.
                glfwWaitEventsTimeout(0.05); // minimised: nothing to draw
            }
            if (options.onFrame) options.onFrame();
            // This only raises the close flag, so the pass finishes and the loop test ends the
            // run.
            if (options.closeAfterSeconds > 0 && now - start >= options.closeAfterSeconds)
                glfwSetWindowShouldClose(window, GLFW_TRUE);
        }
        // The window's services go with it.
        world.services().Provide<Links>(std::make_unique<Links::Default>());
        world.services().Provide<AudioOutput>(std::make_unique<AudioOutput::Default>());
    }
    glfwDestroyWindow(window);
    // GLFW stays initialised to the end of the process: terminating it unloads the GL
    // driver, which then cannot account for what it still holds (and a later RunDesktop
    // in the same process reuses it).
    return code;
}

} // namespace ty
