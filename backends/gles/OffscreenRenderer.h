// The renderer with its own windowless context and framebuffer, for screenshots, tests
// and benchmarks. One per process, made on first use.
//
//   std::string why;
//   OffscreenRenderer* r = OffscreenRenderer::Shared(&why);   // null: no EGL device
//   r->Draw(frame, 1080, 1920);
//   std::vector<uint8_t> rgba = r->ReadRgba();
#pragma once

#include "backends/gles/DrawList.h"
#include "backends/gles/EglContext.h"
#include "backends/gles/OffscreenTarget.h"
#include "backends/gles/Renderer.h"

#include <string>
#include <vector>

namespace ty::gles {

class OffscreenRenderer {
  public:
    // The process's offscreen renderer; null with the reason when none can be made.
    static OffscreenRenderer* Shared(std::string* error = nullptr);

    // `samples` > 1 smooths edges by multisampling (screenshots); benchmarks use 0.
    bool Draw(const FrameDraw& frame, int width, int height, int samples = 0);
    // Waits for the frame to finish (what a benchmark times).
    void Finish();
    std::vector<uint8_t> ReadRgba() const { return target_.ReadRgba(); }
    const RenderStats& stats() const { return renderer_.stats(); }
    // The next frame sets every GL state afresh and lays out its instances anew (see
    // Renderer::ForgetGlState).
    void ForgetGlState() { renderer_.ForgetGlState(); }
    std::string rendererName() const { return context_.rendererName(); }

  private:
    bool Init(std::string* error);
    EglContext context_;
    Renderer renderer_;
    OffscreenTarget target_;
};

} // namespace ty::gles
