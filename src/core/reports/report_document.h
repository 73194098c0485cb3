#pragma once
// A laid-out report: pages of positioned texts, lines and boxes (in points, 1/72 inch, from the
// top left corner of the paper), together with the bands each page printed, so that the same
// document can be painted, written as HTML or written as CSV.

#include <string>
#include <vector>

#include "core/reports/report_request.h"

namespace sk::reports {

struct PageSize {
    double width = 0;
    double height = 0;
};

PageSize pageSize(Paper paper);

enum class Align { Left, Center, Right };

struct FontStyle {
    double size = 9;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

struct PlacedText {
    double x = 0, y = 0, width = 0, height = 0;  // the box the text is drawn in
    std::string text;                           // already cut to the box's width
    FontStyle font;
    Align align = Align::Left;
};

struct PlacedLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double thickness = 0.5;
};

struct PlacedBox {
    double x = 0, y = 0, width = 0, height = 0;
    double thickness = 0.5;
};

enum class BandKind { GroupHeader, Detail, GroupFooter, Summary, Label };

// One band as printed: its texts in the order of the template's fields (whole, not cut).
struct PrintedBand {
    BandKind kind = BandKind::Detail;
    int level = 0;                   // group level of a group header or footer (1 = outer)
    std::vector<std::string> texts;
    int row = -1;                    // the printed row (index into ReportDocument::rows)
    bool repeated = false;           // a group header repeated on a continued page or column
};

struct Page {
    std::vector<PlacedText> texts;
    std::vector<PlacedLine> lines;
    std::vector<PlacedBox> boxes;
    std::vector<PrintedBand> bands;  // in print order
};

struct ReportDocument {
    std::string title;
    Paper paper = Paper::Letter;
    PageSize size;
    std::vector<std::string> organisation;  // the two header lines above the title (when set)
    std::vector<std::string> headerLines;   // the lines under the title (when set)
    bool labels = false;                    // a sheet of labels
    int labelColumns = 0;
    std::vector<std::string> headings;     // column headings of the detail fields
    std::vector<std::string> columns;      // the scratch table's columns
    std::vector<std::vector<std::string>> rows;  // their values, one entry per printed row
    std::vector<Page> pages;
};

}  // namespace sk::reports
