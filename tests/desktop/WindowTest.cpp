// The real game in a real window on a virtual display (Xvfb), driven by real pointer
// events (xdotool): "tap to start" starts the run and taps on the road ahead throw spears.
#include "content/GameContent.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ty::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
    return "";
}

// Starts a program with arguments and extra environment; its output goes to `logPath`.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& logPath) {
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (auto& s : v)
            p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<std::string> argv(args);
    auto a = pointers(argv), e = pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for a child to end, killing it after `limit`; its exit status, or -1.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env,
             const std::string& logPath, std::chrono::seconds limit = 20s) {
    pid_t pid = Spawn(args, env, logPath);
    return pid < 0 ? -1 : WaitFor(pid, limit);
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where a control sits in the window: the scene laid out on the window's 540x960 screen,
// in window coordinates (origin top left).
std::pair<int, int> ControlInWindow(const std::string& name) {
    World world;
    world.screen() = {540, 960};
    InstallGameContent(world);
    world.LoadSceneNow(0);
    world.Step(1.0 / 60);
    for (const auto& o : world.objects())
        if (o->name == name)
            if (auto* rt = o->GetComponent<RectTransform>()) {
                Vector2 c = rt->ScreenRect().center();
                return {int(c.x), 960 - int(c.y)};
            }
    return {-1, -1};
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        xvfb = FindProgram("Xvfb");
        xdotool = FindProgram("xdotool");
        game = TY_BINARY_DIR "/tiltyard";
        if (xvfb.empty() || xdotool.empty())
            GTEST_SKIP() << "needs Xvfb and xdotool (Debian xvfb, xdotool) for the window test";
        if (access(game.c_str(), X_OK) != 0) GTEST_SKIP() << "the game binary is not built";
        dir = fs::path(TY_BINARY_DIR) /
              ("window-test-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Xvfb picks a free display and tells us its number, so parallel runs, stale locks
        // and a desktop session never clash.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        server = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                        "-nolisten", "tcp"},
                       {}, (dir / "xvfb.txt").string());
        close(fds[1]);
        ASSERT_GT(server, 0);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << Read(dir / "xvfb.txt");
        display = ":" + number;
    }
    void TearDown() override {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    int Xdo(const std::vector<std::string>& args) {
        std::vector<std::string> all{xdotool};
        all.insert(all.end(), args.begin(), args.end());
        return RunToEnd(all, {"DISPLAY=" + display}, (dir / "xdotool.txt").string());
    }

    std::string xvfb, xdotool, game, display;
    fs::path dir;
    pid_t server = -1;
};

TEST_F(WindowTest, TapToStartAndThrowsWithRealPointerEvents) {
    const auto [tapX, tapY] = ControlInWindow("TapToStartClicked");
    ASSERT_GE(tapX, 0) << "no tap-to-start control in the scene";

    const fs::path log = dir / "game-log.txt", trace = dir / "ui-trace.jsonl";
    pid_t gamePid = Spawn({game, "--seed", "5", "--data-dir", (dir / "data").string(), "--log",
                           log.string(), "--ui-trace", trace.string(), "--seconds", "14"},
                          {"DISPLAY=" + display}, (dir / "game-out.txt").string());
    ASSERT_GT(gamePid, 0);
    if (Xdo({"search", "--sync", "--onlyvisible", "--name", "tiltyard"}) != 0) {
        kill(gamePid, SIGKILL);
        waitpid(gamePid, nullptr, 0);
        FAIL() << "no window appeared: " << Read(dir / "game-out.txt");
    }
    std::this_thread::sleep_for(1500ms); // the first frames and the intro settle

    auto click = [&](int x, int y) {
        Xdo({"search", "--name", "tiltyard", "mousemove", "--window", "%1", std::to_string(x),
             std::to_string(y), "click", "1"});
    };
    click(tapX, tapY);
    std::this_thread::sleep_for(3s); // the hand-over to the gameplay camera, then the run
    // Down the middle of the road, from far ahead (just below the horizon) nearer in.
    for (int pass = 0; pass < 2; ++pass)
        for (int y : {400, 430, 460, 500, 540, 580}) {
            click(270, y);
            std::this_thread::sleep_for(300ms);
        }

    EXPECT_EQ(WaitFor(gamePid, 60s), 0) << Read(dir / "game-out.txt");

    const std::string lines = Read(log);
    EXPECT_NE(Read(trace).find(R"("object":"tapToStart","active":false)"), std::string::npos)
        << "the press did not reach tap to start";
    EXPECT_NE(lines.find("End Created : "), std::string::npos) << "the run was not laid out:\n"
                                                               << lines;
    EXPECT_NE(lines.find("Mouse Clicked "), std::string::npos) << "no tap reached the thrower";
    EXPECT_NE(lines.find("name is : "), std::string::npos) << "no spear thrown:\n" << lines;
}

} // namespace
} // namespace ty::test

namespace ty::test {
namespace {

// The window losing the keyboard focus pauses the game the way the game pauses itself.
TEST_F(WindowTest, LosingFocusOpensTheSettingsPanel) {
    const fs::path trace = dir / "focus-trace.jsonl";
    pid_t gamePid = Spawn({game, "--seed", "5", "--data-dir", (dir / "data").string(), "--ui-trace",
                           trace.string(), "--seconds", "5"},
                          {"DISPLAY=" + display}, (dir / "game-out.txt").string());
    ASSERT_GT(gamePid, 0);
    if (Xdo({"search", "--sync", "--onlyvisible", "--name", "tiltyard", "windowfocus", "--sync",
             "%1"}) != 0) {
        kill(gamePid, SIGKILL);
        waitpid(gamePid, nullptr, 0);
        FAIL() << "no window appeared: " << Read(dir / "game-out.txt");
    }
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(Read(trace).find(R"("object":"settingsPanel","active":true)"), std::string::npos)
        << "paused before losing focus";
    // The focus goes to the root window, as when the player switches to another program.
    Xdo({"search", "--maxdepth", "0", "", "windowfocus", "%1"});
    EXPECT_EQ(WaitFor(gamePid, 60s), 0) << Read(dir / "game-out.txt");
    EXPECT_NE(Read(trace).find(R"("object":"settingsPanel","active":true)"), std::string::npos);
}

} // namespace
} // namespace ty::test
