/*
 * Finds the per-user folder from the environment, with the password database as the fallback for a
 * home. DataFolder takes the path from DataFolderPath and adds the disk access.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace ty {

namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

} // namespace

std::string DataFolderPath() {
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        std::string home = HomeFolder();
        if (home.empty()) return {};
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return (base / "tiltyard").string();
}

std::string DataFolder() {
    std::string dir = DataFolderPath();
    std::error_code ignored;
    // The error code overload reports a failed creation without throwing filesystem_error, so the
    // path is returned either way.
    if (!dir.empty()) std::filesystem::create_directories(dir, ignored);
    return dir;
}

} // namespace ty
