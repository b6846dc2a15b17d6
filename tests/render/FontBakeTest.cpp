/*
 * Checks the baked font: that its serialized form reads back the same, that baking only some
 * characters changes no glyph that is drawn, and that malformed bytes are refused. The comparisons
 * go through atlas texels, measurements and laid-out quads, the results a text renderer depends
 * on.
 */
#include "backends/gles/Font.h"

#include <gtest/gtest.h>

namespace ty {
extern const unsigned char kDejaVuSansBold[];
extern const std::size_t kDejaVuSansBoldSize;
} // namespace ty

namespace ty::gles {
namespace {

TEST(FontBakeTest, ABakedFontReadsBackTheSame) {
    const Font& font = Font::Embedded();
    std::vector<uint8_t> bytes = font.Serialize();
    Font copy;
    ASSERT_TRUE(copy.Deserialize(bytes.data(), bytes.size()));
    EXPECT_EQ(copy.atlas(), font.atlas());
    EXPECT_EQ(copy.atlasWidth(), font.atlasWidth());
    EXPECT_EQ(copy.LineHeight(40), font.LineHeight(40));
    EXPECT_EQ(copy.Measure("Level 12 x2", 48), font.Measure("Level 12 x2", 48));
    auto a = font.Layout("Tap to start", {400, 80}, 48, TextAlignH::Center, TextAlignV::Middle);
    auto b = copy.Layout("Tap to start", {400, 80}, 48, TextAlignH::Center, TextAlignV::Middle);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].min, b[i].min);
        EXPECT_EQ(a[i].uvMax, b[i].uvMax);
    }
}

// The texels under a glyph's quad, row by row.
std::vector<uint8_t> Texels(const Font& font, const PlacedGlyph& g) {
    // Texture coordinates are fractions of the atlas, so scaling by its size gives texel edges.
    // Adding 0.5 before the cut to int rounds to the nearest edge: 2.9999 becomes 3, not 2.
    const int w = font.atlasWidth(), h = font.atlasHeight();
    std::vector<uint8_t> out;
    for (int y = int(g.uvMin.y * h + 0.5f); y < int(g.uvMax.y * h + 0.5f); ++y)
        for (int x = int(g.uvMin.x * w + 0.5f); x < int(g.uvMax.x * w + 0.5f); ++x)
            out.push_back(font.atlas()[size_t(y) * w + x]);
    return out;
}

TEST(FontBakeTest, AFontOfSomeCharactersDrawsThemAsTheWholeOneAndTheRestAsQuestionMarks) {
    Font whole, some;
    ASSERT_TRUE(whole.Load(kDejaVuSansBold, kDejaVuSansBoldSize));
    // The set includes the question mark, which stands in for characters left out.
    ASSERT_TRUE(some.Load(kDejaVuSansBold, kDejaVuSansBoldSize, 48.0f, U" !?25AFPSTx\u00D7"));
    EXPECT_LT(some.atlasHeight(), whole.atlasHeight());
    for (const char* text : {"TAP FAST! \u00D72", "25 x", "#$%"}) {
        const std::string shown = text == std::string("#$%") ? "???" : text;
        auto a = whole.Layout(shown, {900, 100}, 64, TextAlignH::Center, TextAlignV::Middle);
        auto b = some.Layout(text, {900, 100}, 64, TextAlignH::Center, TextAlignV::Middle);
        ASSERT_EQ(a.size(), b.size()) << text;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].min, b[i].min) << text << " glyph " << i;
            EXPECT_EQ(a[i].max, b[i].max) << text << " glyph " << i;
            // The two atlases differ in height and may place a glyph differently, so the texels
            // are compared rather than the coordinates.
            EXPECT_EQ(Texels(whole, a[i]), Texels(some, b[i])) << text << " glyph " << i;
        }
    }
}

TEST(FontBakeTest, MalformedBytesAreRefusedAndLeaveTheFontAsItWas) {
    std::vector<uint8_t> bytes = Font::Embedded().Serialize();
    Font font;
    // The font is filled first, so a refused read that cleared or replaced its atlas with one of
    // another size would show below.
    ASSERT_TRUE(font.Deserialize(bytes.data(), bytes.size()));
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {'N', 'O', 'P', 'E', 0, 0, 0, 0},
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30), // cut in the glyph table
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),    // atlas one byte short
    };
    for (const auto& b : bad) {
        // The empty case passes size 0 and possibly a null pointer, so it must be refused without
        // reading a byte.
        EXPECT_FALSE(font.Deserialize(b.data(), b.size()));
        EXPECT_EQ(font.atlas().size(), Font::Embedded().atlas().size());
    }
}

} // namespace
} // namespace ty::gles
