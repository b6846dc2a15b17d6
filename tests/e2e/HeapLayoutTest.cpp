// A seeded run is the same run wherever the allocator happens to place objects.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

class HeapLayoutTest : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/tiltyard-heap-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The log and events of one run; `env` is put before the command (glibc reads the
    // tunables, other C libraries ignore them).
    std::pair<std::string, std::string> Run(const std::string& env, const std::string& folder) {
        fs::path d = dir / folder;
        fs::create_directories(d);
        std::string cmd = env + " " + std::string(TY_BINARY_DIR) +
                          "/tiltyard --headless --seed 24 --autoplay lose --levels 2 --log " +
                          (d / "log.txt").string() + " --data-dir " + d.string() +
                          " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return {ReadWholeFile(d / "log.txt"), ReadWholeFile(d / "events.jsonl")};
    }
};

TEST_F(HeapLayoutTest, OtherAllocatorSettingsAndPathsGiveTheSameRun) {
    auto plain = Run("", "a");
    auto noCache = Run("GLIBC_TUNABLES=glibc.malloc.tcache_count=0", "a-much-longer-folder-name");
    auto smallMaps = Run("GLIBC_TUNABLES=glibc.malloc.mmap_threshold=4096", "b");
    EXPECT_GT(plain.first.size(), 1000u);
    EXPECT_EQ(plain, noCache);
    EXPECT_EQ(plain, smallMaps);
}

} // namespace
