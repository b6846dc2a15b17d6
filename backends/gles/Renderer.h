// Draws a FrameDraw with GL ES 3.0 into the bound framebuffer.
//
//   Renderer renderer;                       // a GL ES 3 context must be current
//   if (!renderer.Init(&error)) ...
//   renderer.Render(frame, width, height);
//   int calls = renderer.stats().drawCalls;
//
// Batching keeps a frame to a handful of draw calls: one instanced call per mesh kind for
// opaque meshes, runs of the same mesh for sorted translucent ones (with WEBGL_multi_draw, one
// call for each pass's batches of a winding), one call for all blob shadows and one merged
// buffer for the whole UI. Every instance and shadow of a frame goes up in one texture.
#pragma once

#include "backends/gles/DrawList.h"

#include <memory>
#include <string>

namespace ty::gles {

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int uiQuads = 0;
};

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the programs and uploads meshes and the font atlas; false with a reason.
    bool Init(std::string* error = nullptr);
    bool ready() const;
    void Render(const FrameDraw& frame, int width, int height);
    // GL state is kept from one Render to the next, and the frame's vertex array stays bound:
    // whoever else draws with the context in between binds vertex array 0 before binding any
    // buffer, and calls this afterwards.
    void ForgetGlState();
    const RenderStats& stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ty::gles
