#pragma once
// A digest of everything a Team database holds, to tell whether two files hold the same rows
// (the files themselves differ: the password hash is salted).

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace sk::bench {

// Every row of every table, in key order, with the type of each value. Opens the file with
// `password`.
std::uint64_t contentDigest(const std::filesystem::path& file, std::string_view password);

}  // namespace sk::bench
