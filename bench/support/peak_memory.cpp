#include "peak_memory.h"

#include <fstream>
#include <string>

namespace sk::bench {

PeakMemory::PeakMemory() {
    // "5" resets the high-water mark of the resident set (Linux 4.0 and later).
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemory::mebibytes() const {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

}  // namespace sk::bench
