#pragma once
// Report formulas: small expressions over a scratch table's columns that templates use for group
// keys, sort keys and printed texts.
//
//   {LAST} & ", " & {FIRST}                     columns by name
//   {@alphaname}                                another formula of the template
//   {?Title}                                    a field of the parameter row
//   if({INACTIVE}, "Inactive", "")              functions (see docs/reports.md)
//   date({BIRTH}, "MM/dd/yyyy")  number({POINTS}, 2)  join(", ", {CITY}, {STATE})
//
// Operators, loosest first: or, and, not, comparisons (= <> < <= > >=), & (joins texts), + -, * /.
// Texts compare without regard to case, numbers by value.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/db/value.h"

namespace sk::reports {

// What a formula computes: nothing, a number or a text.
using FormulaValue = std::variant<std::monostate, double, std::string>;

std::string toText(const FormulaValue& value);
bool isTrue(const FormulaValue& value);
// Negative, zero or positive as `a` sorts before, with or after `b`. Nothing sorts first.
int compareValues(const FormulaValue& a, const FormulaValue& b);

// A formula that does not compile: `position` counts characters of the formula from 0.
class FormulaError : public std::runtime_error {
public:
    FormulaError(std::size_t position, const std::string& message)
        : std::runtime_error(message), position_(position) {}
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
};

// The names a formula may use, resolved when it is compiled. Each returns the index of the name,
// or -1 when there is no such name.
struct FormulaNames {
    std::function<int(std::string_view)> column;
    std::function<int(std::string_view)> parameter;
    std::function<int(std::string_view)> formula;
};

class Formula;

// What a formula is evaluated against.
struct FormulaContext {
    const std::vector<Value>* row = nullptr;               // the current row of the table
    const std::vector<Value>* parameters = nullptr;        // the parameter row
    const std::vector<Formula>* formulas = nullptr;        // the template's formulas, by index
    const std::vector<const std::vector<Value>*>* group = nullptr;  // rows of the group (count, sum)
    std::string groupLabel;                                // what group() prints
    std::string printDate;                                 // ISO date for today()
};

class Formula {
public:
    Formula() = default;
    // Throws FormulaError.
    static Formula compile(std::string_view text, const FormulaNames& names);

    FormulaValue evaluate(const FormulaContext& context) const;
    std::string text(const FormulaContext& context) const { return toText(evaluate(context)); }
    bool empty() const { return root_ == nullptr; }

    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

}  // namespace sk::reports
