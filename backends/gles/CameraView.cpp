#include "backends/gles/SceneWalker.h"

namespace ty::gles {

// Until the engine's cameras land there is no view to draw the scene from.
bool MainCameraView(World&, float, SceneView&) { return false; }

} // namespace ty::gles
