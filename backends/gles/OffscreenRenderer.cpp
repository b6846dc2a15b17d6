#include "backends/gles/OffscreenRenderer.h"

#include "backends/gles/Gl.h"

#include <memory>

namespace ty::gles {

OffscreenRenderer* OffscreenRenderer::Shared(std::string* error) {
    // Tried once: a machine without EGL stays without it for the whole process.
    static std::string reason;
    static std::unique_ptr<OffscreenRenderer> shared = [] {
        auto r = std::make_unique<OffscreenRenderer>();
        if (!r->Init(&reason)) r.reset();
        return r;
    }();
    if (!shared && error) *error = reason;
    return shared.get();
}

bool OffscreenRenderer::Init(std::string* error) {
    if (!context_.Create(error)) return false;
    return renderer_.Init(error);
}

bool OffscreenRenderer::Draw(const FrameDraw& frame, int width, int height) {
    context_.MakeCurrent();
    if (!target_.Create(width, height)) return false;
    target_.Bind();
    renderer_.Render(frame, width, height);
    return true;
}

void OffscreenRenderer::Finish() { glFinish(); }

} // namespace ty::gles
