/*
 * Maintains the CODE table of codes and descriptions for each code type, and keeps the tables that
 * store those codes in step with it. usesOf lists, for each type, the table columns and the
 * favourite-filter column that hold its codes. UpdateCodes rewrites those columns when a code is
 * renamed or merged, and clears them when it is removed. SaveCode, RenameCode and RemoveCode check
 * their input, ask before rows elsewhere change, and run their writes under a named procedure. On
 * success they reload the code list and announce CODE and every using table as changed.
 */
#include "core/screens/codes.h"

#include <algorithm>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/open_database.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/i18n/local_string.h"
#include "core/screens/message_lines.h"
#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk {
namespace {

// Plain saves and code changes both run under this one procedure name.
constexpr std::string_view kSaveProcedure = "frmCodes.SaveCode";

struct Use {
    std::string_view table;
    std::string_view column;
};

// Where the codes of each type are kept, and the favourite-filter column that may hold them.
struct TypeUses {
    std::vector<Use> rows;
    std::string_view favoriteColumn;
};

// Indexed by the code type number, so the entries must stay in codetype order. at() throws for a
// type outside the list, which is why callers check validType first. The last entry names no
// column, so codes of that type are kept only in CODE.
const TypeUses& usesOf(int type) {
    static const std::vector<TypeUses> uses{
        {{{"ATHLETE", "Group"}}, "FavGroup"},
        {{{"ATHLETE", "SubGr"}}, "FavSubGr"},
        {{{"ATHLETE", "Class"}}, "FavClass"},
        {{{"MEET", "MTYPE"}}, "FavMeetType"},
        {{{"MTEVENT", "DIVISION"}, {"MTEVENTE", "DIVISION"}, {"RECORDS", "DIVISION"}}, {}},
        {{}, {}},
    };
    return uses.at(static_cast<std::size_t>(type));
}

// False for no type and for any number outside 0 to codetype::Count - 1.
bool validType(std::optional<int> type) { return type && *type >= 0 && *type < codetype::Count; }

// "Athlete", "Meet" or "Event Table": the rows a code of the type is cleared from.
std::string usedInName(int type) {
    // Every type numbered up to SchoolYear is an athlete code. Types with no name here return
    // empty, and RemoveCode then leaves out the sentence about clearing.
    if (type <= codetype::SchoolYear) return GetLocalString(9300, "Athlete");
    if (type == codetype::MeetType) return GetLocalString(9301, "Meet");
    if (type == codetype::EventDivision) return GetLocalString(9302, "Event Table");
    return {};
}

// With except given, the row carrying that code is not counted, so the row being renamed does not
// clash with its own new text.
bool codeExists(Database& db, int type, std::string_view code, std::string_view except = {}) {
    return db.scalarInt("SELECT count(*) FROM CODE WHERE Type = ? AND Abbr = ? AND NOT Abbr = ?", type,
                        std::string(code), std::string(except))
               .value_or(0) > 0;
}

// A code changed on an existing row: confirmed, rewritten everywhere, and merged into the code of
// the new text when that exists (its users then carry the surviving code as it is spelt).
bool changeCode(Database& db, int type, const std::string& code, const std::string& description,
                const std::string& previous) {
    // merging is true when another row of the type already has the new code. stored then takes
    // that row's code as stored, and the users of the old code are rewritten to it.
    const bool merging = codeExists(db, type, code, previous);
    const std::string stored = merging ? findCode(db, type, code)->code : code;
    std::string warning = GetLocalString(9303, "Warning: You have changed the original code from '") + previous +
                          GetLocalString(9304, "' to '") + code + "'.";
    if (merging)
        warning = joinLines({warning, GetLocalString(9305, "WARNING: The new code already exists.  If you elect to change") +
                                          GetLocalString(9306, " the code, you will merge this code with the existing code.") +
                                          GetLocalString(9307, " All occurances of the old code will be changed to the new one.")});
    warning = joinLines({warning, GetLocalString(9308, "Do you still want to change the code ?")});
    if (!askYesNo(warning, GetLocalString(9309, "Changed Code"))) return false;
    // The rewrite of the using rows and the CODE change are committed together. When merging, the
    // old row is deleted and the surviving row keeps its own description, so the description typed
    // with the change is not written.
    return runProcedure(kSaveProcedure, [&] {
        Transaction transaction(db);
        UpdateCodes(db, type, stored, previous);
        if (merging)
            db.exec("DELETE FROM CODE WHERE Type = ? AND Abbr = ?", type, previous);
        else
            db.exec("UPDATE CODE SET Abbr = ?, \"Desc\" = ? WHERE Type = ? AND Abbr = ?", code, description, type,
                    previous);
        transaction.commit();
        return true;
    });
}

void showNoSuchCode() { showMessage(GetLocalString(9310, "That code does not exist for the selected Code Type.")); }

// "  2" sorts before " 10": short numeric codes by value.
std::string paddedCode(const std::string& code) { return rightAligned(code, 3); }

}  // namespace

// Returns empty for a number that is not a known type.
std::string codeTypeName(int type) {
    switch (type) {
    case codetype::Group: return GetLocalString(9311, "Group");
    case codetype::SubGroup: return GetLocalString(9312, "Sub Group");
    case codetype::SchoolYear: return GetLocalString(9313, "School Year");
    case codetype::MeetType: return GetLocalString(9314, "Meet Type");
    case codetype::EventDivision: return GetLocalString(9315, "Event Division");
    case codetype::Region: return GetLocalString(9316, "Region");
    }
    return {};
}

std::vector<std::string> codeHelpLines() {
    return {GetLocalString(9317, "* Athlete Groups (Runners, Field Events)"),
            GetLocalString(9318, "* Athlete Subgroups (Hurdlers, Jumpers)"),
            GetLocalString(9319, "* Athlete School Year (Freshman, Senior)"),
            GetLocalString(9320, "* Meet Type (Championship, Dual)"),
            GetLocalString(9321, "* Region (XII, 4, Wst)"),
            GetLocalString(9322, "* Event Division (Varsity, Junior Varsity)")};
}

// With no type, codes of every type are listed. Code order sorts in SQL by type and code, then
// stable-sorts on the code right-aligned to three places, so "2" ("  2") comes before "10" ("
// 10"). That sort ignores the type, so without a type filter codes of different types interleave,
// and equal codes keep the SQL's type order.
std::vector<CodeRow> ListCodes(Database& db, std::optional<int> type, CodeOrder order) {
    std::string sql = "SELECT Type, Abbr, \"Desc\" FROM CODE";
    if (type) sql += " WHERE Type = ?";
    sql += order == CodeOrder::Description ? " ORDER BY \"Desc\", Type, Abbr" : " ORDER BY Type, Abbr";
    auto st = db.prepare(sql);
    if (type) st.bind(1, *type);
    std::vector<CodeRow> rows;
    while (st.step()) rows.push_back({st.integer(0), st.text(1), st.text(2)});
    if (order == CodeOrder::Code)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const CodeRow& a, const CodeRow& b) { return paddedCode(a.code) < paddedCode(b.code); });
    return rows;
}

std::optional<CodeRow> findCode(Database& db, int type, std::string_view code) {
    auto st = db.query("SELECT Type, Abbr, \"Desc\" FROM CODE WHERE Type = ? AND Abbr = ?", type, std::string(code));
    if (!st.step()) return std::nullopt;
    return CodeRow{st.integer(0), st.text(1), st.text(2)};
}

void UpdateCodes(Database& db, int type, std::string_view newCode, std::string_view oldCode) {
    // An empty old code would rewrite every row that has no code at all.
    if (!validType(type) || trimmed(oldCode).empty()) return;
    const TypeUses& uses = usesOf(type);
    // Each using column is rewritten from the old code to the new one; RemoveCode passes an empty
    // new code to clear it. Names are quoted because columns such as Group are SQL keywords. For
    // example, changing meet type "D" to "DL" updates MEET.MTYPE and FAVORITES.FavMeetType
    // wherever they hold "D".
    auto rewrite = [&](std::string_view table, std::string_view column) {
        db.exec("UPDATE " + quoteName(table) + " SET " + quoteName(column) + " = ? WHERE " + quoteName(column) + " = ?",
                std::string(newCode), std::string(oldCode));
    };
    for (const auto& use : uses.rows) rewrite(use.table, use.column);
    if (!uses.favoriteColumn.empty()) rewrite("FAVORITES", uses.favoriteColumn);
}

// Tells the open windows that the codes of `type` changed, and with them any row that uses one.
void announceCodes(int type) {
    // usesOf throws for a type outside its list, so only a valid type may be passed.
    announceChange("CODE");
    const TypeUses& uses = usesOf(type);
    for (const auto& use : uses.rows) announceChange(use.table);
    if (!uses.favoriteColumn.empty()) announceChange("FAVORITES");
}

bool SaveCode(Database& db, std::optional<int> type, std::string code, std::string description,
              std::optional<std::string> previousCode) {
    // The trimmed values are the ones checked and stored. The checks run in the order type, code,
    // description and stop at the first that is missing.
    code = std::string(trimmed(code));
    description = std::string(trimmed(description));
    if (!validType(type)) {
        showMessage(GetLocalString(9323, "You must enter a Code Type"));
        return false;
    }
    if (code.empty()) {
        showMessage(GetLocalString(9324, "You must enter a Code"));
        return false;
    }
    if (description.empty()) {
        showMessage(GetLocalString(9325, "You must enter a Description"));
        return false;
    }
    bool saved = false;
    // No previous code means a new row. A changed code goes through changeCode's confirmation and
    // rewrite, and an unchanged code only updates the description.
    if (!previousCode) {
        if (codeExists(db, *type, code)) {
            showMessage(GetLocalString(9326, "That code already exists for the selected Code Type."));
            return false;
        }
        saved = runProcedure(kSaveProcedure, [&] {
            db.exec("INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES (?, ?, ?)", code, description, *type);
            return true;
        });
    } else if (code != *previousCode) {
        saved = changeCode(db, *type, code, description, *previousCode);
    } else {
        saved = runProcedure(kSaveProcedure, [&] {
            db.exec("UPDATE CODE SET \"Desc\" = ? WHERE Type = ? AND Abbr = ?", description, *type, code);
            return true;
        });
    }
    // Nothing is reloaded or announced when the save failed or was declined.
    if (saved) {
        loadCodeList();
        announceCodes(*type);
    }
    return saved;
}

bool RenameCode(Database& db, int type, std::string_view from, std::string_view to) {
    // The lookup uses the trimmed old text. The found row's own code and description are passed
    // on, so the rename keeps the description and SaveCode treats it as a change of that code.
    const auto existing = findCode(db, type, trimmed(from));
    if (!existing) {
        showNoSuchCode();
        return false;
    }
    return SaveCode(db, type, std::string(to), existing->description, existing->code);
}

bool RemoveCode(Database& db, int type, std::string_view code) {
    // An invalid type is reported the same way as a missing code.
    const auto existing = validType(type) ? findCode(db, type, trimmed(code)) : std::nullopt;
    if (!existing) {
        showNoSuchCode();
        return false;
    }
    std::string warning = GetLocalString(9327, "Warning: This action will remove the selected Code");
    // Only types named by usedInName get the sentence about clearing the code from rows and
    // favourite filters.
    if (const std::string usedIn = usedInName(type); !usedIn.empty())
        warning = joinLines({warning + GetLocalString(9328, " and clear that code from any ") + usedIn +
                                 GetLocalString(9329, " or Favorite Filter"),
                             GetLocalString(9330, "that is using it.")});
    warning = joinLines({warning, GetLocalString(9331, "Do you still want to remove: ") + existing->code + " : " +
                                      existing->description + " ?"});
    if (!askYesNo(warning, GetLocalString(9332, "Remove Code"))) return false;
    const bool removed = runProcedure("frmCodes.RemoveCode", [&] {
        // Users are cleared to an empty code before the CODE row is deleted, and both steps are
        // committed together. For a type with no using columns, only the delete runs.
        Transaction transaction(db);
        UpdateCodes(db, type, "", existing->code);
        db.exec("DELETE FROM CODE WHERE Type = ? AND Abbr = ?", type, existing->code);
        transaction.commit();
        return true;
    });
    if (removed) {
        loadCodeList();
        announceCodes(type);
    }
    return removed;
}

}  // namespace sk
