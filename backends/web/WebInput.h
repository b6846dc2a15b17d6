// Touch and mouse input from the page's canvas, through html5.h callbacks (never GLFW's,
// which counts a tap twice and loses its position).
//
//   WebInput input("#canvas");             // registers the callbacks
//   input.Feed(world);                     // once a frame, before world.Step
//
// Positions become screen pixels of the canvas backing store, origin bottom left. Every
// handler is registered non-passive and prevents the default, so taps never scroll, zoom,
// select or fire the emulated mouse events that would count a tap twice.
#pragma once

#include "platform/PointerPacer.h"

#include <string>

namespace ty {

class World;

class WebInput {
  public:
    explicit WebInput(std::string target);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void Feed(World& world); // hands this frame's share of the events to the world
    void Push(const PointerEvent& e) { pacer_.Push(e); }
    // Canvas CSS pixels to screen pixels (y up).
    Vector2 ToScreen(double cssX, double cssY) const;

  private:
    std::string target_;
    PointerPacer pacer_;
};

} // namespace ty
