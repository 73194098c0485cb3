#include "call_sites.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "support/temp_home.h"

namespace sk::test {
namespace {

struct Token {
    enum class Kind { Identifier, Number, String, Punct } kind;
    std::string text;  // strings: the value with escapes resolved
    int line;
};

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Appends `code` as UTF-8.
void appendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Lexer {
public:
    explicit Lexer(std::string_view source) : s_(source) {}

    std::optional<Token> next() {
        skipSpaceAndComments();
        if (i_ >= s_.size()) return std::nullopt;
        const int line = line_;
        const char c = s_[i_];
        if (c == '"') return Token{Token::Kind::String, quoted('"'), line};
        if (c == '\'') {
            quoted('\'');
            return Token{Token::Kind::Punct, "'", line};
        }
        if (isIdentifierChar(c)) {
            std::size_t end = i_;
            while (end < s_.size() && (isIdentifierChar(s_[end]) || (std::isdigit(static_cast<unsigned char>(c)) && s_[end] == '\''))) ++end;
            std::string word(s_.substr(i_, end - i_));
            i_ = end;
            if (std::isdigit(static_cast<unsigned char>(word[0]))) return Token{Token::Kind::Number, word, line};
            if (i_ < s_.size() && s_[i_] == '"' && (word == "u8" || word == "u" || word == "U" || word == "L"))
                return Token{Token::Kind::String, quoted('"'), line};
            if (i_ < s_.size() && s_[i_] == '"' && word.back() == 'R') return Token{Token::Kind::String, raw(), line};
            return Token{Token::Kind::Identifier, word, line};
        }
        ++i_;
        return Token{Token::Kind::Punct, std::string(1, c), line};
    }

private:
    void skipSpaceAndComments() {
        while (i_ < s_.size()) {
            if (s_[i_] == '\n') {
                ++line_;
                ++i_;
            } else if (std::isspace(static_cast<unsigned char>(s_[i_]))) {
                ++i_;
            } else if (s_.substr(i_, 2) == "//") {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (s_.substr(i_, 2) == "/*") {
                const auto end = s_.find("*/", i_ + 2);
                const auto stop = end == std::string_view::npos ? s_.size() : end + 2;
                line_ += static_cast<int>(std::count(s_.begin() + i_, s_.begin() + stop, '\n'));
                i_ = stop;
            } else {
                return;
            }
        }
    }

    // A literal between `quote`s starting at the current character, with its escapes resolved.
    std::string quoted(char quote) {
        std::string value;
        for (++i_; i_ < s_.size() && s_[i_] != quote; ++i_) {
            if (s_[i_] == '\n') ++line_;
            if (s_[i_] != '\\' || i_ + 1 >= s_.size()) {
                value += s_[i_];
                continue;
            }
            const char e = s_[++i_];
            switch (e) {
            case 'n': value += '\n'; break;
            case 'r': value += '\r'; break;
            case 't': value += '\t'; break;
            case 'a': value += '\a'; break;
            case 'b': value += '\b'; break;
            case 'f': value += '\f'; break;
            case 'v': value += '\v'; break;
            case 'x': case 'u': case 'U': {
                const std::size_t most = e == 'x' ? 2 : e == 'u' ? 4 : 8;
                std::size_t end = i_ + 1;
                while (end < s_.size() && end - i_ - 1 < most && std::isxdigit(static_cast<unsigned char>(s_[end]))) ++end;
                const unsigned long code = std::stoul(std::string(s_.substr(i_ + 1, end - i_ - 1)), nullptr, 16);
                if (e == 'x') value += static_cast<char>(code);
                else appendUtf8(value, code);
                i_ = end - 1;
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    std::size_t end = i_;
                    while (end < s_.size() && end - i_ < 3 && s_[end] >= '0' && s_[end] <= '7') ++end;
                    value += static_cast<char>(std::stoi(std::string(s_.substr(i_, end - i_)), nullptr, 8));
                    i_ = end - 1;
                } else {
                    value += e;  // \\ \" \' \?
                }
            }
        }
        ++i_;
        return value;
    }

    // R"delimiter(...)delimiter", the current character being the opening quote.
    std::string raw() {
        const auto open = s_.find('(', i_);
        const std::string close = ")" + std::string(s_.substr(i_ + 1, open - i_ - 1)) + "\"";
        const auto end = s_.find(close, open);
        const auto stop = end == std::string_view::npos ? s_.size() : end;
        std::string value(s_.substr(open + 1, stop - open - 1));
        line_ += static_cast<int>(std::count(value.begin(), value.end(), '\n'));
        i_ = std::min(s_.size(), stop + close.size());
        return value;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int line_ = 1;
};

}  // namespace

void scanSource(std::string_view source, const std::string& file, SourceScan& scan) {
    std::vector<Token> tokens;
    Lexer lexer(source);
    while (auto token = lexer.next()) tokens.push_back(std::move(*token));

    auto isPunct = [&](std::size_t k, char c) {
        return k < tokens.size() && tokens[k].kind == Token::Kind::Punct && tokens[k].text[0] == c;
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind != Token::Kind::Identifier || tokens[k].text != "GetLocalString") continue;
        const std::string where = file + ":" + std::to_string(tokens[k].line);
        std::size_t p = k + 1;
        std::optional<CallSite> site;
        if (isPunct(p, '(') && p + 1 < tokens.size() && tokens[p + 1].kind == Token::Kind::Number && isPunct(p + 2, ',')) {
            std::string id = tokens[p + 1].text;
            id.erase(std::remove(id.begin(), id.end(), '\''), id.end());
            CallSite candidate{std::all_of(id.begin(), id.end(), ::isdigit) ? std::stoi(id) : 0, {}, where};
            std::size_t q = p + 3;
            for (; q < tokens.size() && tokens[q].kind == Token::Kind::String; ++q) candidate.text += tokens[q].text;
            if (q > p + 3 && isPunct(q, ')') && candidate.id > 0) site = std::move(candidate);
        }
        if (site) scan.sites.push_back(std::move(*site));
        else scan.notLiteral.push_back(where);
    }
}

SourceScan scanSources(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = item.path().extension();
        if (item.is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    SourceScan scan;
    for (const auto& file : files) {
        const auto name = std::filesystem::relative(file, root).generic_string();
        if (name == "core/i18n/local_string.h" || name == "core/i18n/local_string.cpp") continue;
        scanSource(readFile(file), name, scan);
    }
    return scan;
}

}  // namespace sk::test
