// The main camera and the virtual views of the run and the joust.
#pragma once

#include "platform/GameObject.h"

namespace ty {
class VirtualCamera;
}

namespace ty::content {

struct CameraRig {
    VirtualCamera* intro = nullptr;
    VirtualCamera* gameplay = nullptr;
    VirtualCamera* end = nullptr;
    VirtualCamera* front = nullptr;
    VirtualCamera* top = nullptr;
    VirtualCamera* player = nullptr;
    VirtualCamera* wedding = nullptr;
};

// Views that follow `rider` (the player) and look at a point just ahead of it.
CameraRig BuildCameras(World& w, GameObject* rider);

} // namespace ty::content
