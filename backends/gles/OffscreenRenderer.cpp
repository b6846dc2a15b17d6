#include "backends/gles/OffscreenRenderer.h"

#include "backends/gles/Gl.h"

namespace ty::gles {

OffscreenRenderer* OffscreenRenderer::Shared(std::string* error) {
    // Tried once: a machine without EGL stays without it for the whole process. Never
    // torn down: the GL driver is unloaded at exit in its own time, and tearing the
    // context down from a static destructor races it.
    static std::string reason;
    static OffscreenRenderer* shared = [] {
        auto* r = new OffscreenRenderer();
        if (!r->Init(&reason)) {
            delete r;
            r = nullptr;
        }
        return r;
    }();
    if (!shared && error) *error = reason;
    return shared;
}

bool OffscreenRenderer::Init(std::string* error) {
    if (!context_.Create(error)) return false;
    return renderer_.Init(error);
}

bool OffscreenRenderer::Draw(const FrameDraw& frame, int width, int height, int samples) {
    context_.MakeCurrent();
    if (!target_.Create(width, height, samples)) return false;
    target_.Bind();
    renderer_.Render(frame, width, height);
    return true;
}

void OffscreenRenderer::Finish() { glFinish(); }

} // namespace ty::gles
