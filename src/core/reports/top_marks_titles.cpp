/*
 * Derives, from a TopMarksSelection, the report template file, the titles with the date line, and
 * the ten-character flag string. templateOf picks the template by precedence: individual
 * spreadsheet first, then the record match order, then relays, then the list order. byColumns
 * appends the column-count suffix. Every printed text comes from GetLocalString with its numbered
 * default.
 */
#include "core/reports/top_marks_titles.h"

#include <fmt/format.h>

#include "core/i18n/local_string.h"
#include "core/util/date_text.h"

namespace sk::reports {
namespace {

using S = TopMarksSelection;

std::string byColumns(const S& s, const std::string& base) {
    if (s.columns == 2) return base + "TwoCol.rpt";
    if (s.columns == 3) return base + "ThreeCol.rpt";
    // Any column count other than 2 or 3 gets the one-column name; for example, "TFITTEvent" with
    // 1 gives "TFITTEvent.rpt".
    return base + ".rpt";
}

std::string templateOf(const S& s) {
    // A spreadsheet is chosen before the record match order, but only for individual lists; relay
    // spreadsheets fall through to the later checks.
    if (s.spreadsheet && !s.relay()) return "TFITTSpreadSheet.rpt";
    if (s.order == S::Order::RecordMatch) return "TFRecordMatch.rpt";
    if (s.relay()) {
        // A relay list limited to one meet gets the one-meet template.
        return s.meet ? "TFRTTEvent1Meet.rpt" : "TFRTTEvent.rpt";
    }
    switch (s.order) {
    case S::Order::ByName:
        // Names-only is checked before points, and points before one meet.
        if (s.namesOnly) return "SKITTSSOpen.rpt";
        if (s.points) return "TFITTNamePoints.rpt";
        if (s.meet) return "TFITTName1Meet.rpt";
        return byColumns(s, "TFITTName");
    case S::Order::ByEventAndDistance: return byColumns(s, "TFITTStrokeDistance");
    case S::Order::ByEvent:
    // RecordMatch has already returned above; it is listed so the switch names every order before
    // falling to the event template.
    case S::Order::RecordMatch: break;
    }
    return byColumns(s, "TFITTEvent");
}

char ageSplitLetter(S::AgeSplit split) {
    switch (split) {
    case S::AgeSplit::AgeGroups: return 'A';
    case S::AgeSplit::Bracket: return 'B';
    case S::AgeSplit::Division: return 'D';
    case S::AgeSplit::None: break;
    }
    // None gives 'N'.
    return 'N';
}

// Only the text's letters are upper-cased, so the prefix must be written in upper case; "cc meet"
// matches "CC".
bool startsWith(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

TopMarksTitles GetTTReportTitles(const S& s, const std::string& meetName) {
    TopMarksTitles t;
    t.templateName = templateOf(s);
    if (s.order == S::Order::RecordMatch) {
        // The record match title names the relay or individual list, and the short title repeats
        // it.
        t.title = GetLocalString(15500, "Records Report") + " " +
                  (s.relay() ? GetLocalString(15501, "Relay") : GetLocalString(15502, "Individual"));
        t.shortTitle = t.title;
    } else if (s.relay()) {
        t.title = GetLocalString(15503, "Relay Top Marks Report");
        t.shortTitle = GetLocalString(15504, "Relay Top Marks");
    } else {
        t.title = GetLocalString(15505, "Individual Top Marks Report");
        t.shortTitle = GetLocalString(15506, "Individual Top Marks");
    }
    // The kind suffix goes on both titles; the Individual and Relay kinds add none.
    std::string kind;
    if (s.kind == S::Kind::RelayLegsOnly) kind = GetLocalString(15507, " - Relay Legs Only");
    if (s.kind == S::Kind::IncludingRelayLegs) kind = GetLocalString(15508, " - Including Relay Legs");
    t.title += kind;
    t.shortTitle += kind;
    // The meet name is added only when one meet is chosen and its name was given.
    if (s.meet && !meetName.empty()) t.title += GetLocalString(15509, " for ") + meetName;

    if (s.useSince && s.since) t.dateLine = GetLocalString(15510, "Marks since: ") + mediumDateText(*s.since);
    if (s.useUntil && s.until)
        t.dateLine += (t.dateLine.empty() ? "" : "  ") + GetLocalString(15511, "Times until: ") + mediumDateText(*s.until);
    // The wind choice is appended to the date line even when no dates are shown.
    if (s.wind == S::Wind::Legal) t.dateLine += GetLocalString(15512, " Legal Wind Only");
    if (s.wind == S::Wind::IllegalOrNone) t.dateLine += GetLocalString(15513, " Illegal Wind or NWI Only");
    return t;
}

std::string topMarksFlags(const S& s, bool upperCase, const std::string& meetName) {
    // Indexes here count from 0, one less than the positions in the header. Example: topN 25 with
    // no other choice gives "NSL025W   ".
    std::string flags = "NSL999W   ";
    if (upperCase) flags[0] = 'Y';
    if (s.headers) flags[1] = 'T';
    // The names-only age-split letter takes the place of the relay-leg letters.
    if (s.namesOnly)
        flags[2] = ageSplitLetter(s.ageSplit);
    else if (s.kind == S::Kind::IncludingRelayLegs)
        flags[2] = 'C';
    else if (s.kind == S::Kind::RelayLegsOnly)
        flags[2] = 'M';
    if (!s.everyMark()) flags.replace(3, 3, fmt::format("{:03}", s.topN));
    if (s.splits) flags[6] = 'S';
    // Points take the place of the cross country letter.
    if (s.points)
        flags[7] = 'P';
    else if (startsWith(meetName, "CC") || startsWith(meetName, "XC"))
        flags[7] = 'C';
    if (s.ageSplit == S::AgeSplit::Bracket || s.ageSplit == S::AgeSplit::Division) flags[8] = 'B';
    return flags;
}

}  // namespace sk::reports
