#pragma once
// A single database value as the layer binds and reads it.

#include <cstdint>
#include <string>
#include <variant>

namespace sk {

struct Null {
    friend bool operator==(Null, Null) { return true; }
};

// Integers (all of Boolean, Byte, Integer, Long and AutoNumber), reals (Single), texts (Text and
// Date in ISO form) and null.
using Value = std::variant<Null, std::int64_t, double, std::string>;

inline bool isNull(const Value& v) { return std::holds_alternative<Null>(v); }

}  // namespace sk
