/*
 * Keeps one set of renderbuffers for drawing and hands the picture back as bytes. Create builds
 * them and keeps them while size and sample count stay the same, Bind directs drawing into them,
 * and ReadRgba copies the pixels out. With multisampling a second, single-sample framebuffer
 * stands between drawing and reading. Create and ReadRgba both change the bound framebuffer, so
 * Bind comes before each frame's drawing. All of it, the destructor included, needs the GL context
 * current.
 */
#include "backends/gles/OffscreenTarget.h"

#include "backends/gles/Gl.h"

#include <algorithm>
#include <cstring>

namespace ty::gles {

OffscreenTarget::~OffscreenTarget() { Release(); }

// GL ignores the name 0 in deletes, so this also cleans up a half-built or empty target.
void OffscreenTarget::Release() {
    GLuint framebuffers[] = {framebuffer_, resolve_};
    glDeleteFramebuffers(2, framebuffers);
    GLuint renderbuffers[] = {color_, depth_, resolveColor_};
    glDeleteRenderbuffers(3, renderbuffers);
    framebuffer_ = color_ = depth_ = resolve_ = resolveColor_ = 0;
    width_ = height_ = samples_ = 0;
}

bool OffscreenTarget::Create(int width, int height, int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Clamped before the comparison below: where GL offers 4, a request for 8 becomes 4 and
    // matches the stored 4 next time. A request of 1 or less becomes 0, plain storage.
    samples = samples > 1 ? std::min(samples, int(most)) : 0;
    if (width == width_ && height == height_ && samples == samples_ && framebuffer_) return true;
    Release();
    if (width <= 0 || height <= 0) return false;
    auto storage = [&](GLuint& buffer, GLenum format, int count) {
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, width, height);
    };
    storage(color_, GL_RGBA8, samples);
    storage(depth_, GL_DEPTH24_STENCIL8, samples);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples > 1) {
        // Multisampled pixels cannot be read: they are resolved into this one first.
        storage(resolveColor_, GL_RGBA8, 0);
        glGenFramebuffers(1, &resolve_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolve_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColor_);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        Release();
        return false;
    }
    // Recorded only on success; after a failure the size stays 0 and ReadRgba returns an empty
    // vector.
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

std::vector<uint8_t> OffscreenTarget::ReadRgba() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    if (pixels.empty()) return pixels;
    if (resolve_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // The blit left the multisampled framebuffer bound for reading; glReadPixels needs the
        // resolved one.
        glBindFramebuffer(GL_FRAMEBUFFER, resolve_);
    } else {
        Bind();
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends inward; with height 5, 0 with 4 and 1 with 3, while row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = pixels.data() + y * row;
        uint8_t* b = pixels.data() + (height_ - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

} // namespace ty::gles
