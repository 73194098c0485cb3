#include "core/domain/standard_lookup.h"

#include <algorithm>
#include <tuple>

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/domain/standard_tables.h"
#include "core/i18n/local_string.h"
#include "core/util/text.h"

namespace sk {
namespace {

std::optional<StandardSet::File> openFile(Database& db, std::string_view name) {
    auto definition = findStandardFile(db, name);
    if (!definition || !isPlainTableName(definition->stdFile) || !db.tableExists(definition->stdFile))
        return std::nullopt;
    auto rows = LoadStandardRows(db, definition->stdFile);
    // The order of the age look-up: within one event, by high age and then low age.
    std::stable_sort(rows.begin(), rows.end(), [](const StandardRow& a, const StandardRow& b) {
        return std::tie(a.hiAge, a.loAge) < std::tie(b.hiAge, b.loAge);
    });
    return StandardSet::File{std::move(*definition), std::move(rows)};
}

struct Lookup {
    const StandardQuery& query;
    int age = 99;
    int low = 0;   // a relay's range
    int high = 0;
    std::string ir;
};

Lookup lookupOf(const StandardQuery& query) {
    const int age = query.age.value_or(99);
    return {query, age, age / 100, age % 100, query.relay ? "R" : "I"};
}

bool sameEvent(const StandardRow& row, const Lookup& look, std::string_view evSpec, std::string_view unit) {
    return row.distance == look.query.distance && row.event == look.query.event && sameName(row.evSpec, evSpec) &&
           sameName(row.sex, look.query.sex) && sameName(row.ir, look.ir) && sameName(row.english, unit);
}

bool holdsAge(const StandardRow& row, const Lookup& look) {
    if (look.ir == "R") return row.loAge == look.low && row.hiAge == look.high;
    return row.loAge <= look.age && look.age <= row.hiAge;
}

// The row of one file for the mark's event in one unit, by the file's grouping.
const StandardRow* findRow(const StandardSet::File& file, const Lookup& look, std::string_view unit) {
    auto first = [&](std::string_view evSpec, auto&& accept) -> const StandardRow* {
        for (const auto& row : file.rows)
            if (sameEvent(row, look, evSpec, unit) && accept(row)) return &row;
        return nullptr;
    };
    const std::string_view evSpec = look.query.evSpec;
    if (look.query.bracket >= 1) {
        auto inBracket = [&](const StandardRow& row) { return row.bracket == look.query.bracket; };
        if (auto row = first(evSpec, inBracket)) return row;
        return first("", inBracket);
    }
    if (!look.query.division.empty()) {
        auto inDivision = [&](std::string_view division) {
            return [&look, division](const StandardRow& row) { return sameName(row.division, division) && holdsAge(row, look); };
        };
        for (const auto& [spec, division] : {std::pair{evSpec, std::string_view(look.query.division)},
                                             std::pair{std::string_view(), std::string_view(look.query.division)},
                                             std::pair{evSpec, std::string_view()},
                                             std::pair{std::string_view(), std::string_view()}})
            if (auto row = first(spec, inDivision(division))) return row;
        return nullptr;
    }
    auto byAge = [&](const StandardRow& row) { return holdsAge(row, look); };
    if (auto row = first(evSpec, byAge)) return row;
    return first("", byAge);
}

// The standard of one file for the mark: its row in the mark's unit, else (field events only) in
// the other unit.
const StandardRow* standardFor(const StandardSet::File& file, const Lookup& look) {
    const std::string unit(normalUnit(look.query.unit));
    if (auto row = findRow(file, look, unit)) return row;
    if (look.query.distance != 0) return nullptr;
    return findRow(file, look, unit == "E" ? "M" : "E");
}

// The mark and the standard as two comparable numbers, smaller better: a measurement of the other
// unit is converted to the mark's unit first.
std::pair<std::int64_t, std::int64_t> compared(const StandardRow& row, const StandardQuery& query) {
    if (markKind(query.event, query.distance) != MarkKind::Measure) return {query.mark, row.score};
    const std::string_view unit = normalUnit(query.unit);
    return {MarkSortKey(query.mark, unit, unit, query.event), MarkSortKey(row.score, row.english, unit, query.event)};
}

}  // namespace

StandardSet OpenStandards(Database& db, std::string_view name) {
    StandardSet set;
    if (!sameName(name, kMultipleStandards)) {
        if (auto file = openFile(db, name)) set.files.push_back(std::move(*file));
        return set;
    }
    set.multiple = true;
    for (const auto& chosen : options().stan) {
        if (chosen.empty()) continue;
        auto file = openFile(db, chosen);
        if (!file) {
            showMessage(GetLocalString(13580, "Problem opening multiple standards ") + chosen);
            continue;
        }
        set.files.push_back(std::move(*file));
    }
    return set;
}

StandardSet OpenStandards(Database& db) { return OpenStandards(db, session().standardList); }

std::vector<ServingStandard> StandardsFor(const StandardSet& standards, const StandardQuery& query) {
    const Lookup look = lookupOf(query);
    std::vector<ServingStandard> serving;
    for (const auto& file : standards.files)
        if (const auto* row = standardFor(file, look)) serving.push_back({file.definition.stdFile, *row});
    return serving;
}

std::string GetStandard(const StandardSet& standards, const StandardQuery& query) {
    if (query.mark == 0 || standards.files.empty()) return {};
    const Lookup look = lookupOf(query);
    if (standards.multiple) {
        // The hardest standard the mark meets; the files' "better than" plays no part here.
        std::optional<std::int64_t> hardest;
        std::string result;
        for (const auto& file : standards.files) {
            const auto* row = standardFor(file, look);
            if (!row) continue;
            const auto [mark, standard] = compared(*row, query);
            if (mark <= standard && (!hardest || standard < *hardest)) {
                hardest = standard;
                result = file.definition.stdFile;
            }
        }
        return result;
    }
    const auto& file = standards.files.front();
    const auto* row = standardFor(file, look);
    if (!row) return {};
    const auto [mark, standard] = compared(*row, query);
    const bool met = file.definition.betterThan ? mark <= standard : mark > standard;
    return met ? file.definition.stdFile : std::string(kStandardMissed);
}

}  // namespace sk
