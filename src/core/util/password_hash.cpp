#include "core/util/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace sk {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::string toHex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

bool fromHex(std::string_view hex, std::vector<unsigned char>& out) {
    if (hex.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (ec != std::errc{} || ptr != hex.data() + i + 2) return false;
        out.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

std::array<unsigned char, kHashBytes> derive(std::string_view password, const unsigned char* salt, std::size_t saltSize,
                                             int iterations) {
    std::array<unsigned char, kHashBytes> hash{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(saltSize),
                          iterations, EVP_sha256(), static_cast<int>(hash.size()), hash.data()) != 1)
        throw std::runtime_error("Password hashing failed.");
    return hash;
}

}  // namespace

std::string hashPassword(std::string_view password, int iterations) {
    std::array<unsigned char, kSaltBytes> salt{};
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("No random numbers for a password salt.");
    const auto hash = derive(password, salt.data(), salt.size(), iterations);
    return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + toHex(salt.data(), salt.size()) + "$" +
           toHex(hash.data(), hash.size());
}

bool verifyPassword(std::string_view password, std::string_view stored) {
    constexpr std::string_view prefix = "pbkdf2-sha256$";
    if (!stored.starts_with(prefix)) return false;
    stored.remove_prefix(prefix.size());
    const auto dollar1 = stored.find('$');
    const auto dollar2 = stored.find('$', dollar1 == std::string_view::npos ? dollar1 : dollar1 + 1);
    if (dollar1 == std::string_view::npos || dollar2 == std::string_view::npos) return false;
    int iterations = 0;
    auto [ptr, ec] = std::from_chars(stored.data(), stored.data() + dollar1, iterations);
    if (ec != std::errc{} || ptr != stored.data() + dollar1 || iterations < 1) return false;
    std::vector<unsigned char> salt, expected;
    if (!fromHex(stored.substr(dollar1 + 1, dollar2 - dollar1 - 1), salt) || !fromHex(stored.substr(dollar2 + 1), expected) ||
        expected.size() != kHashBytes)
        return false;
    const auto hash = derive(password, salt.data(), salt.size(), iterations);
    return CRYPTO_memcmp(hash.data(), expected.data(), kHashBytes) == 0;
}

}  // namespace sk
