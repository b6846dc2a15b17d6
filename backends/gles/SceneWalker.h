// Turns a World into a FrameDraw: what the main camera sees, the UI canvases on top.
//
//   SceneWalker walker;                                  // one per world, kept
//   renderer.Render(walker.Walk(world, 1080, 1920), 1080, 1920);   // every frame
//   FrameDraw once = BuildFrame(world, 1080, 1920);      // a single picture
//
// Meshes as MeshWalker.h says: a walker kept from frame to frame reuses its buffers and does
// not work out again what did not change. The CameraBrain's shake moves the view; the
// FeedbackSystem's flash covers the screen; the first enabled PostProcessVolume gives the
// vignette. UI: every element of UISystem back to front, in
// the world's screen pixels scaled to the target; a VideoPlayer's element shows its clip.
#pragma once

#include "backends/gles/DrawList.h"

#include <memory>

namespace ty {
class World;
}

namespace ty::gles {

class SceneWalker {
  public:
    SceneWalker();
    ~SceneWalker();
    SceneWalker(const SceneWalker&) = delete;
    SceneWalker& operator=(const SceneWalker&) = delete;

    // This frame's draw list, valid until the next call.
    const FrameDraw& Walk(World& world, int width, int height);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

FrameDraw BuildFrame(World& world, int width, int height);

// Parts of BuildFrame, each usable alone.
// The main camera's view; false when there is no camera (the scene is then not drawn).
bool MainCameraView(World& world, float aspect, SceneView& out);
void AppendMeshes(World& world, FrameDraw& frame);
void AppendUi(World& world, int width, int height, FrameDraw& frame);

} // namespace ty::gles
