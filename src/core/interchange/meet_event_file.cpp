#include "core/interchange/meet_event_file.h"

#include <charconv>
#include <fstream>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/paths.h"
#include "core/app/ui.h"
#include "core/backup/zip_archive.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/i18n/local_string.h"
#include "core/schema/fitted_text.h"
#include "core/util/date_text.h"
#include "core/util/text.h"
#include "core/util/trim.h"
#include "core/util/windows1252.h"

namespace sk {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProcedure = "frmImportEv1.ImportMeetEventFile";

void invalidFormat() { showMessage(GetLocalString(14060, "Error: Invalid file format.")); }

// The fields of the line before its integrity part, quotes removed, texts in UTF-8.
std::vector<std::string> splitFields(std::string_view body) {
    std::vector<std::string> fields;
    std::string field;
    for (const char c : body) {
        if (c == ';') {
            fields.push_back(fromWindows1252(field));
            field.clear();
        } else if (c != '"') {
            field += c;
        }
    }
    return fields;
}

std::optional<int> wholeNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> decimalNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0.0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "mm/dd/yyyy" (or day first), two-digit years from 1950; nothing for anything else.
std::optional<Date> fileDate(std::string_view text, bool dayFirst) {
    text = trimmed(text);
    int parts[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find('/', start) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const auto number = wholeNumber(text.substr(start, end - start));
        if (!number || end == start) return std::nullopt;
        parts[i] = *number;
        start = end + 1;
    }
    int year = parts[2];
    if (year < 100) year += year < 50 ? 2000 : 1900;
    const int month = dayFirst ? parts[1] : parts[0];
    const int day = dayFirst ? parts[0] : parts[1];
    const Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                    std::chrono::day{static_cast<unsigned>(day)}};
    if (month < 1 || day < 1 || !date.ok()) return std::nullopt;
    return date;
}

std::optional<std::string> readFirstLine(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

struct MeetEventRow {
    int mtev = 0, loHi = 0, event = 0, distance = 0, session = 0, bracket = 0, athsInRelay = 0;
    std::int64_t standard = 0;
    bool betterThan = true;
    double fee = 0;
    std::string mtevx, sex, kind, unit, sessionLetter, division, evSpec;
};

std::optional<MeetEventRow> eventRow(const std::vector<std::string>& fields, std::size_t at) {
    const auto number = [&](std::size_t i) { return wholeNumber(fields[at + i]); };
    const auto text = [&](std::size_t i, std::string_view field) { return schema::fittedText("MTEVENTE", field, fields[at + i]); };
    MeetEventRow row;
    const auto mtev = number(0), loHi = number(2), event = number(5), distance = number(6), session = number(8),
               standard = number(10), bracket = number(12), legs = number(16);
    const auto fee = decimalNumber(fields[at + 14]);
    if (!mtev || !loHi || !event || !distance || !session || !standard || !bracket || !legs || !fee)
        return std::nullopt;
    row.mtev = *mtev;
    row.mtevx = text(1, "MTEVX");
    row.loHi = *loHi;
    row.sex = upperCased(text(3, "SEX"));
    row.kind = upperCased(text(4, "I_R"));
    row.event = *event;
    row.distance = *distance;
    row.unit = upperCased(text(7, "EVENT_YM"));
    row.session = *session;
    row.sessionLetter = text(9, "SESSION_LTR");
    row.standard = *standard;
    const std::string better = upperCased(trimmed(fields[at + 11]));
    row.betterThan = !(better == "N" || better == "0" || better == "F" || better == "FALSE");
    row.bracket = *bracket;
    row.division = text(13, "DIVISION");
    row.fee = *fee;
    row.evSpec = text(15, "EV_SPEC");
    row.athsInRelay = *legs;
    return row;
}

}  // namespace

std::string meetEventIntegrity(std::string_view line) {
    const std::size_t last = line.rfind(';');
    if (last == std::string_view::npos || line.size() < 5) return {};
    long long sum = 0;
    for (std::size_t i = 0; i <= last; ++i) sum += static_cast<unsigned char>(line[i]);
    const std::string value = std::to_string(sum / 6 + 38);
    return value.substr(value.size() - 1) + value.substr(0, 3) + std::string(1, line[4]);
}

bool passesMeetEventIntegrity(std::string_view line) {
    const std::size_t last = line.rfind(';');
    const std::string expected = meetEventIntegrity(line);
    return !expected.empty() && line.substr(last + 1) == expected;
}

fs::path importWorkFolder() { return paths::dataFolder() / "KRDLTemp"; }

std::optional<std::int64_t> ImportMeetEventFile(Database& db, const fs::path& file, const MeetEventImport& how) {
    const auto line = readFirstLine(file);
    if (!line || line->find(';') == std::string::npos) {
        invalidFormat();
        return std::nullopt;
    }
    if (!passesMeetEventIntegrity(*line)) {
        showMessage(GetLocalString(14061, "Failed Varnel integrity test."));
        return std::nullopt;
    }
    const auto fields = splitFields(std::string_view(*line).substr(0, line->rfind(';') + 1));
    const auto events = fields.size() >= kMeetHeaderFields ? wholeNumber(fields[13]) : std::nullopt;
    if (!events || *events < 0 ||
        fields.size() != kMeetHeaderFields + static_cast<std::size_t>(*events) * kMeetEventFields) {
        showMessage(GetLocalString(14062, "Invalid format."));
        return std::nullopt;
    }
    const std::string name = schema::fittedText("MEET", "MNAME", fields[0]);
    const auto start = fileDate(fields[3], how.dayFirst);
    if (!start) {
        showMessage(GetLocalString(14063, "Error: There is no start date found for meet: ") + name);
        return std::nullopt;
    }
    std::vector<MeetEventRow> rows;
    for (int i = 0; i < *events; ++i) {
        auto row = eventRow(fields, kMeetHeaderFields + static_cast<std::size_t>(i) * kMeetEventFields);
        if (!row) {
            showMessage(GetLocalString(14062, "Invalid format."));
            return std::nullopt;
        }
        rows.push_back(std::move(*row));
    }
    const auto maxRun = wholeNumber(fields[7]), maxField = wholeNumber(fields[8]), maxAll = wholeNumber(fields[10]);
    const auto indCharge = decimalNumber(fields[11]), relCharge = decimalNumber(fields[12]);
    if (!maxRun || !maxField || !maxAll || !indCharge || !relCharge) {
        showMessage(GetLocalString(14062, "Invalid format."));
        return std::nullopt;
    }

    std::optional<std::int64_t> added;
    runProcedure(kProcedure, [&] {
        auto existing = db.query("SELECT MNAME FROM MEET WHERE START = ? LIMIT 1", *start);
        if (existing.step()) {
            showMessage(GetLocalString(14064, "There is already an existing meet with start date of: ") +
                        monthDayYearText(*start) + GetLocalString(14065, "  named: ") + existing.text(0) + "\r\n" +
                        GetLocalString(14066, "You will need to remove that meet before importing this file."));
            return false;
        }
        Transaction transaction(db);
        db.exec("INSERT INTO MEET (MNAME, START, OUT_DOOR, END, AGEUP, LOCATION, AGEGROUPS, MEET_KIND, MAXRUNENT, "
                "MAXFLDENT, MAXENT, INDCHARGE, RELCHARGE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                name, *start, upperCased(trimmed(fields[9])) == "N" ? "O" : "I",
                fileDate(fields[4], how.dayFirst), fileDate(fields[5], how.dayFirst),
                schema::fittedText("MEET", "LOCATION", fields[1]), upperCased(schema::fittedText("MEET", "AGEGROUPS", fields[6])),
                upperCased(schema::fittedText("MEET", "MEET_KIND", fields[2])), *maxRun, *maxField, *maxAll, *indCharge,
                *relCharge);
        const std::int64_t meet = db.lastInsertId();
        auto insert = db.prepare(
            "INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, LO_HI, SEX, I_R, EVENT, DISTANCE, EVENT_YM, SESSION, "
            "SESSION_LTR, STANDARD, BETTERTHAN, BRACKET, DIVISION, FEE, EV_SPEC, AthsInRelay) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const MeetEventRow& row : rows) {
            insert.reset();
            insert.bindAll(meet, row.mtev, row.mtevx, row.loHi, row.sex, row.kind, row.event, row.distance, row.unit,
                           row.session, row.sessionLetter, row.standard, row.betterThan, row.bracket, row.division,
                           row.fee, row.evSpec, row.athsInRelay);
            insert.execute();
        }
        transaction.commit();
        added = meet;
        return true;
    });
    if (added) {
        announceChange("MEET", *added);
        announceChange("MTEVENTE");
        showMessage(GetLocalString(14072, "Meet imported: ") + name + " (" + std::to_string(rows.size()) +
                        GetLocalString(14073, " events)"),
                    {}, Icon::Information);
    }
    return added;
}

std::optional<std::vector<fs::path>> unpackMeetEventFiles(const fs::path& zip) {
    const auto failed = [](const backup::ZipError& error) {
        showMessage(GetLocalString(14067, "There was an error extracting from your ZIP file.  Error: ") +
                    backup::describe(error));
        return std::nullopt;
    };
    auto reader = backup::ZipReader::open(zip);
    if (!reader) return failed(reader.error());
    const fs::path folder = importWorkFolder();
    if (!paths::ensureFolder(folder)) return failed({backup::ZipErrorKind::CannotWrite, folder, {}, {}});
    std::vector<fs::path> files;
    for (const backup::ZipEntry& entry : reader->entries()) {
        const std::string name = lowerCased(entry.name.substr(entry.name.find_last_of("/\\") + 1));
        if (!entry.isFile || !name.starts_with("krmx") || !name.ends_with(".ev1")) continue;
        auto file = reader->extract(entry.name, folder);
        if (!file) return failed(file.error());
        files.push_back(std::move(file.value()));
    }
    if (files.empty()) {
        showMessage(GetLocalString(14068, "No meet event files were found in the selected Zip file."));
        return std::nullopt;
    }
    showMessage(GetLocalString(14069, "The files inside the selected zip file have been unzipped to ") +
                    folder.string() + "\r\n" +
                    GetLocalString(14070, "These unzipped files will be listed after you click OK.") + "\r\n" +
                    GetLocalString(14071, "After the list is displayed, double click on the file you wish to import."),
                {}, Icon::Information);
    return files;
}

}  // namespace sk
