// An advisory lock on a folder (flock), so one game at a time saves there.
//
//   FolderLock lock(dataDir);
//   if (lock.state() == FolderLock::State::HeldByOther) { ... play without saving ... }
//
// The kernel drops the lock with the last descriptor, so a killed game leaves none behind.
#pragma once

#include <string>

namespace ty {

class FolderLock {
  public:
    enum class State { Held, HeldByOther, Unsupported };

    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = State::Unsupported;
};

} // namespace ty
