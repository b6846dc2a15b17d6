// The built-in headless players: they press only what a person could press.
//
//   auto player = MakeAutoPlayer(Autoplay::Win);
//   player->BeforeFrame(world);   // queues this frame's presses in world.input()
#pragma once

#include "app/Options.h"

#include "platform/PointerPacer.h"

#include <memory>
#include <string>
#include <string_view>

namespace ty {

class World;

// Presses waiting to reach the world, one per frame (the runner releases them).
struct PressQueue {
    using Default = PressQueue;
    PointerPacer pacer;
};

class AutoPlayer {
  public:
    virtual ~AutoPlayer() = default;
    virtual void BeforeFrame(World& world) = 0;
};

// Null for Autoplay::None.
std::unique_ptr<AutoPlayer> MakeAutoPlayer(Autoplay mode);

// Presses the centre of the active UI control named `name`; false when there is none.
bool PressControl(World& world, std::string_view name);
// A press at screen pixel (x, y), origin bottom left.
void PressAt(World& world, float x, float y);

} // namespace ty
