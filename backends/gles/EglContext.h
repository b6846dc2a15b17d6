// A GL ES 3 context with no window and no display, through EGL on Mesa's surfaceless
// platform (llvmpipe when there is no GPU). Desktop only; the web build never sees it.
//
//   EglContext egl;
//   if (!egl.Create(&error)) { skip: error says why }
//   ... GL calls; draw into an OffscreenTarget ...
#pragma once

#include <string>

namespace ty::gles {

class EglContext {
  public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Creates the context and makes it current; false with a reason when EGL has no device.
    bool Create(std::string* error = nullptr);
    bool MakeCurrent();
    bool valid() const { return context_ != nullptr; }
    // The GL_RENDERER string, for logs ("llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string rendererName() const;

  private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

} // namespace ty::gles
