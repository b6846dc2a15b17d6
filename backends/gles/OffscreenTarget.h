// A colour and depth framebuffer object to draw into and read back.
//
//   OffscreenTarget target;
//   target.Create(1080, 1920);          // or Create(1080, 1920, 4) for 4x multisampling
//   target.Bind();  renderer.Render(frame, 1080, 1920);
//   std::vector<uint8_t> rgba = target.ReadRgba();   // top row first
#pragma once

#include <cstdint>
#include <vector>

namespace ty::gles {

class OffscreenTarget {
  public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // (Re)creates the buffers at this size and sample count (clamped to what GL offers);
    // false when the framebuffer is incomplete.
    bool Create(int width, int height, int samples = 0);
    void Bind() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA bytes, top row first (the order image files use).
    std::vector<uint8_t> ReadRgba() const;

  private:
    void Release();
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    unsigned resolve_ = 0, resolveColor_ = 0; // multisampling only
    int width_ = 0, height_ = 0, samples_ = 0;
};

} // namespace ty::gles
