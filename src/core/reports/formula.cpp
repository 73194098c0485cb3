#include "core/reports/formula.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "core/db/date.h"
#include "core/util/date_text.h"
#include "core/util/utf8.h"

namespace sk::reports {

namespace {

enum class Fn { If, Date, Number, Text, Upper, Lower, Trim, Left, Right, Len, Pad, Join, Empty, Today, Group, Count, Sum };

struct FunctionInfo {
    std::string_view name;
    Fn fn;
    int minArgs, maxArgs;  // maxArgs -1: any number
};

constexpr FunctionInfo kFunctions[] = {
    {"if", Fn::If, 3, 3},         {"date", Fn::Date, 2, 2},    {"number", Fn::Number, 1, 2},
    {"text", Fn::Text, 1, 1},     {"upper", Fn::Upper, 1, 1},  {"lower", Fn::Lower, 1, 1},
    {"trim", Fn::Trim, 1, 1},     {"left", Fn::Left, 2, 2},    {"right", Fn::Right, 2, 2},
    {"len", Fn::Len, 1, 1},       {"pad", Fn::Pad, 2, 2},      {"join", Fn::Join, 2, -1},
    {"empty", Fn::Empty, 1, 1},   {"today", Fn::Today, 1, 1},  {"group", Fn::Group, 0, 0},
    {"count", Fn::Count, 0, 0},   {"sum", Fn::Sum, 1, 1},
};

std::string lowerAscii(std::string_view text) {
    std::string out{text};
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

double toNumber(const FormulaValue& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) return std::strtod(s->c_str(), nullptr);
    return 0;
}

FormulaValue fromValue(const Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return std::monostate{};
}

// Date patterns: yyyy, yy, MMM (short month name), MM, M, dd, d; other characters are copied.
std::string formatDate(const FormulaValue& value, std::string_view pattern) {
    const auto dateTime = parseIsoDateTime(toText(value));
    if (!dateTime) return toText(value);
    const Date date = dateTime->date;
    const int year = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned day = static_cast<unsigned>(date.day());
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        auto run = [&](char c) {
            std::size_t n = 0;
            while (i + n < pattern.size() && pattern[i + n] == c) ++n;
            return n;
        };
        const char c = pattern[i];
        const std::size_t n = (c == 'y' || c == 'M' || c == 'd') ? run(c) : 1;
        if (c == 'y')
            out += n >= 4 ? fmt::format("{:04}", year) : fmt::format("{:02}", ((year % 100) + 100) % 100);
        else if (c == 'M')
            out += n >= 3 ? shortMonthName(date.month()) : n == 2 ? fmt::format("{:02}", month) : std::to_string(month);
        else if (c == 'd')
            out += n >= 2 ? fmt::format("{:02}", day) : std::to_string(day);
        else
            out += c;
        i += n;
    }
    return out;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string{text.substr(first, last - first + 1)};
}

}  // namespace

std::string toText(const FormulaValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* d = std::get_if<double>(&value)) {
        if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 1e15)
            return std::to_string(static_cast<long long>(*d));
        return fmt::format("{}", *d);
    }
    return {};
}

bool isTrue(const FormulaValue& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d != 0;
    if (const auto* s = std::get_if<std::string>(&value)) return !s->empty();
    return false;
}

int compareValues(const FormulaValue& a, const FormulaValue& b) {
    const bool aNull = std::holds_alternative<std::monostate>(a), bNull = std::holds_alternative<std::monostate>(b);
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    const auto* da = std::get_if<double>(&a);
    const auto* db = std::get_if<double>(&b);
    if (da && db) return *da < *db ? -1 : (*da > *db ? 1 : 0);
    const std::string ta = toText(a), tb = toText(b);
    const std::size_t n = std::min(ta.size(), tb.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(ta[i]));
        const int cb = std::tolower(static_cast<unsigned char>(tb[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return ta.size() == tb.size() ? 0 : (ta.size() < tb.size() ? -1 : 1);
}

struct Formula::Node {
    enum class Kind { Literal, Column, Parameter, FormulaRef, Call, Binary, Not, Negate } kind;
    FormulaValue literal;
    int index = -1;  // column, parameter or formula
    Fn fn = Fn::If;
    std::string op;
    std::vector<std::shared_ptr<const Node>> args;
};

namespace {

using NodePtr = std::shared_ptr<const Formula::Node>;
using Node = Formula::Node;

class Parser {
public:
    Parser(std::string_view text, const FormulaNames& names) : text_(text), names_(names) {}

    NodePtr parse() {
        auto node = parseOr();
        skipSpace();
        if (pos_ < text_.size()) fail("unexpected '" + std::string{text_.substr(pos_, 1)} + "'");
        return node;
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw FormulaError(utf8Length(text_.substr(0, pos_)), message); }

    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    bool accept(std::string_view token) {
        skipSpace();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    // A keyword operator (and, or, not) standing as a word of its own.
    bool acceptWord(std::string_view word) {
        skipSpace();
        if (lowerAscii(text_.substr(pos_, word.size())) != word) return false;
        const std::size_t end = pos_ + word.size();
        if (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_')) return false;
        pos_ = end;
        return true;
    }

    static NodePtr binary(std::string op, NodePtr a, NodePtr b) {
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::Binary;
        node->op = std::move(op);
        node->args = {std::move(a), std::move(b)};
        return node;
    }

    NodePtr parseOr() {
        auto left = parseAnd();
        while (acceptWord("or")) left = binary("or", left, parseAnd());
        return left;
    }

    NodePtr parseAnd() {
        auto left = parseNot();
        while (acceptWord("and")) left = binary("and", left, parseNot());
        return left;
    }

    NodePtr parseNot() {
        if (acceptWord("not")) {
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Not;
            node->args = {parseNot()};
            return node;
        }
        return parseComparison();
    }

    NodePtr parseComparison() {
        auto left = parseConcat();
        for (std::string_view op : {"<>", "<=", ">=", "=", "<", ">"})
            if (accept(op)) return binary(std::string{op}, left, parseConcat());
        return left;
    }

    NodePtr parseConcat() {
        auto left = parseSum();
        while (accept("&")) left = binary("&", left, parseSum());
        return left;
    }

    NodePtr parseSum() {
        auto left = parseProduct();
        for (;;) {
            if (accept("+"))
                left = binary("+", left, parseProduct());
            else if (accept("-"))
                left = binary("-", left, parseProduct());
            else
                return left;
        }
    }

    NodePtr parseProduct() {
        auto left = parseUnary();
        for (;;) {
            if (accept("*"))
                left = binary("*", left, parseUnary());
            else if (accept("/"))
                left = binary("/", left, parseUnary());
            else
                return left;
        }
    }

    NodePtr parseUnary() {
        if (accept("-")) {
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Negate;
            node->args = {parseUnary()};
            return node;
        }
        return parsePrimary();
    }

    NodePtr parsePrimary() {
        skipSpace();
        if (pos_ >= text_.size()) fail("a value is missing at the end");
        const char c = text_[pos_];
        auto node = std::make_shared<Node>();
        if (c == '(') {
            ++pos_;
            auto inner = parseOr();
            if (!accept(")")) fail("')' expected");
            return inner;
        }
        if (c == '"' || c == '\'') {
            node->kind = Node::Kind::Literal;
            node->literal = parseString(c);
            return node;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            const std::size_t start = pos_;
            while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) ++pos_;
            node->kind = Node::Kind::Literal;
            node->literal = std::strtod(std::string{text_.substr(start, pos_ - start)}.c_str(), nullptr);
            return node;
        }
        if (c == '{') return parseName();
        if (std::isalpha(static_cast<unsigned char>(c))) return parseCall();
        fail("unexpected '" + std::string{text_.substr(pos_, 1)} + "'");
    }

    std::string parseString(char quote) {
        const std::size_t start = pos_++;
        std::string out;
        for (;;) {
            if (pos_ >= text_.size()) {
                pos_ = start;
                fail("text without its closing quote");
            }
            const char c = text_[pos_++];
            if (c == quote) {
                if (pos_ < text_.size() && text_[pos_] == quote) {
                    out += quote;
                    ++pos_;
                    continue;
                }
                return out;
            }
            out += c;
        }
    }

    NodePtr parseName() {
        const auto close = text_.find('}', pos_);
        if (close == std::string_view::npos) fail("'}' expected");
        std::string_view name = text_.substr(pos_ + 1, close - pos_ - 1);
        auto node = std::make_shared<Node>();
        if (!name.empty() && name.front() == '@') {
            node->kind = Node::Kind::FormulaRef;
            node->index = names_.formula ? names_.formula(name.substr(1)) : -1;
            if (node->index < 0) fail("no formula named " + std::string{name.substr(1)});
        } else if (!name.empty() && name.front() == '?') {
            node->kind = Node::Kind::Parameter;
            node->index = names_.parameter ? names_.parameter(name.substr(1)) : -1;
            if (node->index < 0) fail("no report parameter named " + std::string{name.substr(1)});
        } else {
            node->kind = Node::Kind::Column;
            node->index = names_.column ? names_.column(name) : -1;
            if (node->index < 0) fail("no column named " + std::string{name});
        }
        pos_ = close + 1;
        return node;
    }

    NodePtr parseCall() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
        const std::string name = lowerAscii(text_.substr(start, pos_ - start));
        const auto* info = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                        [&](const FunctionInfo& f) { return f.name == name; });
        if (info == std::end(kFunctions)) {
            pos_ = start;
            fail("no function named " + name);
        }
        if (!accept("(")) fail("'(' expected after " + name);
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::Call;
        node->fn = info->fn;
        if (!accept(")")) {
            do node->args.push_back(parseOr());
            while (accept(","));
            if (!accept(")")) fail("')' expected");
        }
        const int count = static_cast<int>(node->args.size());
        if (count < info->minArgs || (info->maxArgs >= 0 && count > info->maxArgs)) {
            pos_ = start;
            fail(fmt::format("{} takes {} value(s)", name,
                             info->minArgs == info->maxArgs ? std::to_string(info->minArgs)
                                                            : fmt::format("at least {}", info->minArgs)));
        }
        return node;
    }

    std::string_view text_;
    const FormulaNames& names_;
    std::size_t pos_ = 0;
};

FormulaValue evaluateNode(const Node& node, const FormulaContext& context);

FormulaValue evaluateCall(const Node& node, const FormulaContext& context) {
    auto arg = [&](std::size_t i) { return evaluateNode(*node.args[i], context); };
    switch (node.fn) {
    case Fn::If: return isTrue(arg(0)) ? arg(1) : arg(2);
    case Fn::Date: return formatDate(arg(0), toText(arg(1)));
    case Fn::Number: {
        const FormulaValue value = arg(0);
        if (std::holds_alternative<std::monostate>(value)) return std::string{};
        const int decimals = node.args.size() > 1 ? std::clamp(static_cast<int>(toNumber(arg(1))), 0, 9) : 0;
        return fmt::format("{:.{}f}", toNumber(value), decimals);
    }
    case Fn::Text: return toText(arg(0));
    case Fn::Upper: {
        std::string text = toText(arg(0));
        for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    case Fn::Lower: return lowerAscii(toText(arg(0)));
    case Fn::Trim: return trimmed(toText(arg(0)));
    case Fn::Left: {
        const std::string text = toText(arg(0));
        return std::string{utf8Prefix(text, static_cast<std::size_t>(std::max(0.0, toNumber(arg(1)))))};
    }
    case Fn::Right: {
        const std::string text = toText(arg(0));
        const std::size_t length = utf8Length(text);
        const auto keep = std::min(length, static_cast<std::size_t>(std::max(0.0, toNumber(arg(1)))));
        return text.substr(utf8Prefix(text, length - keep).size());
    }
    case Fn::Len: return static_cast<double>(utf8Length(toText(arg(0))));
    case Fn::Pad: {
        // Right-justified in `width` characters: zeros before a whole number, spaces before a text.
        const FormulaValue value = arg(0);
        const auto width = static_cast<std::size_t>(std::max(0.0, toNumber(arg(1))));
        std::string text = toText(value);
        const bool number = std::holds_alternative<double>(value) && text.front() != '-';
        const std::size_t length = utf8Length(text);
        if (length < width) text.insert(0, width - length, number ? '0' : ' ');
        return text;
    }
    case Fn::Join: {
        const std::string separator = toText(arg(0));
        std::string out;
        for (std::size_t i = 1; i < node.args.size(); ++i) {
            const std::string part = trimmed(toText(arg(i)));
            if (part.empty()) continue;
            if (!out.empty()) out += separator;
            out += part;
        }
        return out;
    }
    case Fn::Empty: return trimmed(toText(arg(0))).empty() ? 1.0 : 0.0;
    case Fn::Today: return formatDate(context.printDate, toText(arg(0)));
    case Fn::Group: return context.groupLabel;
    case Fn::Count: return context.group ? static_cast<double>(context.group->size()) : 0.0;
    case Fn::Sum: {
        double total = 0;
        if (context.group) {
            FormulaContext inner = context;
            for (const auto* row : *context.group) {
                inner.row = row;
                total += toNumber(evaluateNode(*node.args[0], inner));
            }
        }
        return total;
    }
    }
    return std::monostate{};
}

FormulaValue evaluateNode(const Node& node, const FormulaContext& context) {
    switch (node.kind) {
    case Node::Kind::Literal: return node.literal;
    case Node::Kind::Column:
        return context.row ? fromValue((*context.row)[static_cast<std::size_t>(node.index)]) : FormulaValue{};
    case Node::Kind::Parameter:
        return context.parameters ? fromValue((*context.parameters)[static_cast<std::size_t>(node.index)])
                                  : FormulaValue{};
    case Node::Kind::FormulaRef:
        return context.formulas ? (*context.formulas)[static_cast<std::size_t>(node.index)].evaluate(context)
                                : FormulaValue{};
    case Node::Kind::Call: return evaluateCall(node, context);
    case Node::Kind::Not: return isTrue(evaluateNode(*node.args[0], context)) ? 0.0 : 1.0;
    case Node::Kind::Negate: return -toNumber(evaluateNode(*node.args[0], context));
    case Node::Kind::Binary: break;
    }
    const std::string& op = node.op;
    if (op == "and") return isTrue(evaluateNode(*node.args[0], context)) && isTrue(evaluateNode(*node.args[1], context)) ? 1.0 : 0.0;
    if (op == "or") return isTrue(evaluateNode(*node.args[0], context)) || isTrue(evaluateNode(*node.args[1], context)) ? 1.0 : 0.0;
    const FormulaValue a = evaluateNode(*node.args[0], context);
    const FormulaValue b = evaluateNode(*node.args[1], context);
    if (op == "&") return toText(a) + toText(b);
    if (op == "+") return toNumber(a) + toNumber(b);
    if (op == "-") return toNumber(a) - toNumber(b);
    if (op == "*") return toNumber(a) * toNumber(b);
    if (op == "/") {
        const double divisor = toNumber(b);
        return divisor == 0 ? FormulaValue{} : FormulaValue{toNumber(a) / divisor};
    }
    // A missing value compares as an empty text, so that {MIDDLE} = "" holds for a null column.
    const auto blankIfNull = [](const FormulaValue& v) {
        return std::holds_alternative<std::monostate>(v) ? FormulaValue{std::string{}} : v;
    };
    const int c = compareValues(blankIfNull(a), blankIfNull(b));
    bool result = false;
    if (op == "=") result = c == 0;
    else if (op == "<>") result = c != 0;
    else if (op == "<") result = c < 0;
    else if (op == "<=") result = c <= 0;
    else if (op == ">") result = c > 0;
    else if (op == ">=") result = c >= 0;
    return result ? 1.0 : 0.0;
}

}  // namespace

Formula Formula::compile(std::string_view text, const FormulaNames& names) {
    Formula formula;
    Parser parser(text, names);
    formula.root_ = parser.parse();
    return formula;
}

FormulaValue Formula::evaluate(const FormulaContext& context) const {
    return root_ ? evaluateNode(*root_, context) : FormulaValue{};
}

}  // namespace sk::reports
