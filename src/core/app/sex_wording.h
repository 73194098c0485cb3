#pragma once
// The words reports and screens use for the two sexes, chosen by the options' FavSex:
// 1 "Women" and "Men", 2 "Girls" and "Boys", 3 "Female" and "Male". Any other stored value reads
// as the first choice.

#include <string>

namespace sk {

struct SexWording {
    std::string female, male;
};

inline constexpr int kFirstSexWording = 1;
inline constexpr int kLastSexWording = 3;

// The localised pair of the choice `favSex`.
SexWording sexWording(int favSex);

}  // namespace sk
