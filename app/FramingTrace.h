// What the camera shows each frame, for holding the framing of a run: the live view, where
// the riders stand on the screen, and the scene object closest to the lens.
//
//   FramingSample s = SampleFraming(world);      // after a frame
//   if (!s.player.spot.onScreen) ...
//   FramingTrace trace;  trace.Open("framing.jsonl");  ...  trace.Write(world);
//
// One JSON line per frame:
//   {"t":12.5,"view":"camGameplay","blending":false,"timeScale":1,"shake":0,"flash":0,
//    "player":{"name":"Player","fallen":false,"on":true,"x":0.47,"y":0.62,"depth":9.1,
//              "whole":true,"box":[0.31,0.4,0.62,0.8]},
//    "opponent":{...},"final":null,
//    "nearest":{"object":"Flag","gap":3.2,"share":0.004},"largest":{"object":"Face","share":0.05}}
// x and y are normalised screen coordinates from the top left; a fallen rider is traced by
// its ragdoll. "box" is the screen rectangle its drawn parts span (unclipped, so it may
// reach past 0..1), "whole" whether all of it is in the picture. "nearest" is the drawn object
// whose seen part lies closest beyond the near plane ("gap" in metres, 0 or less when it cuts it),
// "largest" the one spanning most of the screen; road, grass and the UI are left out of both.
#pragma once

#include "platform/camera/Framing.h"

#include <cstdio>
#include <string>

namespace ty {

class World;

struct RiderOnScreen {
    bool present = false;
    std::string name;
    bool fallen = false; // traced by its ragdoll
    ScreenPoint spot;
    ScreenBox body; // every drawn part of it (of its ragdoll once fallen)
};

struct FramingSample {
    double t = 0; // real time, as the ui trace counts it
    std::string view;
    bool blending = false;
    float timeScale = 1;
    float shake = 0; // metres the eye is moved by a shake
    float flash = 0; // alpha of the flash over the screen
    RiderOnScreen player, opponent, finalOpponent;
    std::string nearest;
    float nearestGap = 0;
    float nearestShare = 0;
    std::string largest;
    float largestShare = 0;
};

FramingSample SampleFraming(World& world);
std::string FramingLine(const FramingSample& sample);

class FramingTrace {
  public:
    // Opens the file; nothing is traced when `path` is empty. False when it cannot write.
    bool Open(const std::string& path);
    // One line for the frame the world has just settled.
    void Write(World& world);
    ~FramingTrace();

  private:
    std::FILE* file_ = nullptr;
};

} // namespace ty
