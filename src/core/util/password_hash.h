#pragma once
// Salted, slow password hashes (PBKDF2-HMAC-SHA256). Stored as
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"; nothing of the password itself is kept.

#include <string>
#include <string_view>

namespace sk {

std::string hashPassword(std::string_view password, int iterations = 20000);
bool verifyPassword(std::string_view password, std::string_view stored);

}  // namespace sk
