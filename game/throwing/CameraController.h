// Placeholder camera component of the scene; it has no behaviour.
#pragma once

#include "platform/Component.h"

namespace ty {

class CameraController : public Component {};

} // namespace ty
