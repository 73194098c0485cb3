// The typed marks the mark benchmark reads: every one is accepted and read as the mark it stands
// for, so that the benchmark measures reading, not refusing.

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "core/domain/marks.h"
#include "support/scripted_ui.h"
#include "support/typed_marks.h"

namespace sk::bench {
namespace {

TEST(TypedMarks, AreReadAsTheMarksTheyStandFor) {
    test::ScriptedUi ui;
    const auto marks = typedMarks(20'000, 5);
    ASSERT_EQ(marks.size(), 20'000u);
    std::set<std::string> shapes;  // digits as 9: the forms the texts take
    for (const TypedMark& t : marks) {
        const auto read = ParseMark(t.text, t.event, t.distance, t.unit);
        ASSERT_TRUE(read) << t.text;
        if (t.expected == 0) EXPECT_GT(read->special, 0) << t.text;
        else EXPECT_EQ(read->mark, t.expected) << t.text << " event " << t.event << " " << t.unit;
        EXPECT_EQ(read->exhibition, t.text.starts_with('X') ? "X" : "") << t.text;
        std::string shape;
        for (char c : t.text) shape += std::isdigit(static_cast<unsigned char>(c)) ? '9' : c;
        shapes.insert(shape);
    }
    EXPECT_TRUE(ui.messages().empty());
    for (const char* form : {"99.99", "9:99.99", "99.9h", "9999", "9.99m", "999", "99-99.99", "99'99.99", "999999",
                             "DQ", "X99.99"})
        EXPECT_TRUE(shapes.count(form)) << form;
    EXPECT_EQ(typedMarks(50, 5)[49].text, marks[49].text);
}

}  // namespace
}  // namespace sk::bench
