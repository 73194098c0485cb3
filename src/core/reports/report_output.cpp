#include "core/reports/report_output.h"

#include "core/reports/output_file.h"
#include "core/util/csv.h"

namespace sk::reports {

namespace {

std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

constexpr std::string_view kStyle = R"(body{font-family:"DejaVu Sans",Helvetica,Arial,sans-serif;font-size:10pt;margin:2em;color:#000}
header{text-align:center;border-bottom:1px solid #000;margin-bottom:1em}
header p{margin:.2em 0}
.org{font-weight:bold}
h1{font-size:16pt;margin:.3em 0}
h2{font-size:12pt;margin:1em 0 .3em}
h3{font-size:11pt;margin:.8em 0 .3em}
table{border-collapse:collapse;margin-bottom:.5em}
th{text-align:left;border-bottom:1px solid #000;padding:.1em .6em .1em 0}
td{padding:.1em .6em .1em 0;vertical-align:top}
.total{font-weight:bold;margin:.2em 0 .8em}
.labels td{border:1px dotted #999;padding:.5em;width:16em;height:5em}
@media print{body{margin:0}h2,h3{page-break-after:avoid}tr{page-break-inside:avoid}})";

}  // namespace

std::string htmlText(const ReportDocument& document) {
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + escapeHtml(document.title) +
                      "</title>\n<style>\n" + std::string{kStyle} + "\n</style>\n</head>\n<body>\n<header>\n";
    for (const auto& line : document.organisation) out += "<p class=\"org\">" + escapeHtml(line) + "</p>\n";
    out += "<h1>" + escapeHtml(document.title) + "</h1>\n";
    for (const auto& line : document.headerLines) out += "<p>" + escapeHtml(line) + "</p>\n";
    out += "</header>\n";

    bool tableOpen = false;
    int labelsInRow = 0;
    auto closeTable = [&] {
        if (!tableOpen) return;
        if (labelsInRow > 0) out += "</tr>\n";
        out += "</tbody>\n</table>\n";
        tableOpen = false;
        labelsInRow = 0;
    };
    auto joined = [](const std::vector<std::string>& texts, const char* separator) {
        std::string line;
        for (const auto& text : texts) {
            if (text.empty()) continue;
            if (!line.empty()) line += separator;
            line += escapeHtml(text);
        }
        return line;
    };
    for (const auto& page : document.pages) {
        for (const auto& band : page.bands) {
            if (band.repeated) continue;
            switch (band.kind) {
            case BandKind::GroupHeader: {
                closeTable();
                const std::string tag = band.level <= 1 ? "h2" : "h3";
                out += "<" + tag + ">" + joined(band.texts, " ") + "</" + tag + ">\n";
                break;
            }
            case BandKind::GroupFooter:
            case BandKind::Summary:
                closeTable();
                out += "<p class=\"total\">" + joined(band.texts, " ") + "</p>\n";
                break;
            case BandKind::Detail:
                if (!tableOpen) {
                    out += "<table>\n";
                    bool headings = false;
                    for (const auto& heading : document.headings) headings = headings || !heading.empty();
                    if (headings) {
                        out += "<thead><tr>";
                        for (const auto& heading : document.headings) out += "<th>" + escapeHtml(heading) + "</th>";
                        out += "</tr></thead>\n";
                    }
                    out += "<tbody>\n";
                    tableOpen = true;
                }
                out += "<tr>";
                for (const auto& text : band.texts) out += "<td>" + escapeHtml(text) + "</td>";
                out += "</tr>\n";
                break;
            case BandKind::Label:
                if (!tableOpen) {
                    out += "<table class=\"labels\">\n<tbody>\n";
                    tableOpen = true;
                }
                if (labelsInRow == 0) out += "<tr>";
                out += "<td>" + joined(band.texts, "<br>") + "</td>";
                if (++labelsInRow == std::max(1, document.labelColumns)) {
                    out += "</tr>\n";
                    labelsInRow = 0;
                }
                break;
            }
        }
    }
    closeTable();
    out += "</body>\n</html>\n";
    return out;
}

std::string csvText(const ReportDocument& document) {
    std::string out;
    out += csvLine(document.columns);
    for (const auto& page : document.pages)
        for (const auto& band : page.bands)
            if ((band.kind == BandKind::Detail || band.kind == BandKind::Label) && !band.repeated && band.row >= 0)
                out += csvLine(document.rows[static_cast<std::size_t>(band.row)]);
    return out;
}

std::optional<std::string> writeHtml(const ReportDocument& document, const std::filesystem::path& file) {
    return writeTextFile(htmlText(document), file);
}

std::optional<std::string> writeCsv(const ReportDocument& document, const std::filesystem::path& file) {
    return writeTextFile(csvText(document), file);
}

}  // namespace sk::reports
