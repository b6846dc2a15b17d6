// The main camera and the virtual views of the run and the joust.
#pragma once

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace ty {
class VirtualCamera;
}

namespace ty::content {

struct CameraRig {
    Ref<VirtualCamera> intro;    // camIntro
    Ref<VirtualCamera> gameplay; // camGameplay
    Ref<VirtualCamera> end;      // vcamEnd
    Ref<VirtualCamera> front;    // vcamFront
    Ref<VirtualCamera> top;      // vcamTop
    Ref<VirtualCamera> player;   // vcamPlayer
    Ref<VirtualCamera> wedding;  // vcamWedding
};

// Views that follow `rider` (the player) and look at a point just ahead of it.
CameraRig BuildCameras(World& w, GameObject* rider);

} // namespace ty::content
