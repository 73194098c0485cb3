#include "core/util/windows1252.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace sk {
namespace {

// One iconv descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("No conversion from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string convert(std::string_view input) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string output(input.size() * 4 + 8, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        while (inLeft > 0) {
            if (iconv(handle_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) {
                const auto used = static_cast<std::size_t>(out - output.data());
                output.resize(output.size() * 2);
                out = output.data() + used;
                outLeft = output.size() - used;
                continue;
            }
            // A byte sequence the other side cannot hold (or an incomplete one at the end).
            if (outLeft == 0) continue;
            *out++ = '?';
            --outLeft;
            skipCharacter(in, inLeft);
        }
        output.resize(static_cast<std::size_t>(out - output.data()));
        return output;
    }

private:
    // Skips one input character: a whole UTF-8 sequence, or one byte of anything else.
    static void skipCharacter(char*& in, std::size_t& left) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(*in);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        for (std::size_t i = 1; i < length && i < left; ++i)
            if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) {
                length = i;
                break;
            }
        if (length > left) length = left;
        in += length;
        left -= length;
    }

    iconv_t handle_;
};

// Plain ASCII is the same text in both character sets; most fields are nothing else.
bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string toWindows1252(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    thread_local Converter converter("WINDOWS-1252//TRANSLIT", "UTF-8");
    return converter.convert(utf8);
}

std::string fromWindows1252(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    thread_local Converter converter("UTF-8", "WINDOWS-1252");
    return converter.convert(bytes);
}

std::size_t utf8Length(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace sk
