#pragma once
// Messages of the record rules are built from several texts, one line each.

#include <initializer_list>
#include <string>
#include <string_view>

namespace sk {

// The texts joined with the line break messages use ("\r\n").
std::string joinLines(std::initializer_list<std::string_view> lines);

}  // namespace sk
