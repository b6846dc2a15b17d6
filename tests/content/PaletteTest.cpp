#include "content/Palette.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ty::test {
namespace {

// One material per name, however the name is handed over: a literal, a copy elsewhere, or
// a buffer that later holds another name (the lookup remembers addresses).
TEST(PaletteTest, OneMaterialPerNameWhereverTheNameLives) {
    const MaterialRef wood = palette::Get("wood");
    char buffer[16];
    std::strcpy(buffer, "wood");
    EXPECT_EQ(palette::Get(buffer), wood);
    EXPECT_EQ(palette::Get(buffer), wood); // asked again at the same address
    std::strcpy(buffer, "coin");
    const MaterialRef coin = palette::Get(buffer);
    EXPECT_EQ(coin->name, "coin");
    EXPECT_EQ(palette::Get("coin"), coin);
    std::strcpy(buffer, "no such colour");
    EXPECT_EQ(palette::Get(buffer)->name, "no such colour");
    EXPECT_EQ(palette::Get("wood"), wood);
}

} // namespace
} // namespace ty::test
