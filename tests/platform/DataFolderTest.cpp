/*
 * Checks which folder DataFolder picks from the environment, and that the folder exists
 * afterwards. EnvVar swaps a variable for one scope, so each case sees its own setting and the
 * process gets the old one back.
 */
#include "platform/DataFolder.h"
#include "tests/sqlite/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace ty::test {
namespace {

// Sets an environment variable for one scope.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // A bare pointer, so the name must outlive this object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, FollowsXdgDataHomeElseHomeAndCreatesTheFolder) {
    TempFolder dir;
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // A relative path is passed over for HOME; the absolute one is used with tiltyard appended.
    const Case cases[] = {
        {std::nullopt, dir / "home/.local/share/tiltyard"},
        {"relative/ignored", dir / "home/.local/share/tiltyard"},
        {"", dir / "home/.local/share/tiltyard"},
        {dir / "xdg", dir / "xdg/tiltyard"},
    };
    const std::string homeDir = dir / "home";
    EnvVar home("HOME", homeDir.c_str());
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        EXPECT_EQ(DataFolder(), c.expected) << c.xdg.value_or("(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

} // namespace
} // namespace ty::test
