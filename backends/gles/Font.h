// The UI font: a signed-distance atlas baked once from the embedded TrueType file, and
// text layout into glyph quads. CPU only; the renderer uploads `atlas()`.
//
//   const Font& font = Font::Embedded();            // DejaVu Sans Bold, baked on first use
//   auto glyphs = font.Layout("Tap to start", {400, 80}, 48, TextAlignH::Center,
//                             TextAlignV::Middle);
//   float w = font.Measure("1.2K", 48);
//
// Sizes are the em size in pixels, as UI font sizes usually are. Layout wraps at spaces
// and shrinks the size when the text would not fit its box. Built with TY_FONT_BAKED, Embedded()
// loads the bytes of a Serialize() made at build time (kBakedFont) instead of baking.
#pragma once

#include "backends/gles/DrawList.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ty::gles {

struct PlacedGlyph {
    Vector2 min{0.0f}, max{0.0f};     // in the box, pixels, origin bottom left, y up
    Vector2 uvMin{0.0f}, uvMax{0.0f}; // in the atlas, v down
};

class Font {
  public:
    static const Font& Embedded();

    // Bakes from TrueType bytes (kept referenced, not copied); false when unreadable. `only`
    // keeps the atlas to those of its characters (the web build's, to download less).
    bool Load(const unsigned char* ttf, size_t size, float bakeSize = 48.0f,
              std::u32string_view only = {});
    // The baked font as bytes, and back: the web build bakes once at build time, since
    // baking the distance field costs about 100 ms at start-up.
    std::vector<uint8_t> Serialize() const;
    bool Deserialize(const unsigned char* data, size_t size); // false when malformed

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<uint8_t>& atlas() const { return atlas_; } // one byte a texel
    // The em size the atlas was baked at, in pixels.
    float bakeSize() const { return bakeSize_; }

    float Measure(std::string_view utf8, float size) const;
    float LineHeight(float size) const { return lineHeight_ * size; }
    // The size Layout draws the text at: `size`, shrunk until the text fits `box`.
    float FittedSize(std::string_view utf8, Vector2 box, float size) const;
    std::vector<PlacedGlyph> Layout(std::string_view utf8, Vector2 box, float size,
                                    TextAlignH alignH, TextAlignV alignV) const;

  private:
    struct Glyph {
        Vector2 offset{0.0f}; // quad's top-left from the pen, em units, y down
        Vector2 size{0.0f};   // em units
        Vector2 uvMin{0.0f}, uvMax{0.0f};
        float advance = 0; // em units
        bool visible = false;
    };
    const Glyph* Find(uint32_t codepoint) const;
    std::vector<std::vector<uint32_t>> Wrap(const std::vector<uint32_t>& text, float width,
                                            float size) const;
    float Width(const std::vector<uint32_t>& line, float size) const;

    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    float bakeSize_ = 48;
    float ascent_ = 0.9f, lineHeight_ = 1.2f; // em units
};

// Decodes UTF-8; malformed bytes read as '?'.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

} // namespace ty::gles
