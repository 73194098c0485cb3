#include "core/util/text_case.h"

#include <cwctype>
#include <optional>
#include <locale.h>

namespace sk {
namespace {

// Case mapping comes from the C library's UTF-8 locale, whatever locale the program runs in.
locale_t utf8Locale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }();
    return locale;
}

// Decodes one character at `pos` and advances past it. A malformed sequence gives nothing and
// advances by one byte, which the caller copies as it stands.
std::optional<char32_t> decode(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0x80 && (extra == 0 || pos + extra >= text.size())) {
        ++pos;
        return std::nullopt;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    pos += extra + 1;
    return c;
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t upper(char32_t c) { return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8Locale())); }
char32_t lower(char32_t c) { return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8Locale())); }
bool isWordCharacter(char32_t c) { return c == U'\'' || iswalnum_l(static_cast<wint_t>(c), utf8Locale()); }

// Maps every character of the text through `map(character, wordStart)`.
template <typename Map>
std::string mapCharacters(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    bool wordStart = true;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t from = pos;
        const auto c = decode(text, pos);
        if (!c) {
            out += text[from];
            wordStart = false;
            continue;
        }
        encode(map(*c, wordStart), out);
        wordStart = !isWordCharacter(*c);
    }
    return out;
}

}  // namespace

std::string upperCasedUtf8(std::string_view text) {
    return mapCharacters(text, [](char32_t c, bool) { return upper(c); });
}

std::string properCasedUtf8(std::string_view text) {
    return mapCharacters(text, [](char32_t c, bool wordStart) { return wordStart ? upper(c) : lower(c); });
}

}  // namespace sk
