/*
 * Tests the report formula language: compiling text against a column lookup, evaluating it over
 * one row, the errors and positions given for bad text, and how compareValues orders values.
 * columnNames() resolves a {NAME} reference to its index in kColumns, or -1 when the name is
 * absent. The row in the evaluation test is laid out in that same order.
 */
#include <gtest/gtest.h>

#include "core/reports/formula.h"

namespace sk::reports {
namespace {

// The evaluation test's row must follow this order, since a column's index here picks its value
// there.
const std::vector<std::string> kColumns{"LAST", "FIRST", "BIRTH", "POINTS", "MIDDLE", "AGE"};

FormulaNames columnNames() {
    FormulaNames names;
    names.column = [](std::string_view name) {
        for (std::size_t i = 0; i < kColumns.size(); ++i)
            if (kColumns[i] == name) return static_cast<int>(i);
        // An unknown name gives -1, which compile turns into "no column named" at the reference's
        // position.
        return -1;
    };
    return names;
}

TEST(ReportFormula, EvaluatesOverARow) {
    const std::vector<Value> row{std::string{"Smith"}, std::string{"Ann"}, std::string{"2009-03-07"}, 12.5, Null{},
                                 std::int64_t{16}};
    FormulaContext context;
    context.row = &row;
    // today() formats this print date, not the clock.
    context.printDate = "2026-12-13";
    struct Case {
        const char* formula;
        const char* expected;
    };
    // Traces: {LAST} = "SMITH" is true, so comparison ignores case; the null MIDDLE equals "" and
    // turns number() into "". Division by zero yields "". join drops null and blank values. pad
    // zero-fills a number on the left and space-fills text on the right. empty() yields 1 or 0.
    const Case cases[] = {
        {R"({LAST} & ", " & {FIRST})", "Smith, Ann"},
        {R"(date({BIRTH}, "MM/dd/yyyy"))", "03/07/2009"},
        {R"(date({BIRTH}, "d-MMM-yy"))", "7-Mar-09"},
        {R"(number({POINTS}, 2))", "12.50"},
        {R"(number({MIDDLE}, 2))", ""},
        {"{AGE} + 1", "17"},
        {"{POINTS} / 0", ""},
        {R"(if({MIDDLE} = "", "none", {MIDDLE}))", "none"},
        {R"(if({LAST} = "SMITH" and not ({AGE} < 10), "yes", "no"))", "yes"},
        {R"(if({AGE} >= 17 or {FIRST} <> "Ann", "yes", "no"))", "no"},
        {R"(join(", ", {FIRST}, {MIDDLE}, "  ", {LAST}))", "Ann, Smith"},
        {"pad({AGE}, 4) & pad({FIRST}, 5)", "0016  Ann"},
        {"upper(left({LAST}, 3)) & right({LAST}, 2) & len({FIRST})", "SMIth3"},
        {R"('it''s ' & trim("  x  "))", "it's x"},
        {R"(today("yyyy"))", "2026"},
        {"empty({MIDDLE}) & empty({LAST})", "10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formula::compile(c.formula, columnNames()).text(context), c.expected) << c.formula;
}

TEST(ReportFormula, RefusesBadTextWithItsPosition) {
    struct Case {
        const char* formula;
        std::size_t position;
        const char* message;
    };
    // Positions are character offsets into the formula; errors about a whole call or an unclosed
    // quote report its start, 0 here.
    const Case cases[] = {
        {"{LAST} & {NOPE}", 9, "no column named NOPE"},
        {"{LAST} &", 8, "a value is missing at the end"},
        {"frobnicate({LAST})", 0, "no function named frobnicate"},
        {"if({LAST}, 1)", 0, "if takes 3 value(s)"},
        {"\"open", 0, "text without its closing quote"},
        {"({LAST}", 7, "')' expected"},
        {"{LAST} {FIRST}", 7, "unexpected '{'"},
    };
    for (const auto& c : cases) {
        try {
            Formula::compile(c.formula, columnNames());
            ADD_FAILURE() << c.formula << " compiled";
        } catch (const FormulaError& e) {
            EXPECT_EQ(e.position(), c.position) << c.formula;
            EXPECT_STREQ(e.what(), c.message) << c.formula;
        }
    }
}

TEST(ReportFormula, OrdersNumbersByValueAndTextsWithoutCase) {
    EXPECT_LT(compareValues(9.0, 10.0), 0);
    EXPECT_EQ(compareValues(std::string{"abc"}, std::string{"ABC"}), 0);
    EXPECT_LT(compareValues(std::string{"Ab"}, std::string{"abc"}), 0);
    // A missing value sorts before empty text.
    EXPECT_LT(compareValues(std::monostate{}, std::string{""}), 0);
}

}  // namespace
}  // namespace sk::reports
