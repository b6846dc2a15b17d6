// The game in a desktop window: GLFW with a GL ES 3 context, the shared renderer, mouse
// input, OpenAL sound, links through xdg-open and share through the clipboard.
//
//   DesktopOptions options;
//   options.onPause = [&] { uiManager->OpenSettings(); };   // focus lost or minimised
//   return RunDesktop(world, options);                       // until the window closes
//
// The window is portrait 540x960 (screen units, scaled by the monitor's content scale),
// resizable; the world's screen is the framebuffer in pixels, so the UI reference scales
// to fit and the scene fills the rest. The left mouse button is the primary pointer, in
// pixels with the origin at the bottom left.
#pragma once

#include <functional>
#include <string>

namespace ty {

class World;

struct DesktopOptions {
    std::string title = "tiltyard";
    int width = 540; // screen units
    int height = 960;
    bool sound = true;             // false: stay silent without touching a sound device
    std::function<void()> onPause; // the window lost focus or was minimised
    std::function<void()> onFrame; // after each frame is shown (tests, recorders)
    double closeAfterSeconds = 0;  // > 0: close by itself after this much real time
};

// Runs frames until the window closes; 0 on a normal close, 1 when no window could be
// opened (the reason on standard error).
int RunDesktop(World& world, const DesktopOptions& options = {});

} // namespace ty
