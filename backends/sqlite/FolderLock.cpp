#include "backends/sqlite/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ty {

FolderLock::FolderLock(const std::string& folder) {
    // Close-on-exec: a link opened with xdg-open must not carry the lock away with it.
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // A file system without flock support gets no guard, as before locks existed.
    state_ = errno == EWOULDBLOCK ? State::HeldByOther : State::Unsupported;
    close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);
}

} // namespace ty
