/*
 * Fills one texture with the font's distance field, the baked sprites and a white block, and turns
 * sprites and font coordinates into UVs inside it. Build must run first, with a GL context
 * current: it sizes the texture from the font, uploads the glyph rows, draws each baked sprite
 * into its tile through a temporary framebuffer, then makes the mipmaps. The UV methods divide by
 * a height worked out from fontRows_, so their results hold only once Build has set it. The bake
 * and the lookups read the same tile table.
 */
#include "backends/gles/UiAtlas.h"

#include "backends/gles/Font.h"
#include "backends/gles/Gl.h"
#include "backends/gles/GlProgram.h"
#include "backends/gles/Shaders.h"

#include <vector>

namespace ty::gles {
namespace {

// Layout: the wheel in a 512 tile at the bottom left, a white block beside it, 256 tiles in
// the rest of the sprite rows, the font's rows on top.
constexpr int kWidth = 1024, kSprites = 1024, kTile = 256, kMargin = 8;
// 520 is 65 * 8, so at mip level 3 the block still covers two whole texels across, and a sample at
// its centre blends white with white.
constexpr int kWhiteX = 520, kWhiteY = 8, kWhiteSize = 16;

// In texels from the bottom left, the origin glViewport uses too.
struct Tile {
    int x, y, size;
};

struct Placed {
    Sprite sprite;
    Tile tile;
};

// The tile beside the wheel's holds the white block, so nothing else goes there.
constexpr Placed kBaked[] = {
    {Sprite::Wheel, {0, 0, 2 * kTile}},
    {Sprite::Coin, {0, 2 * kTile, kTile}},
    {Sprite::Hand, {kTile, 2 * kTile, kTile}},
    {Sprite::Star, {2 * kTile, 2 * kTile, kTile}},
    {Sprite::Shield, {3 * kTile, 2 * kTile, kTile}},
    {Sprite::Gear, {0, 3 * kTile, kTile}},
    {Sprite::Lance, {kTile, 3 * kTile, kTile}},
    {Sprite::Pointer, {2 * kTile, 3 * kTile, kTile}},
    {Sprite::Facebook, {3 * kTile, 3 * kTile, kTile}},
    {Sprite::Instagram, {3 * kTile, 0, kTile}},
    {Sprite::Twitter, {2 * kTile, kTile, kTile}},
    {Sprite::Miss, {3 * kTile, kTile, kTile}},
};

const Placed* Find(Sprite s) {
    for (const Placed& p : kBaked)
        if (p.sprite == s) return &p;
    return nullptr;
}

// Rounds the font's rows up to a multiple of 4: 510 rows give 1024 + 512 = 1536. Divide v by this,
// not by 1024 + fontRows.
int AtlasHeight(int fontRows) { return kSprites + (fontRows + 3) / 4 * 4; }

} // namespace

UiAtlas::~UiAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool UiAtlas::IsBaked(Sprite s) const { return Find(s) != nullptr; }

UvRect UiAtlas::SpriteTile(Sprite s) const {
    const Placed* placed = Find(s);
    // A rect of no size: all four corners sample the same white point.
    if (!placed) return {White(), White()};
    const Tile t = placed->tile;
    const float h = float(AtlasHeight(fontRows_));
    // The margin grows with the tile: 8 texels of 256, 16 of the wheel's 512. The coin's u thus
    // runs from 8 / 1024 to 248 / 1024.
    const float margin = float(kMargin) * t.size / kTile;
    return {{(t.x + margin) / kWidth, (t.y + margin) / h},
            {(t.x + t.size - margin) / kWidth, (t.y + t.size - margin) / h}};
}

Vector2 UiAtlas::White() const {
    return {(kWhiteX + kWhiteSize * 0.5f) / kWidth,
            (kWhiteY + kWhiteSize * 0.5f) / float(AtlasHeight(fontRows_))};
}

Vector2 UiAtlas::FontUv(Vector2 uv) const {
    // Only v moves, since both atlases are equally wide. With 512 font rows, v 0.5 becomes (1024 +
    // 256) / 1536, about 0.833.
    return {uv.x, (kSprites + uv.y * fontRows_) / float(AtlasHeight(fontRows_))};
}

bool UiAtlas::Build(std::string* error) {
    const Font& font = Font::Embedded();
    if (font.atlasWidth() != kWidth) {
        if (error) *error = "font atlas has an unexpected width";
        return false;
    }
    fontRows_ = font.atlasHeight();
    const int height = AtlasHeight(fontRows_);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The font's distance in every channel: the shader reads it from alpha.
    std::vector<uint8_t> rgba(font.atlas().size() * 4);
    for (size_t i = 0; i < font.atlas().size(); ++i)
        for (int c = 0; c < 4; ++c)
            rgba[i * 4 + c] = font.atlas()[i];
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, kSprites, kWidth, fontRows_, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());

    GLuint program =
        LinkProgram(kSkyVertex, {kSpriteBakeHeader, kSpriteLibrary, kSpriteBakeMain}, error);
    // The destructor still frees texture_ after a failure here.
    if (!program) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0, vao = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor, which keeps the font rows above kSprites
    // from being wiped.
    glScissor(0, 0, kWidth, kSprites);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(kWhiteX, kWhiteY, kWhiteSize, kWhiteSize);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program);
    for (const auto& [s, t] : kBaked) {
        // 1 / (1 - 16 / 256) is about 1.067, the whole tile against its part inside the margins.
        // uPixel for a 256 tile is then 2 / 240: two units across the inner 240 texels.
        const float scale = 1.0f / (1.0f - 2.0f * kMargin / float(kTile));
        glViewport(t.x, t.y, t.size, t.size);
        glUniform1i(glGetUniformLocation(program, "uSprite"), int(s));
        glUniform1f(glGetUniformLocation(program, "uScale"), scale);
        glUniform1f(glGetUniformLocation(program, "uPixel"), 2.0f * scale / float(t.size));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &fbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);

    glBindTexture(GL_TEXTURE_2D, texture_);
    // Has to follow the bake, or the smaller levels would lack the sprites.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3); // margins hold to 1 px there
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "GL error baking the UI atlas";
        return false;
    }
    return true;
}

} // namespace ty::gles
