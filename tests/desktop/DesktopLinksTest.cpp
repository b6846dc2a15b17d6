/*
 * Link opening is run against a small shell script that takes the place of the system's opener and
 * records what it was given in a file, which the test then waits for and reads. Sharing is
 * observed through a clipboard callback instead, and the sound output by comparing its result with
 * whether a device is open.
 */
#include "backends/desktop/DesktopLinks.h"
#include "backends/desktop/OpenAlOutput.h"
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace ty::test {
namespace {

namespace fs = std::filesystem;

// A stand-in for xdg-open that writes how many arguments it got and the first one.
class DesktopLinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test and process: ctest runs the tests side by side.
        dir = fs::path(TY_BINARY_DIR) /
              ("links-test-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::create_directories(dir);
        record = dir / "record.txt";
        fs::remove(record);
        opener = dir / "fake-open";
        // The script writes to a temporary name and then renames it, so a reader waiting for the
        // record never finds it half written. The stream is a temporary that closes at the end of
        // this statement, which matters because Linux refuses to execute a file still open for
        // writing.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" << record.string()
                              << ".tmp' && mv '" << record.string() << ".tmp' '" << record.string()
                              << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
    }
    void TearDown() override {
        // The error code overload keeps a failed clean-up from throwing out of the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Recorded() {
        // The opener runs as its own process, so this polls for up to 200 times 10 ms, two
        // seconds. After that the read yields an empty string and the caller's comparison fails
        // instead of hanging.
        for (int i = 0; i < 200 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, record, opener;
};

TEST_F(DesktopLinksTest, TheLinkIsTheOpenersOnlyArgumentWithNoShell) {
    DesktopLinks links(nullptr, opener.string());
    // Characters a shell would act on are legal in a URL; here they stay plain text.
    const std::string url = "https://example.com/p?q=$(touch%20pwned)&r='x'";
    ASSERT_TRUE(links.OpenURL(url));
    EXPECT_EQ(Recorded(), "1\n" + url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(DesktopLinksTest, AnythingButHttpsNeverStartsTheOpener) {
    DesktopLinks links(nullptr, opener.string());
    for (const char* bad : {"http://example.com/", "file:///etc/passwd", "https://exa mple.com/",
                            "javascript:alert(1)", "--help", ""})
        EXPECT_FALSE(links.OpenURL(bad)) << bad;
    // An opener started by mistake would need a moment to write its record, so looking at once
    // could miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(record));
}

TEST_F(DesktopLinksTest, AMissingOpenerFailsWithoutThrowing) {
    DesktopLinks links(nullptr, (dir / "no-such-opener").string());
    EXPECT_FALSE(links.OpenURL("https://example.com/"));
}

TEST(DesktopShareTest, ShareCopiesTheTextAndLinkToTheClipboard) {
    std::string clipboard;
    DesktopLinks links([&](const std::string& text) { clipboard = text; });
    links.Share("Download Now", "https://play.example.com/store/apps/details?id=a.b");
    EXPECT_EQ(clipboard, "Download Now https://play.example.com/store/apps/details?id=a.b");
    // The clipboard still holds the first share, so a refused one shows as no change.
    links.Share("Download Now", "ftp://example.com/");
    EXPECT_EQ(clipboard, "Download Now https://play.example.com/store/apps/details?id=a.b")
        << "a refused link is not copied";
}

// Without a sound device the output stays silent and leaves the mixer to the clock.
TEST(OpenAlOutputTest, PumpsOnlyWhenADeviceIsOpen) {
    OpenAlOutput output;
    AudioMixer mixer;
    EXPECT_EQ(output.Pump(mixer, 1.0 / 60), output.open());
    EXPECT_EQ(output.Pump(mixer, 1.0 / 60), output.open());
}

} // namespace
} // namespace ty::test
