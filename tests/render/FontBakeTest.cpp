#include "backends/gles/Font.h"

#include <gtest/gtest.h>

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

TEST(FontBakeTest, MalformedBytesAreRefusedAndLeaveTheFontAsItWas) {
    std::vector<uint8_t> bytes = Font::Embedded().Serialize();
    Font font;
    ASSERT_TRUE(font.Deserialize(bytes.data(), bytes.size()));
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {'N', 'O', 'P', 'E', 0, 0, 0, 0},
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30), // cut in the glyph table
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),    // atlas one byte short
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(font.Deserialize(b.data(), b.size()));
        EXPECT_EQ(font.atlas().size(), Font::Embedded().atlas().size());
    }
}

} // namespace
} // namespace ty::gles
