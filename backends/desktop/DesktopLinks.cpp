#include "backends/desktop/DesktopLinks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace ty {

DesktopLinks::DesktopLinks(Clipboard clipboard, std::string opener)
    : clipboard_(std::move(clipboard)), opener_(std::move(opener)) {}

DesktopLinks::~DesktopLinks() { Reap(); }

// Openers finish quickly (they hand the link to the browser); collect them so that no
// zombie outlives its use, without ever blocking the frame.
void DesktopLinks::Reap() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

bool DesktopLinks::Open(const std::string& url) {
    Reap();
    // Checked again here: this is the last step before the address leaves the game.
    if (!IsHttpsUrl(url)) return false;
    std::vector<char> program(opener_.begin(), opener_.end()), address(url.begin(), url.end());
    program.push_back('\0');
    address.push_back('\0');
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s to open a link: %s\n", opener_.c_str(),
                     std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopLinks::ShareLink(const std::string& text, const std::string& url) {
    lastCopied_ = text.empty() ? url : text + " " + url;
    if (clipboard_) clipboard_(lastCopied_);
}

} // namespace ty
