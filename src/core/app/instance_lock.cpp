/*
 * Keeps one running copy per folder with a non-blocking exclusive flock on a lock file. acquire
 * returns an InstanceLock owning the open descriptor, and the lock lasts while that descriptor
 * stays open. Moves hand the descriptor over and leave -1 behind, so only one object closes it.
 */
#include "core/app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

#include "core/app/paths.h"

namespace sk {

std::optional<InstanceLock> InstanceLock::acquire(const std::filesystem::path& folder) {
    if (!paths::ensureFolder(folder)) return std::nullopt;
    const auto file = folder / kInstanceLockFile;
    // O_CLOEXEC keeps a program this one starts from inheriting the descriptor and with it the
    // lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::nullopt;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return InstanceLock(fd);
}

bool InstanceLock::isHeld(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A lock taken here is a test only: closing the file gives it back at once.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace sk
