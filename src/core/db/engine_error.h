#pragma once
// Turns an SQLite result code into the layer's DbError with a message a person can read.

#include <string_view>

#include "core/db/db_error.h"

struct sqlite3;

namespace sk {

[[noreturn]] void throwEngineError(sqlite3* handle, int rc, std::string_view context);

}  // namespace sk
