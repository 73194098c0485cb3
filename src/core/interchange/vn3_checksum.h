#pragma once
// Checksums of interchange lines. Both work on the 8-bit codes of the line as it stands on disk.

#include <string>
#include <string_view>

namespace sk {

// The two checksum characters of a track and field line: the writer passes columns 1-116 and
// puts the result into columns 119-120.
std::string VN3Checksum(std::string_view text);

// The two checksum characters of a 130-column swimming roster line (columns 1-128 passed).
std::string VN3SwimChecksum(std::string_view text);

// True when columns 119-120 of a track and field line hold the checksum of columns 1-116.
bool VN3CheckLine(std::string_view line);

// True when columns 129-130 of a swimming roster line hold the checksum of columns 1-128.
bool VN3SwimCheckLine(std::string_view line);

}  // namespace sk
