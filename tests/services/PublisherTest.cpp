/*
 * Checks that FilePublisher turns level events into JSON lines in events.jsonl, and what happens
 * when they cannot be written. The fixture gives the running test an empty folder, the publisher
 * writes there, and Lines reads the file back. The last two tests cover a folder that does not
 * exist and a disk that is full, where ok() turns false and the calls still return.
 */
#include "platform/services/FilePublisher.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ty {
namespace {

namespace fs = std::filesystem;

class FilePublisherTest : public ::testing::Test {
  protected:
    FilePublisherTest() {
        // The folder carries the name of the running test, so tests do not share an events.jsonl.
        folder = fs::path(TY_BINARY_DIR) / "test-data" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The publisher appends, so lines left by an earlier run would upset the counts.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(folder / "events.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    fs::path folder;
};

TEST_F(FilePublisherTest, OneLinePerCallInCallOrder) {
    {
        FilePublisher pub(folder.string());
        ASSERT_TRUE(pub.ok());
        pub.LevelStarted(2);
        pub.LevelFinished(true, 0);
        pub.LevelFinished(false, 12.5);
        pub.LevelFinished(false, -3);
    }
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // The whole text is compared, so the order of the keys and a score of 0 without a fraction are
    // part of the format.
    EXPECT_EQ(lines[0], R"({"event":"level_started","level":2})");
    EXPECT_EQ(lines[1], R"({"event":"level_finished","levelComplete":true,"score":0})");

    auto third = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(third["event"], "level_finished");
    EXPECT_EQ(third["levelComplete"], false);
    EXPECT_EQ(third["score"].get<double>(), 12.5);
    // A whole score such as -3 is written as a JSON integer, while 12.5 above keeps its fraction.
    EXPECT_TRUE(nlohmann::json::parse(lines[3])["score"].is_number_integer());
}

TEST_F(FilePublisherTest, EachLineIsOnDiskWhenTheCallReturnsAndLaterRunsAppend) {
    FilePublisher first(folder.string());
    first.LevelStarted(1);
    EXPECT_EQ(Lines().size(), 1u); // flushed, though the file is still open

    // Opened while the first publisher still has the file open; its line must follow the first
    // one, not replace it.
    FilePublisher second(folder.string());
    second.LevelStarted(2);
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["level"], 2);
}

TEST_F(FilePublisherTest, AFolderThatCannotBeWrittenLosesTheEventsButNothingElse) {
    FilePublisher pub((folder / "missing" / "deeper").string());
    EXPECT_FALSE(pub.ok());
    pub.LevelStarted(3); // no crash, no file
    pub.LevelFinished(true, 0);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(FilePublisherTest, AFullDiskIsSaidOnceAndEndsTheEvents) {
    // On Linux /dev/full opens normally and fails on writing with "No space left on device", so
    // ok() is still true until the first event.
    fs::create_symlink("/dev/full", folder / "events.jsonl");
    FilePublisher pub(folder.string());
    ASSERT_TRUE(pub.ok());
    ::testing::internal::CaptureStderr();
    pub.LevelStarted(2);
    pub.LevelFinished(true, 40);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
    // The first line break found is also the last character, so two events produced exactly one
    // line.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line, not one per event";
    EXPECT_FALSE(pub.ok());
}

} // namespace
} // namespace ty
