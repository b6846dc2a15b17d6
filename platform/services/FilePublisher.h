// Publisher events as JSON lines appended to "<dataFolder>/events.jsonl", in call order:
//
//   {"event":"level_started","level":2}
//   {"event":"level_finished","levelComplete":true,"score":0}
//
//   world.services().Provide<Publisher>(std::make_unique<FilePublisher>(dataFolder));
//
// Each line is flushed when the call returns. A file that cannot be opened is reported
// once on stderr and the game goes on without events.
#pragma once

#include "platform/services/Publisher.h"

#include <cstdio>
#include <string>

namespace ty {

class FilePublisher : public Publisher {
  public:
    explicit FilePublisher(const std::string& dataFolder);
    ~FilePublisher() override;
    FilePublisher(const FilePublisher&) = delete;
    FilePublisher& operator=(const FilePublisher&) = delete;

    bool ok() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    void LevelStarted(int level) override;
    void LevelFinished(bool levelComplete, double score) override;

  private:
    void WriteLine(const std::string& line);

    std::string path_;
    std::FILE* file_ = nullptr;
};

} // namespace ty
