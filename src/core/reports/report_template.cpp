/*
 * Loads report templates written as JSON. parseJson turns the text into a document, then Reader
 * checks every member and builds a ReportTemplate, compiling each formula against the report
 * table's columns, the parameter names and the template's own named formulas. Any fault becomes a
 * TemplateError whose text names the file and the place: the line and column where the offending
 * text is found, otherwise its JSON path. templateTable reads only the "table" member, and
 * findTemplate locates a template file by case-insensitive name in two folders.
 */
#include "core/reports/report_template.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include <nlohmann/json.hpp>

#include "core/app/paths.h"
#include "core/i18n/local_string.h"

namespace sk::reports {

namespace {

using Json = nlohmann::json;

std::string lowerAscii(std::string_view text) {
    std::string out{text};
    // The cast through unsigned char keeps bytes above 127 valid for std::tolower; in the default
    // C locale only A to Z change, so other bytes must match exactly.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string errorText(const std::filesystem::path& file, const std::string& where, const std::string& what) {
    return GetLocalString(12300, "Error in report template ") + file.string() + ", " + where + ": " + what;
}

std::string lineColumnText(std::size_t line, std::size_t column) {
    return GetLocalString(12301, "line") + " " + std::to_string(line) + ", " + GetLocalString(12302, "column") + " " +
           std::to_string(column);
}

// Line and column (from 1) of byte `offset` of `text`.
std::string positionText(const std::string& text, std::size_t offset) {
    // An offset past the end is clamped, so a position at the end of the text still maps to the
    // last line.
    offset = std::min(offset, text.size());
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t column = offset - (lineStart == std::string::npos || offset == 0 ? 0 : lineStart + 1) + 1;
    return lineColumnText(line, column);
}

Json parseJson(const std::string& text, const std::filesystem::path& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // The library's text starts with its own id and place; the place is given once, below.
        if (const auto colon = what.find(": ", what.find("parse error")); colon != std::string::npos)
            what = what.substr(colon + 2);
        // The code takes one off e.byte, keeping 0 as 0, and so treats the library's byte count as
        // starting at 1 before handing the offset to positionText.
        throw TemplateError(errorText(file, positionText(text, e.byte == 0 ? 0 : e.byte - 1), what));
    }
}

// Reads one template; `where` is the JSON path of the member being read, for messages.
class Reader {
public:
    // The Reader keeps references to the text, path and column list, so it must not outlive them;
    // parseTemplate uses it only as a temporary within one expression.
    Reader(const std::string& text, const std::filesystem::path& file, const std::vector<std::string>& columns)
        : text_(text), file_(file), columns_(columns) {}

    ReportTemplate read(const Json& root) {
        // Top-level members outside these fifteen are refused. Only "table" and "detail" are
        // required, and everything else has a default.
        expectKeys(root, "", {"title", "table", "orientation", "margins", "font", "pageHeader", "headerLines", "formulas",
                              "groups", "sort", "detail", "summary", "columns", "columnGap", "labels"});
        tpl_.file = file_;
        tpl_.title = optionalString(root, "", "title", "");
        tpl_.table = requiredString(root, "", "table");
        const std::string orientation = optionalString(root, "", "orientation", "portrait");
        // Any text other than the two words fails, located at the first occurrence of that value
        // in the file.
        if (orientation != "portrait" && orientation != "landscape")
            fail("/orientation", "\"portrait\" or \"landscape\" expected", orientation);
        tpl_.landscape = orientation == "landscape";
        if (root.contains("margins")) {
            const Json& m = root["margins"];
            // Each missing margin keeps the ReportTemplate's own default value, and unknown margin
            // keys are refused.
            expectKeys(m, "/margins", {"left", "top", "right", "bottom"});
            tpl_.marginLeft = number(m, "/margins", "left", tpl_.marginLeft);
            tpl_.marginTop = number(m, "/margins", "top", tpl_.marginTop);
            tpl_.marginRight = number(m, "/margins", "right", tpl_.marginRight);
            tpl_.marginBottom = number(m, "/margins", "bottom", tpl_.marginBottom);
        }
        // The template font is read before any band because each field's font starts from
        // tpl_.font and overrides only what the field sets.
        if (root.contains("font")) tpl_.font = font(root["font"], "/font", tpl_.font);
        tpl_.pageHeader = boolean(root, "", "pageHeader", true);
        // Formulas must be read before header lines, groups, sort and bands. Those compile
        // formulas that may name template formulas, and compileFormula finds a name only once
        // formulaNames and state_ are filled.
        readFormulas(root);
        if (root.contains("headerLines")) {
            const Json& lines = array(root, "", "headerLines");
            for (std::size_t i = 0; i < lines.size(); ++i)
                tpl_.headerLines.push_back(formula(lines[i], "/headerLines/" + std::to_string(i)));
        } else {
            // Without a "headerLines" member the template gets these four lines; an empty list in
            // the file gives no header lines at all.
            for (const char* line : {"{?DateLine}", "{?TeamLine}", "{?MeetLine}", "{?MiscLine}"})
                tpl_.headerLines.push_back(formula(Json(line), "/headerLines"));
        }
        if (root.contains("groups")) {
            const Json& groups = array(root, "", "groups");
            for (std::size_t i = 0; i < groups.size(); ++i) tpl_.groups.push_back(group(groups[i], "/groups/" + std::to_string(i)));
        }
        if (root.contains("sort")) {
            const Json& keys = array(root, "", "sort");
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const std::string where = "/sort/" + std::to_string(i);
                SortSpec key;
                // A sort key is either a formula text, sorted ascending, or an object with a
                // required "by" formula and an optional "descending".
                if (keys[i].is_object()) {
                    expectKeys(keys[i], where, {"by", "descending"});
                    key.key = formula(member(keys[i], where, "by"), where + "/by");
                    key.descending = boolean(keys[i], where, "descending", false);
                } else {
                    key.key = formula(keys[i], where);
                }
                tpl_.sort.push_back(std::move(key));
            }
        }
        // "detail" is required, and its absence fails through member(); "summary" is optional.
        tpl_.detail = band(member(root, "", "detail"), "/detail");
        if (root.contains("summary")) tpl_.summary = band(root["summary"], "/summary");
        // The number is cast to int before the range check, so 2.5 becomes 2 and passes while 0.5
        // becomes 0 and fails.
        tpl_.flowColumns = static_cast<int>(number(root, "", "columns", 1));
        if (tpl_.flowColumns < 1 || tpl_.flowColumns > 3) fail("/columns", "1, 2 or 3 expected", "columns");
        tpl_.columnGap = number(root, "", "columnGap", tpl_.columnGap);
        if (root.contains("labels")) {
            const Json& sheets = root["labels"];
            expectKeys(sheets, "/labels", {"Letter", "A4"});
            // Label sheets are kept per paper size, and either may be absent.
            if (sheets.contains("Letter")) tpl_.letterLabels = labelSheet(sheets["Letter"], "/labels/Letter");
            if (sheets.contains("A4")) tpl_.a4Labels = labelSheet(sheets["A4"], "/labels/A4");
        }
        // tpl_ is moved out, leaving the Reader's own copy moved-from after read().
        return std::move(tpl_);
    }

private:
    // Fails with the place of `needle` in the file when it can be found, else the JSON path.
    [[noreturn]] void fail(const std::string& where, const std::string& what, const std::string& needle,
                           std::size_t offsetInNeedle = 0) const {
        // The needle is sought from the start of the whole text, so the first identical text wins.
        // An empty needle skips the search, and the JSON path is used instead.
        const std::size_t found = needle.empty() ? std::string::npos : text_.find(needle);
        const std::string place = found == std::string::npos ? where : positionText(text_, found + offsetInNeedle);
        throw TemplateError(errorText(file_, place, what));
    }

    void expectKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> keys) const {
        // Only the object type and unknown members are checked here; required members are checked
        // later through member(). An empty path is shown as "/".
        if (!object.is_object()) fail(where.empty() ? "/" : where, "an object { } expected", "");
        for (const auto& [key, value] : object.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                fail(where + "/" + key, "unknown member \"" + key + "\"", "\"" + key + "\"");
    }

    const Json& member(const Json& object, const std::string& where, const char* key) const {
        // A missing member fails at its parent's path, since it has no text of its own in the file
        // to point at.
        if (!object.contains(key)) fail(where.empty() ? "/" : where, std::string("\"") + key + "\" is missing", "");
        return object[key];
    }

    const Json& array(const Json& object, const std::string& where, const char* key) const {
        const Json& value = member(object, where, key);
        if (!value.is_array()) fail(where + "/" + key, "a list [ ] expected", std::string("\"") + key + "\"");
        return value;
    }

    std::string requiredString(const Json& object, const std::string& where, const char* key) const {
        const Json& value = member(object, where, key);
        if (!value.is_string()) fail(where + "/" + key, "a text expected", std::string("\"") + key + "\"");
        return value.get<std::string>();
    }

    std::string optionalString(const Json& object, const std::string& where, const char* key, std::string fallback) const {
        // A present member of the wrong type still fails; only an absent member gives the
        // fallback.
        return object.contains(key) ? requiredString(object, where, key) : fallback;
    }

    double number(const Json& object, const std::string& where, const char* key, double fallback) const {
        if (!object.contains(key)) return fallback;
        const Json& value = object[key];
        // Any JSON number, whole or not, is accepted and read as a double, and callers that need
        // whole numbers cast it.
        if (!value.is_number()) fail(where + "/" + key, "a number expected", std::string("\"") + key + "\"");
        return value.get<double>();
    }

    bool boolean(const Json& object, const std::string& where, const char* key, bool fallback) const {
        if (!object.contains(key)) return fallback;
        const Json& value = object[key];
        if (!value.is_boolean()) fail(where + "/" + key, "true or false expected", std::string("\"") + key + "\"");
        return value.get<bool>();
    }

    FontStyle font(const Json& object, const std::string& where, FontStyle style) const {
        // Each of size, bold and italic falls back to the given style, so {"bold": true} keeps the
        // inherited size and italic.
        style.size = number(object, where, "size", style.size);
        style.bold = boolean(object, where, "bold", style.bold);
        style.italic = boolean(object, where, "italic", style.italic);
        return style;
    }

    FormulaNames names() {
        FormulaNames names;
        // Columns and parameters resolve to their positions in their lists, and template formulas
        // resolve through compileFormula, which compiles on demand. The lambdas capture this, so
        // the FormulaNames must not be used after the Reader is gone.
        names.column = [this](std::string_view name) { return indexOf(columns_, name); };
        names.parameter = [](std::string_view name) { return indexOf(parameterNames(), name); };
        names.formula = [this](std::string_view name) { return compileFormula(name); };
        return names;
    }

    static int indexOf(const std::vector<std::string>& list, std::string_view name) {
        // The search ignores letter case and returns the first matching position, or -1; for
        // example, "athlete" finds a column "ATHLETE".
        const std::string wanted = lowerAscii(name);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (lowerAscii(list[i]) == wanted) return static_cast<int>(i);
        return -1;
    }

    Formula formula(const Json& value, const std::string& where) {
        // A value that is not text fails at its JSON path, without any search in the file.
        if (!value.is_string()) fail(where, "a formula (text) expected", "");
        const std::string text = value.get<std::string>();
        try {
            // Formula::compile may call back into compileFormula through names(), so compiling one
            // formula can compile others first.
            return Formula::compile(text, names());
        } catch (const FormulaError& e) {
            // The place in the file: the opening quote of the formula's text, then the character.
            fail(where, e.what(), Json(text).dump(), 1 + e.position());
        }
    }

    void readFormulas(const Json& root) {
        if (!root.contains("formulas")) return;
        // formulasJson_ points into root, which lives through read(); compileFormula later reads
        // formula bodies through it.
        formulasJson_ = &root["formulas"];
        if (!formulasJson_->is_object()) fail("/formulas", "an object { } expected", "\"formulas\"");
        // nlohmann::json keeps object members in a std::map, so the names, and with them each
        // formula's index, come in sorted key order rather than file order.
        for (const auto& [name, value] : formulasJson_->items()) tpl_.formulaNames.push_back(name);
        // Both vectors are sized up front so compileFormula can store at any index, in whatever
        // order references cause formulas to compile.
        tpl_.formulas.resize(tpl_.formulaNames.size());
        tpl_.formulaLabels.resize(tpl_.formulaNames.size());
        state_.assign(tpl_.formulaNames.size(), State::Waiting);
        // Every formula is compiled, including ones nothing names, and any already reached through
        // a reference returns at once by its Done state.
        for (const auto& name : tpl_.formulaNames) compileFormula(name);
    }

    // Compiles a formula of the template when first named, so that formulas may use each other in
    // any order; a formula that comes back to itself is refused.
    int compileFormula(std::string_view name) {
        const int index = indexOf(tpl_.formulaNames, name);
        // A name that is not a template formula returns -1 to the formula compiler.
        if (index < 0) return -1;
        auto& state = state_[static_cast<std::size_t>(index)];
        if (state == State::Done) return index;
        const std::string& stored = tpl_.formulaNames[static_cast<std::size_t>(index)];
        const std::string where = "/formulas/" + stored;
        // Reaching a formula still marked Compiling means the references have come back to it; if
        // a uses b and b uses a, compiling a fails at a's entry.
        if (state == State::Compiling) fail(where, "formula " + stored + " refers to itself", "\"" + stored + "\"");
        state = State::Compiling;
        const Json& value = (*formulasJson_)[stored];
        // A formula is either a text, or an object with a required "value" and an optional
        // "label", both compiled as formulas.
        if (value.is_object()) {
            expectKeys(value, where, {"value", "label"});
            tpl_.formulas[static_cast<std::size_t>(index)] = formula(member(value, where, "value"), where + "/value");
            if (value.contains("label"))
                tpl_.formulaLabels[static_cast<std::size_t>(index)] = formula(value["label"], where + "/label");
        } else {
            tpl_.formulas[static_cast<std::size_t>(index)] = formula(value, where);
        }
        state = State::Done;
        return index;
    }

    GroupSpec group(const Json& object, const std::string& where) {
        expectKeys(object, where, {"key", "header", "footer", "newPage"});
        GroupSpec spec;
        spec.newPage = boolean(object, where, "newPage", false);
        const std::string key = requiredString(object, where, "key");
        // The key may name a template formula with or without the {@...} wrapper and in any letter
        // case, but it must be a template formula, not a column.
        spec.formula = tpl_.formulaIndex(key);
        if (spec.formula < 0) fail(where + "/key", "no formula named " + key, Json(key).dump());
        if (object.contains("header")) spec.header = band(object["header"], where + "/header");
        if (object.contains("footer")) spec.footer = band(object["footer"], where + "/footer");
        return spec;
    }

    BandSpec band(const Json& object, const std::string& where) {
        expectKeys(object, where, {"height", "fields", "lines", "boxes"});
        BandSpec spec;
        spec.present = true;
        // -1 stands for a missing height, so a missing or negative height fails, while 0 is
        // allowed.
        spec.height = number(object, where, "height", -1);
        if (spec.height < 0) fail(where, "\"height\" is missing", "");
        if (object.contains("fields")) {
            const Json& fields = array(object, where, "fields");
            for (std::size_t i = 0; i < fields.size(); ++i) spec.fields.push_back(field(fields[i], where + "/fields/" + std::to_string(i)));
        }
        if (object.contains("lines")) {
            const Json& lines = array(object, where, "lines");
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string at = where + "/lines/" + std::to_string(i);
                expectKeys(lines[i], at, {"x1", "y1", "x2", "y2"});
                // Line ends default to 0 except x2, which defaults to -1; boxes default to a width
                // of -1, and none of these values is range-checked here.
                spec.lines.push_back({number(lines[i], at, "x1", 0), number(lines[i], at, "y1", 0),
                                      number(lines[i], at, "x2", -1), number(lines[i], at, "y2", 0)});
            }
        }
        if (object.contains("boxes")) {
            const Json& boxes = array(object, where, "boxes");
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const std::string at = where + "/boxes/" + std::to_string(i);
                expectKeys(boxes[i], at, {"x", "y", "width", "height"});
                spec.boxes.push_back({number(boxes[i], at, "x", 0), number(boxes[i], at, "y", 0),
                                      number(boxes[i], at, "width", -1), number(boxes[i], at, "height", spec.height)});
            }
        }
        return spec;
    }

    FieldSpec field(const Json& object, const std::string& where) {
        expectKeys(object, where, {"x", "y", "width", "value", "heading", "align", "size", "bold", "italic"});
        FieldSpec spec;
        spec.x = number(object, where, "x", 0);
        spec.y = number(object, where, "y", 0);
        spec.width = number(object, where, "width", 0);
        spec.value = formula(member(object, where, "value"), where + "/value");
        spec.heading = optionalString(object, where, "heading", "");
        // Alignment is matched exactly, so "Left" fails.
        const std::string align = optionalString(object, where, "align", "left");
        if (align == "left")
            spec.align = Align::Left;
        else if (align == "center")
            spec.align = Align::Center;
        else if (align == "right")
            spec.align = Align::Right;
        else
            fail(where + "/align", "\"left\", \"center\" or \"right\" expected", Json(align).dump());
        // A field giving only "size": 8 keeps the template's bold and italic settings.
        spec.font = font(object, where, tpl_.font);
        return spec;
    }

    LabelSheet labelSheet(const Json& object, const std::string& where) const {
        expectKeys(object, where, {"rows", "columns", "left", "top", "width", "height", "columnPitch", "rowPitch"});
        LabelSheet sheet;
        // rows and columns are cast to int, so 2.7 rows becomes 2.
        sheet.rows = static_cast<int>(number(object, where, "rows", 0));
        sheet.columns = static_cast<int>(number(object, where, "columns", 0));
        sheet.left = number(object, where, "left", 0);
        sheet.top = number(object, where, "top", 0);
        sheet.width = number(object, where, "width", 0);
        sheet.height = number(object, where, "height", 0);
        // The pitches default to the label size and are read after width and height so those can
        // serve as fallbacks; the pitches themselves are not checked below.
        sheet.columnPitch = number(object, where, "columnPitch", sheet.width);
        sheet.rowPitch = number(object, where, "rowPitch", sheet.height);
        if (sheet.rows < 1 || sheet.columns < 1 || sheet.width <= 0 || sheet.height <= 0)
            fail(where, "rows, columns, width and height must be above 0", "");
        return sheet;
    }

    // A formula is Waiting until first named, Compiling while its text compiles, and Done once
    // stored; the states are indexed like formulaNames.
    enum class State { Waiting, Compiling, Done };

    const std::string& text_;
    const std::filesystem::path& file_;
    const std::vector<std::string>& columns_;
    ReportTemplate tpl_;
    // This stays null until readFormulas sees a "formulas" member; compileFormula dereferences it
    // only for a name found in formulaNames, which is empty without that member.
    const Json* formulasJson_ = nullptr;
    std::vector<State> state_;
};

}  // namespace

int ReportTemplate::formulaIndex(std::string_view name) const {
    // The wrapper is stripped only when something is inside it: "{@alphaname}" becomes
    // "alphaname", while "{@}" is searched as it stands.
    if (name.size() > 3 && name.substr(0, 2) == "{@" && name.back() == '}') name = name.substr(2, name.size() - 3);
    const std::string wanted = lowerAscii(name);
    for (std::size_t i = 0; i < formulaNames.size(); ++i)
        if (lowerAscii(formulaNames[i]) == wanted) return static_cast<int>(i);
    return -1;
}

const std::vector<std::string>& parameterNames() {
    // A formula's parameter index is its position in this list; the names match the RPTWINSK
    // columns of the report database in the same order.
    static const std::vector<std::string> names{"rev_date", "header1", "header2",  "DateLine", "Title",
                                                "GirlSex",  "BoySex",  "OpenEvent", "SortBy",   "Language",
                                                "Total1",   "Total2",  "TeamLine", "MeetLine", "MiscLine"};
    return names;
}

std::string templateTable(const std::string& text, const std::filesystem::path& file) {
    // Only "table" is read, so no column list is needed; a root that is not an object, a missing
    // table and a table that is not text all give the same message.
    const Json root = parseJson(text, file);
    if (!root.is_object() || !root.contains("table") || !root["table"].is_string())
        throw TemplateError(errorText(file, "/table", "\"table\" is missing"));
    return root["table"].get<std::string>();
}

ReportTemplate parseTemplate(const std::string& text, const std::filesystem::path& file,
                             const std::vector<std::string>& columns) {
    // The JSON is parsed before the Reader runs, so both parse faults and template faults come out
    // as TemplateError.
    return Reader(text, file, columns).read(parseJson(text, file));
}

std::optional<std::filesystem::path> findTemplate(std::string_view name) {
    // A name may lead with its subfolder ("TFSDIF/Athletes.rpt").
    const std::filesystem::path relative{std::string(name)};
    // Only the file name is compared without regard to letter case; the subfolder part is joined
    // to each base folder as written.
    const std::string wanted = lowerAscii(relative.filename().string());
    // The program's Reports folder is searched before the shared data reports folder, so a match
    // in the first hides a file of the same name in the second.
    for (const auto& folder : {paths::programHome() / "Reports" / relative.parent_path(),
                               paths::sharedData() / "reports" / relative.parent_path()}) {
        // Errors land in ec instead of being thrown, so a missing or unreadable folder, or a
        // failure while iterating, just ends that folder's search.
        std::error_code ec;
        // If two names in one folder differ only in letter case, the first one the directory
        // listing yields wins.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && lowerAscii(it->path().filename().string()) == wanted) return it->path();
    }
    return std::nullopt;
}

std::filesystem::path shippedTemplatePath(std::string_view name) {
    // The path is built in the shared data folder without checking that the file exists, and
    // without the case-insensitive search findTemplate does.
    return paths::sharedData() / "reports" / std::string{name};
}

}  // namespace sk::reports
