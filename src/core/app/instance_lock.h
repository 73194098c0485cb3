#pragma once
// One copy of the desktop program per program home. The running copy holds a lock on the file
// "stridekeeper.lock" in the program home for as long as it runs; the system drops the lock when
// the process ends in any way, so a copy that crashed never blocks the next start.

#include <filesystem>
#include <optional>

namespace sk {

class InstanceLock {
public:
    // Takes the lock in `folder`; nothing when another process holds it (or the file cannot be
    // made).
    static std::optional<InstanceLock> acquire(const std::filesystem::path& folder);

    // Whether a running process holds the lock file `file` (this one included). A missing file is
    // held by nobody.
    static bool isHeld(const std::filesystem::path& file);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

inline constexpr const char* kInstanceLockFile = "stridekeeper.lock";

}  // namespace sk
