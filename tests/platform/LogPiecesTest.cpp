/*
 * Logs four messages built from mixed pieces and checks that each becomes one joined line, in call
 * order and exactly as expected.
 */
#include "platform/Log.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using ::testing::ElementsAre;
using LogTest = WorldTest;

TEST_F(LogTest, PiecesJoinIntoOneLineWithIntegersWrittenAsToStringWritesThem) {
    const std::string tag = "GoodCollectable";
    Debug::Log("other ", tag);
    // The integers are an int, a negative long, an unsigned and a value too large for 32 bits.
    Debug::Log("Length now ", 7, "/", -12L, " ", 3u, " ", 1234567890123LL);
    Debug::Log("Mouse Clicked ", std::string_view("False"));
    Debug::Log("short", ""); // after longer lines: nothing of theirs is left over
    EXPECT_THAT(log().lines,
                ElementsAre("other GoodCollectable", "Length now 7/-12 3 1234567890123",
                            "Mouse Clicked False", "short"));
}

} // namespace
} // namespace ty::test
