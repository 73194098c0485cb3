/*
 * Converts coaches stored with a single CName into separate last and first names and sets their
 * head and primary flags. SplitCoachNames first reads every coach, noting the teams that already
 * have primary coaches and the coaches not yet split. It then updates each unsplit coach. The
 * primary sets grow as coaches are processed, so per team only the first qualifying head coach in
 * Coaches key order becomes primary.
 */
#include "core/schema/coach_names.h"

#include <set>

#include "core/util/text.h"
#include "core/util/trim.h"
#include "core/util/utf8.h"

namespace sk::schema {
namespace {

constexpr std::size_t kNameSize = 20;

// Trims the part, then cuts it to 20 characters at a UTF-8 boundary.
std::string fitted(std::string_view part) { return std::string(utf8Prefix(trimmed(part), kNameSize)); }

bool mentionsHead(std::string_view title) {
    return lowerCased(title).find("head") != std::string::npos;
}

}  // namespace

CoachName SplitCoachName(std::string_view fullName) {
    const std::string_view name = trimmed(fullName);
    // A comma wins over spaces: "Lee, Mary Ann" gives "Lee" and "Mary Ann".
    if (const auto comma = name.find(','); comma != std::string_view::npos)
        return {fitted(name.substr(0, comma)), fitted(name.substr(comma + 1))};
    const auto space = name.find_last_of(" \t");
    // With no space or tab, the whole name is the last name and the first name is empty.
    if (space == std::string_view::npos) return {fitted(name), {}};
    return {fitted(name.substr(space + 1)), fitted(name.substr(0, space))};
}

void SplitCoachNames(Database& db) {
    struct Coach {
        std::int64_t key, team;
        std::string name, title;
        bool maleOnly, femaleOnly;
    };
    std::vector<Coach> unsplit;
    std::set<std::int64_t> teamsWithPrimaryMen, teamsWithPrimaryWomen;
    auto st = db.query("SELECT Coaches, Team, CName, CTitle, cLastName, cFirstName, PrimaryMale, PrimaryFemale, "
                       "MaleOnly, FemaleOnly FROM COACHES ORDER BY Coaches");
    while (st.step()) {
        const std::int64_t team = st.int64(1);
        if (st.boolean(6)) teamsWithPrimaryMen.insert(team);
        if (st.boolean(7)) teamsWithPrimaryWomen.insert(team);
        // A coach counts as split when either part holds non-blank text; coaches with a blank
        // CName are skipped.
        const bool split = !trimmed(st.text(4)).empty() || !trimmed(st.text(5)).empty();
        if (!split && !trimmed(st.text(2)).empty())
            unsplit.push_back({st.int64(0), team, st.text(2), st.text(3), st.boolean(8), st.boolean(9)});
    }

    // Each flag is OR-ed with its stored value, so the update can only set flags, never clear
    // them.
    auto update = db.prepare("UPDATE COACHES SET cLastName = ?, cFirstName = ?, Head = (COALESCE(Head, 0) OR ?), "
                             "PrimaryMale = (COALESCE(PrimaryMale, 0) OR ?), PrimaryFemale = (COALESCE(PrimaryFemale, 0) OR ?) "
                             "WHERE Coaches = ?");
    for (const auto& coach : unsplit) {
        const CoachName name = SplitCoachName(coach.name);
        const bool head = mentionsHead(coach.title);
        // insert(...).second is true only for a team without a primary coach of the men, which
        // this coach then claims. Short-circuiting means only qualifying head coaches claim a
        // team.
        const bool primaryMen = head && !coach.femaleOnly && teamsWithPrimaryMen.insert(coach.team).second;
        const bool primaryWomen = head && !coach.maleOnly && teamsWithPrimaryWomen.insert(coach.team).second;
        // The statement is reset before each coach's values are bound.
        update.reset();
        update.bindAll(name.last, name.first, head, primaryMen, primaryWomen, coach.key);
        update.execute();
    }
}

}  // namespace sk::schema
