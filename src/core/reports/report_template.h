#pragma once
// Report templates: declarative JSON files that name a scratch table, the template's formulas,
// its groups, its sort, its bands and fields, and how the rows flow onto the paper (one to three
// columns, or a sheet of labels). docs/reports.md describes the format.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/reports/formula.h"
#include "core/reports/report_document.h"

namespace sk::reports {

// A template that cannot be used; the message names the file and the place in it.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FieldSpec {
    double x = 0, y = 0, width = 0;  // within the band; width 0: to the right edge of the column
    Formula value;
    std::string heading;             // column heading of a detail field
    Align align = Align::Left;
    FontStyle font;
};

struct LineSpec {
    double x1 = 0, y1 = 0, x2 = -1, y2 = 0;  // x2 -1: the right edge of the column
};

struct BoxSpec {
    double x = 0, y = 0, width = -1, height = 0;  // width -1: to the right edge of the column
};

struct BandSpec {
    bool present = false;
    double height = 0;
    std::vector<FieldSpec> fields;
    std::vector<LineSpec> lines;
    std::vector<BoxSpec> boxes;
};

struct GroupSpec {
    int formula = -1;  // index of the key formula
    BandSpec header, footer;
    bool newPage = false;  // each group starts on a page of its own
};

struct SortSpec {
    Formula key;
    bool descending = false;
};

// Labels of one paper size: `rows` x `columns` labels of `width` x `height` points, the first at
// (left, top), the next ones `columnPitch` to the right and `rowPitch` further down.
struct LabelSheet {
    int rows = 0, columns = 0;
    double left = 0, top = 0, width = 0, height = 0, columnPitch = 0, rowPitch = 0;
};

struct ReportTemplate {
    std::filesystem::path file;
    std::string title;     // printed when the parameter row brings none
    std::string table;     // the scratch table
    bool landscape = false;
    double marginLeft = 36, marginTop = 36, marginRight = 36, marginBottom = 36;
    FontStyle font;        // of fields that name none
    bool pageHeader = true;
    std::vector<Formula> headerLines;  // under the title
    std::vector<std::string> formulaNames;
    std::vector<Formula> formulas;
    std::vector<Formula> formulaLabels;  // what group() prints for a group on that formula
    std::vector<GroupSpec> groups;       // outer first: "GH1", "GH2", ...
    std::vector<SortSpec> sort;
    BandSpec detail;
    BandSpec summary;                    // after the last row, totals over all rows
    int flowColumns = 1;
    double columnGap = 18;
    std::optional<LabelSheet> letterLabels, a4Labels;

    // The index of a formula given as "name" or "{@name}"; -1 when the template has none.
    int formulaIndex(std::string_view name) const;
};

// The names of the parameter row's fields, which formulas reach as {?name}.
const std::vector<std::string>& parameterNames();

// The scratch table a template text reads. Throws TemplateError when the text does not parse.
std::string templateTable(const std::string& text, const std::filesystem::path& file);

// Reads a template whose table has `columns`. Throws TemplateError.
ReportTemplate parseTemplate(const std::string& text, const std::filesystem::path& file,
                             const std::vector<std::string>& columns);

// The template file of a report by the name the system uses, found without regard to case: a copy
// in the program home's Reports folder first, then the shipped one. Nothing when there is none.
std::optional<std::filesystem::path> findTemplate(std::string_view name);
// Where the shipped template of that name would be.
std::filesystem::path shippedTemplatePath(std::string_view name);

}  // namespace sk::reports
