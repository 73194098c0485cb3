#include "core/reports/report_layout.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "core/db/date.h"
#include "core/i18n/local_string.h"
#include "core/util/date_text.h"

namespace sk::reports {

namespace {

constexpr double kLineFactor = 1.25;  // height of a line of text for its font size
constexpr double kEpsilon = 0.01;

std::string csvValue(const Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) return fmt::format("{}", *d);
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return {};
}

bool anyText(const std::vector<std::string>& texts) {
    return std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
}

class Layout {
public:
    Layout(const ReportTemplate& tpl, const ReportData& data, Paper paper, const TextMetrics& metrics,
           const std::string& printDate)
        : tpl_(tpl), data_(data), metrics_(metrics) {
        doc_.paper = paper;
        doc_.size = pageSize(paper);
        if (tpl.landscape) std::swap(doc_.size.width, doc_.size.height);
        doc_.columns = data.columns;
        base_.parameters = &data.parameters;
        base_.formulas = &tpl.formulas;
        base_.printDate = printDate;
        const std::string title = toText(parameter("Title"));
        doc_.title = title.empty() ? tpl.title : title;
        for (const char* name : {"header1", "header2"})
            if (auto line = toText(parameter(name)); !line.empty()) doc_.organisation.push_back(line);
        for (const auto& line : tpl.headerLines)
            if (auto text = line.text(base_); !text.empty()) doc_.headerLines.push_back(text);
        for (const auto& field : tpl.detail.fields) doc_.headings.push_back(field.heading);
    }

    ReportDocument run() {
        orderRows();
        const LabelSheet* sheet = labelSheet();
        if (sheet)
            layOutLabels(*sheet);
        else
            layOutBands();
        for (std::size_t index : order_) {
            std::vector<std::string> values;
            values.reserve(data_.columns.size());
            for (const auto& value : data_.rows[index]) values.push_back(csvValue(value));
            doc_.rows.push_back(std::move(values));
        }
        return std::move(doc_);
    }

private:
    FormulaValue parameter(std::string_view name) const {
        const auto& names = parameterNames();
        const auto it = std::find(names.begin(), names.end(), name);
        const auto index = static_cast<std::size_t>(it - names.begin());
        if (index >= data_.parameters.size()) return {};
        const Value& value = data_.parameters[index];
        if (const auto* s = std::get_if<std::string>(&value)) return *s;
        return {};
    }

    // Group keys, then the record sort, each row's keys computed once.
    void orderRows() {
        const std::size_t groups = tpl_.groups.size();
        keys_.resize(data_.rows.size());
        FormulaContext context = base_;
        for (std::size_t r = 0; r < data_.rows.size(); ++r) {
            context.row = &data_.rows[r];
            for (const auto& group : tpl_.groups)
                keys_[r].push_back(tpl_.formulas[static_cast<std::size_t>(group.formula)].evaluate(context));
            for (const auto& key : tpl_.sort) keys_[r].push_back(key.key.evaluate(context));
        }
        order_.resize(data_.rows.size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            for (std::size_t k = 0; k < keys_[a].size(); ++k) {
                int c = compareValues(keys_[a][k], keys_[b][k]);
                if (k >= groups && tpl_.sort[k - groups].descending) c = -c;
                if (c != 0) return c < 0;
            }
            return false;
        });
    }

    const LabelSheet* labelSheet() const {
        const auto& preferred = doc_.paper == Paper::A4 ? tpl_.a4Labels : tpl_.letterLabels;
        const auto& other = doc_.paper == Paper::A4 ? tpl_.letterLabels : tpl_.a4Labels;
        return preferred ? &*preferred : other ? &*other : nullptr;
    }

    // Places a band's fields, lines and boxes with its top left corner at (x, y) in a column
    // `width` wide; returns the texts as printed, whole. `suffix` follows the first text.
    std::vector<std::string> placeBand(const BandSpec& band, double x, double y, double width,
                                       const FormulaContext& context, const std::string& suffix = {}) {
        Page& page = doc_.pages.back();
        std::vector<std::string> texts;
        texts.reserve(band.fields.size());
        bool suffixPlaced = suffix.empty();
        for (const auto& field : band.fields) {
            std::string text = field.value.text(context);
            const double fieldWidth = std::max(0.0, field.width > 0 ? std::min(field.width, width - field.x) : width - field.x);
            std::string shown;
            if (!suffixPlaced && !text.empty()) {
                // The marker is kept whole; the text before it is cut when the two do not fit.
                const double room = fieldWidth - metrics_.width(suffix, field.font);
                shown = elide(text, field.font, std::max(0.0, room), metrics_) + suffix;
                text += suffix;
                suffixPlaced = true;
            } else {
                shown = elide(text, field.font, fieldWidth, metrics_);
            }
            if (!shown.empty())
                page.texts.push_back({x + field.x, y + field.y, fieldWidth, field.font.size * kLineFactor, std::move(shown),
                                      field.font, field.align});
            texts.push_back(std::move(text));
        }
        for (const auto& line : band.lines)
            page.lines.push_back({x + line.x1, y + line.y1, x + (line.x2 < 0 ? width : line.x2), y + line.y2, 0.5});
        for (const auto& box : band.boxes)
            page.boxes.push_back({x + box.x, y + box.y, box.width < 0 ? width - box.x : box.width, box.height, 0.5});
        return texts;
    }

    // --- bands flowing down one to three columns ------------------------------------------------

    void layOutBands() {
        const double printable = doc_.size.width - tpl_.marginLeft - tpl_.marginRight;
        columnWidth_ = (printable - tpl_.columnGap * (tpl_.flowColumns - 1)) / tpl_.flowColumns;
        headerHeight_ = tpl_.pageHeader ? pageHeaderHeight() : 0;
        headingsHeight_ = anyText(doc_.headings) ? tpl_.font.size * 1.6 : 0;
        bottom_ = doc_.size.height - tpl_.marginBottom;
        newPage();

        const std::size_t levels = tpl_.groups.size();
        open_.resize(levels);
        const std::vector<FormulaValue>* previous = nullptr;
        for (std::size_t index : order_) {
            const auto& keys = keys_[index];
            std::size_t changed = levels;
            for (std::size_t level = 0; level < levels; ++level)
                if (!previous || compareValues((*previous)[level], keys[level]) != 0) {
                    changed = level;
                    break;
                }
            if (previous) closeGroups(changed);
            const std::vector<Value>* row = &data_.rows[index];
            if (changed < levels) openGroups(changed, row, keys);
            for (std::size_t level = 0; level < levels; ++level) open_[level].rows.push_back(row);
            allRows_.push_back(row);

            FormulaContext context = base_;
            context.row = row;
            makeRoom(tpl_.detail.height);
            const auto texts = placeBand(tpl_.detail, columnX(), y_, columnWidth_, context);
            doc_.pages.back().bands.push_back({BandKind::Detail, 0, texts, printed_++, false});
            y_ += tpl_.detail.height;
            fresh_ = false;
            previous = &keys;
        }
        if (previous) closeGroups(0);
        if (tpl_.summary.present) {
            FormulaContext context = base_;
            context.group = &allRows_;
            context.row = allRows_.empty() ? nullptr : allRows_.back();
            makeRoom(tpl_.summary.height);
            const auto texts = placeBand(tpl_.summary, columnX(), y_, columnWidth_, context);
            doc_.pages.back().bands.push_back({BandKind::Summary, 0, texts, -1, false});
            y_ += tpl_.summary.height;
        }
        if (tpl_.pageHeader) placePageHeaders();
    }

    struct OpenGroup {
        const std::vector<Value>* first = nullptr;
        std::string label;
        std::vector<const std::vector<Value>*> rows;
    };

    FormulaContext groupContext(std::size_t level) const {
        FormulaContext context = base_;
        context.row = open_[level].first;
        context.groupLabel = open_[level].label;
        context.group = &open_[level].rows;
        return context;
    }

    // Footers of the groups from the innermost down to `level`.
    void closeGroups(std::size_t level) {
        for (std::size_t l = open_.size(); l-- > level;) {
            const auto& footer = tpl_.groups[l].footer;
            if (footer.present) {
                FormulaContext context = groupContext(l);
                context.row = open_[l].rows.empty() ? nullptr : open_[l].rows.back();
                makeRoom(footer.height);
                const auto texts = placeBand(footer, columnX(), y_, columnWidth_, context);
                doc_.pages.back().bands.push_back({BandKind::GroupFooter, static_cast<int>(l) + 1, texts, -1, false});
                y_ += footer.height;
                fresh_ = false;
            }
            open_[l] = {};
        }
        openCount_ = level;
    }

    // Headers of the groups from `level` inward, kept in one column with the first detail line.
    void openGroups(std::size_t level, const std::vector<Value>* row, const std::vector<FormulaValue>& keys) {
        double needed = tpl_.detail.height;
        bool pageOfItsOwn = false;
        for (std::size_t l = level; l < open_.size(); ++l) {
            if (tpl_.groups[l].header.present) needed += tpl_.groups[l].header.height;
            pageOfItsOwn = pageOfItsOwn || tpl_.groups[l].newPage;
        }
        if (pageOfItsOwn && !fresh_) newPage();
        makeRoom(needed);
        for (std::size_t l = level; l < open_.size(); ++l) {
            const auto formula = static_cast<std::size_t>(tpl_.groups[l].formula);
            FormulaContext context = base_;
            context.row = row;
            open_[l].first = row;
            open_[l].label = tpl_.formulaLabels[formula].empty() ? toText(keys[l]) : tpl_.formulaLabels[formula].text(context);
            openCount_ = l + 1;
            placeGroupHeader(l, {});
        }
    }

    void placeGroupHeader(std::size_t level, const std::string& suffix) {
        const auto& header = tpl_.groups[level].header;
        if (!header.present) return;
        const auto texts = placeBand(header, columnX(), y_, columnWidth_, groupContext(level), suffix);
        doc_.pages.back().bands.push_back({BandKind::GroupHeader, static_cast<int>(level) + 1, texts, -1, !suffix.empty()});
        y_ += header.height;
    }

    // Moves on to the next column or page unless `height` fits below the last band. A band taller
    // than a whole column is placed at the top of one.
    void makeRoom(double height) {
        if (y_ + height <= bottom_ + kEpsilon || fresh_) return;
        if (column_ + 1 < tpl_.flowColumns) {
            ++column_;
            startColumn();
        } else {
            newPage();
        }
    }

    void newPage() {
        doc_.pages.emplace_back();
        column_ = 0;
        startColumn();
    }

    void startColumn() {
        y_ = tpl_.marginTop + headerHeight_;
        if (headingsHeight_ > 0) placeHeadings();
        const std::string continued = " " + GetLocalString(12303, "(continued)");
        for (std::size_t l = 0; l < openCount_; ++l) placeGroupHeader(l, continued);
        fresh_ = true;
    }

    void placeHeadings() {
        Page& page = doc_.pages.back();
        const double x = columnX();
        for (const auto& field : tpl_.detail.fields) {
            if (field.heading.empty()) continue;
            FontStyle font = field.font;
            font.bold = true;
            const double width = std::max(0.0, field.width > 0 ? std::min(field.width, columnWidth_ - field.x) : columnWidth_ - field.x);
            page.texts.push_back({x + field.x, y_, width, font.size * kLineFactor, elide(field.heading, font, width, metrics_),
                                  font, field.align});
        }
        page.lines.push_back({x, y_ + headingsHeight_ - 2, x + columnWidth_, y_ + headingsHeight_ - 2, 0.5});
        y_ += headingsHeight_;
    }

    double columnX() const { return tpl_.marginLeft + column_ * (columnWidth_ + tpl_.columnGap); }

    // --- page header ----------------------------------------------------------------------------

    struct HeaderLine {
        std::string text;
        FontStyle font;
    };

    std::vector<HeaderLine> headerLines() const {
        std::vector<HeaderLine> lines;
        for (std::size_t i = 0; i < doc_.organisation.size(); ++i)
            lines.push_back({doc_.organisation[i], {i == 0 ? 11.0 : 9.0, i == 0, false}});
        lines.push_back({doc_.title, {14, true, false}});
        for (const auto& line : doc_.headerLines) lines.push_back({line, {9, false, false}});
        return lines;
    }

    double pageHeaderHeight() const {
        double height = 11;  // print date and page number
        for (const auto& line : headerLines()) height += line.font.size * kLineFactor;
        return height + 8;
    }

    void placePageHeaders() {
        const double left = tpl_.marginLeft;
        const double width = doc_.size.width - tpl_.marginLeft - tpl_.marginRight;
        const FontStyle small{8, false, false};
        const std::string date = formatPrintDate();
        const auto lines = headerLines();
        const int pages = static_cast<int>(doc_.pages.size());
        for (int number = 1; number <= pages; ++number) {
            Page& page = doc_.pages[static_cast<std::size_t>(number - 1)];
            double y = tpl_.marginTop;
            page.texts.push_back({left, y, width / 2, 10, date, small, Align::Left});
            page.texts.push_back({left + width / 2, y, width / 2, 10,
                                  fmt::format("{}{}{}{}", GetLocalString(12304, "Page "), number,
                                              GetLocalString(12305, " of "), pages),
                                  small, Align::Right});
            y += 11;
            for (const auto& line : lines) {
                page.texts.push_back({left, y, width, line.font.size * kLineFactor, elide(line.text, line.font, width, metrics_),
                                      line.font, Align::Center});
                y += line.font.size * kLineFactor;
            }
            page.lines.push_back({left, y + 3, left + width, y + 3, 1.0});
        }
    }

    std::string formatPrintDate() const {
        const auto date = parseIsoDate(base_.printDate);
        return date ? monthDayYearText(*date) : base_.printDate;
    }

    // --- labels ---------------------------------------------------------------------------------

    void layOutLabels(const LabelSheet& sheet) {
        doc_.labels = true;
        doc_.labelColumns = sheet.columns;
        const std::size_t perPage = static_cast<std::size_t>(sheet.rows) * static_cast<std::size_t>(sheet.columns);
        for (std::size_t n = 0; n < order_.size(); ++n) {
            if (n % perPage == 0) doc_.pages.emplace_back();
            const std::size_t cell = n % perPage;
            const double x = sheet.left + static_cast<double>(cell % static_cast<std::size_t>(sheet.columns)) * sheet.columnPitch;
            const double y = sheet.top + static_cast<double>(cell / static_cast<std::size_t>(sheet.columns)) * sheet.rowPitch;
            FormulaContext context = base_;
            context.row = &data_.rows[order_[n]];
            const auto texts = placeBand(tpl_.detail, x, y, sheet.width, context);
            doc_.pages.back().bands.push_back({BandKind::Label, 0, texts, static_cast<int>(n), false});
        }
        if (doc_.pages.empty()) doc_.pages.emplace_back();
    }

    const ReportTemplate& tpl_;
    const ReportData& data_;
    const TextMetrics& metrics_;
    ReportDocument doc_;
    FormulaContext base_;
    std::vector<std::vector<FormulaValue>> keys_;
    std::vector<std::size_t> order_;

    std::vector<OpenGroup> open_;
    std::size_t openCount_ = 0;
    std::vector<const std::vector<Value>*> allRows_;
    int printed_ = 0;
    int column_ = 0;
    double columnWidth_ = 0, headerHeight_ = 0, headingsHeight_ = 0, bottom_ = 0, y_ = 0;
    bool fresh_ = true;
};

}  // namespace

PageSize pageSize(Paper paper) {
    return paper == Paper::A4 ? PageSize{595.28, 841.89} : PageSize{612, 792};
}

ReportDocument layoutReport(const ReportTemplate& tpl, const ReportData& data, Paper paper, const TextMetrics& metrics,
                            const std::string& printDate) {
    return Layout(tpl, data, paper, metrics, printDate).run();
}

}  // namespace sk::reports
