#include "platform/services/FilePublisher.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace ty {
namespace {

// Whole scores are written as integers ("score":0), others as numbers with a fraction.
nlohmann::ordered_json ScoreValue(double score) {
    if (std::isfinite(score) && score == std::floor(score) && std::fabs(score) < 9.0e15)
        return static_cast<long long>(score);
    if (!std::isfinite(score)) return 0; // JSON has no NaN or infinity
    return score;
}

} // namespace

FilePublisher::FilePublisher(const std::string& dataFolder)
    : path_((std::filesystem::path(dataFolder) / "events.jsonl").string()) {
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_)
        std::fprintf(stderr, "Publisher events not written: cannot open %s (%s)\n", path_.c_str(),
                     std::strerror(errno));
}

FilePublisher::~FilePublisher() {
    if (file_) std::fclose(file_);
}

void FilePublisher::LevelStarted(int level) {
    nlohmann::ordered_json j;
    j["event"] = "level_started";
    j["level"] = level;
    WriteLine(j.dump());
}

void FilePublisher::LevelFinished(bool levelComplete, double score) {
    nlohmann::ordered_json j;
    j["event"] = "level_finished";
    j["levelComplete"] = levelComplete;
    j["score"] = ScoreValue(score);
    WriteLine(j.dump());
}

void FilePublisher::WriteLine(const std::string& line) {
    if (!file_) return;
    const std::string text = line + "\n";
    errno = 0;
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
    if (written) return;
    // A full disk: said once, then the game goes on without events rather than writing
    // half lines.
    std::fprintf(stderr,
                 "Publisher events not written: writing %s failed (%s); no more events go there\n",
                 path_.c_str(), std::strerror(errno ? errno : EIO));
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace ty
