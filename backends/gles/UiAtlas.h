// One texture for everything the UI samples: the detailed sprites (baked once on the GPU
// from their distance-field shaders), the font's distance field and a white block for
// plain shapes. One texture and one read per pixel keep the UI pass to a single call.
//
//   UiAtlas atlas;
//   atlas.Build(&error);                 // GL context current
//   UvRect tile = atlas.SpriteTile(Sprite::Coin);
//   Vector2 uv = atlas.FontUv(glyph.uvMin);
#pragma once

#include "backends/gles/DrawList.h"

#include <string>

namespace ty::gles {

struct UvRect {
    Vector2 min{0.0f}, max{0.0f};
};

class UiAtlas {
  public:
    UiAtlas() = default;
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    bool Build(std::string* error);
    unsigned texture() const { return texture_; }

    // The sprite's texels (premultiplied RGBA); shapes drawn in the shader get White().
    UvRect SpriteTile(Sprite sprite) const;
    bool IsBaked(Sprite sprite) const;
    Vector2 White() const;
    // A coordinate of the font's own atlas, moved into this one.
    Vector2 FontUv(Vector2 fontUv) const;

  private:
    unsigned texture_ = 0;
    int fontRows_ = 0;
};

} // namespace ty::gles
