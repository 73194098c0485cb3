/*
 * Builds the top-marks report as one preformatted HTML page from the report database's scratch
 * tables, then saves it. The first RPTWINSK row gives up to six heading lines and the words
 * printed for each sex. The rows of RMEETI or RMEETR are grouped under a heading made of sex, age
 * group, distance, event and event spec, with places counted from 1 within each group. A relay's
 * runners and a line of splits follow each row where present. SaveTopMarksPage writes the page to
 * a temporary file in the program home, then copies it to the target after an overwrite prompt and
 * a space check.
 */
#include "core/reports/top_marks_page.h"

#include <fmt/format.h>

#include "core/app/paths.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/reports/output_file.h"
#include "core/reports/report_name.h"
#include "core/screens/message_lines.h"

namespace sk::reports {
namespace {

std::string escaped(std::string_view text) {
    // Only <, > and & are replaced, and the text goes only inside PRE.
    std::string out;
    for (const char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

std::string splitsLine(Database& reportDb, std::int64_t key) {
    // Only the first row for that SPLITID is read; column 0 is skipped, and each non-empty later
    // column is right-aligned in nine characters.
    auto st = reportDb.query("SELECT * FROM RSPLITS WHERE SPLITID = ?", key);
    if (!st.step()) return {};
    std::string line;
    for (int c = 1; c < st.columnCount(); ++c)
        if (!st.text(c).empty()) line += fmt::format("{:>9}", st.text(c));
    // The splits line is indented eight spaces and ends in a newline; with no splits, nothing is
    // added to the page.
    return line.empty() ? line : "        " + line + "\n";
}

}  // namespace

std::string topMarksPage(Database& reportDb, bool relay, bool customOrder) {
    std::string page = "<HTML>\n<BODY>\n<P>\n<PRE>\n";
    std::string girls, boys;
    {
        auto header = reportDb.query("SELECT header1, header2, Title, TeamLine, MeetLine, DateLine, GirlSex, BoySex "
                                     "FROM RPTWINSK LIMIT 1");
        if (header.step()) {
            // Columns 0 to 5 are heading lines, and empty ones are left out; columns 6 and 7 are
            // the words for girls and boys.
            for (int c = 0; c < 6; ++c)
                if (!header.text(c).empty()) page += escaped(header.text(c)) + "\n";
            girls = header.text(6);
            boys = header.text(7);
        }
    }
    const std::string table = relay ? "RMEETR" : "RMEETI";
    const std::string legs = relay ? ", ANAME1, ANAME2, ANAME3, ANAME4, ANAME5, ANAME6, ANAME7, ANAME8" : "";
    auto st = reportDb.query("SELECT SEX, AGEGROUP, DISTANCE, EVENT, EV_SPEC, SCORE, CONVERTED, NAME, AGE, TEAMCODE, "
                             "MEET, MEETSTART, MISC, SPLIT" + legs + " FROM " + table + " ORDER BY " +
                             (customOrder && !relay ? "SORTORDER, " : "") +
                             "SEX, LO_HI, INTEVENT, INTDIST, substr(DISTANCE, -1), EV_SPEC, CONVT, rowid");
    std::string group;
    int place = 0;
    while (st.step()) {
        // A row whose SEX is "F" gets the girls' word, and any other value gets the boys'.
        const std::string heading = joinNonEmpty(
            {st.text(0) == "F" ? girls : boys, st.text(1), st.text(2), st.text(3), st.text(4)}, " ");
        // Each row is compared only with the previous heading, so a change of heading starts a new
        // group and resets the place to 1.
        if (heading != group) {
            group = heading;
            place = 0;
            page += "\n" + escaped(heading) + "\n";
        }
        // The whole line is escaped after formatting; name and meet are cut to 30 characters, and
        // the age is printed only when it is positive.
        page += escaped(fmt::format("{:>4}. {:>10} {:>10}  {:<30.30} {:>3}  {:<6.6} {:<30.30} {:<10} {}\n", ++place,
                                    st.text(5), st.text(6), st.text(7), st.integer(8) > 0 ? st.text(8) : "",
                                    st.text(9), st.text(10), st.text(11), st.text(12)));
        if (relay) {
            std::string runners;
            for (int leg = 0; leg < 8; ++leg)
                if (!st.text(14 + leg).empty()) runners += fmt::format(" {}) {:<24.24}", leg + 1, st.text(14 + leg));
            if (!runners.empty()) page += "      " + escaped(runners) + "\n";
        }
        // A positive SPLIT value is the key into RSPLITS.
        if (st.int64(13) > 0) page += escaped(splitsLine(reportDb, st.int64(13)));
    }
    page += "</PRE>\n</BODY>\n</HTML>\n";
    return page;
}

std::filesystem::path defaultTopMarksPagePath() { return paths::programHome() / "HTML" / "TopMarks.htm"; }

bool SaveTopMarksPage(Database& reportDb, bool relay, bool customOrder, const std::filesystem::path& target,
                      const FreeSpace& freeSpace) {
    const auto temporary = paths::programHome() / "temphtml.htm";
    const std::string page = topMarksPage(reportDb, relay, customOrder);
    if (const auto failure = writeTextFile(page, temporary)) {
        showMessage(*failure);
        return false;
    }
    std::error_code error;
    // If the existence check fails, it sets error and returns false, so the copy goes ahead
    // without asking.
    if (std::filesystem::exists(target, error) &&
        !askYesNo(joinLines({GetLocalString(15540, "File already exists !"), GetLocalString(15541, "Overwrite the file ?")})))
        return false;
    // A bare file name is saved in the current folder.
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::current_path();
    std::filesystem::create_directories(folder, error);
    // The free space is compared with the page's size in bytes.
    if (freeSpace(folder) < page.size()) {
        showMessage(joinLines({GetLocalString(15542, "Problem: File is larger than the space available on the target drive !"),
                               GetLocalString(15543, "The HTML file will not be copied !"),
                               GetLocalString(15544, "After making space, you can create the HTML File again.")}));
        return false;
    }
    // replaceFile gets a callback that copies the temporary file to the path it is given; a copy
    // error comes back as false rather than as an exception.
    const auto failure = replaceFile(target, [&](const std::filesystem::path& path) -> bool {
        std::error_code copyError;
        return std::filesystem::copy_file(temporary, path, std::filesystem::copy_options::overwrite_existing, copyError);
    });
    if (failure) {
        showMessage(*failure);
        return false;
    }
    showMessage(joinLines({GetLocalString(15545, "HTML File successfully copied to:"), target.string()}));
    return true;
}

}  // namespace sk::reports
