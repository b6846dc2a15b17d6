// Turns a World into a FrameDraw: what the main camera sees, the UI canvases on top.
//
//   FrameDraw frame = BuildFrame(world, 1080, 1920);
//   renderer.Render(frame, 1080, 1920);
//
// Meshes: every drawn MeshRenderer with its first material slot (our meshes have one
// part each), posed by the nearest Animator above it (see Poses.h); blob shadows under
// every animated object whose controller has "isRunning" (the horses). The CameraBrain's
// shake moves the view; the FeedbackSystem's flash covers the screen; the first enabled
// PostProcessVolume gives the vignette. UI: every element of UISystem back to front, in
// the world's screen pixels scaled to the target; a VideoPlayer's element shows its clip.
#pragma once

#include "backends/gles/DrawList.h"

namespace ty {
class World;
}

namespace ty::gles {

FrameDraw BuildFrame(World& world, int width, int height);

// Parts of BuildFrame, each usable alone.
// The main camera's view; false when there is no camera (the scene is then not drawn).
bool MainCameraView(World& world, float aspect, SceneView& out);
void AppendMeshes(World& world, FrameDraw& frame);
void AppendUi(World& world, int width, int height, FrameDraw& frame);

} // namespace ty::gles
