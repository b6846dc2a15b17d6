/*
 * Gathers the files that the command line asks to write and tests them in turn: none may be one of
 * the game's own, and each must be possible to create or overwrite. Answers are text, an empty
 * string meaning that the test passed, and the first complaint ends the search. The tests only
 * query the file system and create nothing.
 */
#include "app/OutputPaths.h"

#include "platform/DataFolder.h"

#include <filesystem>
#include <unistd.h>

namespace ty {

namespace fs = std::filesystem;

namespace {

// Same file by identity where both exist (hard links, symlinks), else by resolved name,
// since save.db's companions come and go while the game runs.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    // Checked before the second lookup, because that call resets ec and would hide a failure of
    // the first.
    if (ec) return false;
    fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && ca == cb;
}

std::string Writable(const OutputPath& out) {
    const fs::path path(out.path);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return out.flag + " " + out.path + " is a folder";
    fs::path folder = path.parent_path();
    // A bare name such as "run.log" has an empty parent path, which stands for the current folder.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec))
        return out.flag + " " + out.path + ": the folder " + folder.string() + " does not exist";
    // Overwriting needs write permission on the file itself; creating one needs write and search
    // permission on its folder.
    if (fs::exists(path, ec) ? access(path.c_str(), W_OK) != 0
                             : access(folder.c_str(), W_OK | X_OK) != 0)
        return out.flag + " " + out.path + " cannot be written (permission denied)";
    return {};
}

} // namespace

std::string RunDataFolder(const Options& options) {
    return options.dataDir.empty() ? DataFolderPath() : options.dataDir;
}

std::vector<OutputPath> OutputPaths(const Options& options) {
    std::vector<OutputPath> out;
    if (!options.logFile.empty() && options.logFile != "-")
        out.push_back({"--log", options.logFile});
    if (!options.uiTraceFile.empty()) out.push_back({"--ui-trace", options.uiTraceFile});
    if (!options.audioOutFile.empty()) out.push_back({"--audio-out", options.audioOutFile});
    if (!options.framingTraceFile.empty())
        out.push_back({"--framing-trace", options.framingTraceFile});
    for (const Screenshot& s : options.screenshots)
        out.push_back({"--screenshot", s.path});
    return out;
}

std::vector<std::string> ProtectedFiles(const std::string& dataDir) {
    const std::string save = (fs::path(dataDir) / "save.db").string();
    return {save, save + "-wal", save + "-shm", save + "-journal",
            (fs::path(dataDir) / "events.jsonl").string()};
}

std::string CheckOutputPath(const OutputPath& out, const std::string& dataDir) {
    // With an empty dataDir there is nothing to compare against, so only the folder and permission
    // tests apply.
    if (!dataDir.empty())
        for (const std::string& own : ProtectedFiles(dataDir))
            if (SameFile(out.path, own))
                return out.flag + " " + out.path + " is the game's own " +
                       fs::path(own).filename().string() + "; writing there would destroy it";
    return Writable(out);
}

std::string CheckOutputPaths(const Options& options, const std::string& dataDir) {
    for (const OutputPath& out : OutputPaths(options))
        if (std::string e = CheckOutputPath(out, dataDir); !e.empty()) return "tiltyard: " + e;
    return {};
}

} // namespace ty
