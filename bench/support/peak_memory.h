#pragma once
// The peak memory of this process over a stretch of work: the kernel's high-water mark of the
// resident set, reset at the start of the stretch.

#include <cstdint>

namespace sk::bench {

class PeakMemory {
public:
    PeakMemory();  // resets the mark
    // The highest resident set since construction, in mebibytes (or since the start of the process
    // where the kernel cannot reset the mark).
    double mebibytes() const;
};

}  // namespace sk::bench
