#include "core/interchange/vn3_checksum.h"

namespace sk {
namespace {

// The last digit of `value` followed by its next-to-last digit (value is always 100 or more).
std::string reversedLastTwoDigits(long long value) {
    return {static_cast<char>('0' + value % 10), static_cast<char>('0' + value / 10 % 10)};
}

unsigned code(char c) { return static_cast<unsigned char>(c); }

}  // namespace

std::string VN3Checksum(std::string_view text) {
    long long sum = 0;
    for (const char c : text) sum += code(c);
    return reversedLastTwoDigits((sum + 3) / 17 + 162);
}

std::string VN3SwimChecksum(std::string_view text) {
    long long sum = 0;
    for (std::size_t i = 0; i < text.size(); ++i) sum += code(text[i]) * (i % 2 == 0 ? 1 : 2);
    return reversedLastTwoDigits(sum / 21 + 205);
}

bool VN3CheckLine(std::string_view line) {
    return line.size() >= 120 && VN3Checksum(line.substr(0, 116)) == line.substr(118, 2);
}

bool VN3SwimCheckLine(std::string_view line) {
    return line.size() >= 130 && VN3SwimChecksum(line.substr(0, 128)) == line.substr(128, 2);
}

}  // namespace sk
