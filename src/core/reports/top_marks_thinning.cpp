/*
 * Thins the marks of a top marks list in place. Rows are sorted on a grouping key followed by
 * CONVT and meet day, so within each key the lowest CONVT comes first and, among equal marks, the
 * earliest meet. The one-per-competitor functions then drop every row after the first of each key.
 * RemoveExtraTimes instead cuts each event group after its topN-th row, keeping every row tied
 * with that row.
 */
#include "core/reports/top_marks_thinning.h"

#include <algorithm>
#include <tuple>

namespace sk::reports {
namespace {

// std::tie yields references; the resulting tuples compare by the values they point to.
auto eventKey(const TopMarkRow& r) { return std::tie(r.event, r.distance, r.raceUnit, r.evSpec); }

// Orders rows by `key`, then by mark and meet date, and keeps only the first row of each key.
template <class Key>
void keepFirstOfEach(std::vector<TopMarkRow>& rows, Key key) {
    // The stable sort keeps the incoming order among rows equal in key, CONVT and day.
    std::stable_sort(rows.begin(), rows.end(), [&](const TopMarkRow& a, const TopMarkRow& b) {
        return std::tuple_cat(key(a), std::tuple(a.convt, a.meetDay())) <
               std::tuple_cat(key(b), std::tuple(b.convt, b.meetDay()));
    });
    // unique keeps the first row of each run of equal keys, which after the sort is the best mark
    // of that key.
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [&](const TopMarkRow& a, const TopMarkRow& b) { return key(a) == key(b); }),
               rows.end());
}

}  // namespace

void RemoveAllButOneForEachSwimmer(std::vector<TopMarkRow>& rows, bool relay) {
    if (relay)
        keepFirstOfEach(rows, [](const TopMarkRow& r) {
            // Relays are kept once per team, sex and age range instead of once per owner.
            return std::tuple_cat(eventKey(r), std::tie(r.team, r.sex, r.ageGroup.loHi));
        });
    else
        keepFirstOfEach(rows, [](const TopMarkRow& r) { return std::tuple_cat(eventKey(r), std::tie(r.owner)); });
}

void RemoveAllButOneForEachSwimmerPerAgeGroup(std::vector<TopMarkRow>& rows) {
    keepFirstOfEach(rows,
                    [](const TopMarkRow& r) { return std::tuple_cat(eventKey(r), std::tie(r.ageGroup.loHi, r.owner)); });
}

void RemoveExtraTimes(std::vector<TopMarkRow>& rows, int topN, bool relay, bool splitBySex) {
    static const std::string kNoSex;
    const auto group = [&](const TopMarkRow& r) {
        // When neither relay nor splitBySex applies, every row uses the same empty string, so both
        // sexes fall into one group. The string is static so the tied reference stays valid.
        return std::tuple_cat(eventKey(r), std::tie(relay || splitBySex ? r.sex : kNoSex, r.ageGroup.loHi));
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const TopMarkRow& a, const TopMarkRow& b) {
        return std::tuple_cat(group(a), std::tuple(a.convt, a.meetDay())) <
               std::tuple_cat(group(b), std::tuple(b.convt, b.meetDay()));
    });
    std::vector<TopMarkRow> kept;
    kept.reserve(rows.size());
    std::size_t start = 0;
    while (start < rows.size()) {
        std::size_t end = start + 1;
        while (end < rows.size() && group(rows[end]) == group(rows[start])) ++end;
        for (std::size_t i = start; i < end; ++i) {
            const auto place = i - start;
            // Example with topN 3 and CONVTs 10, 11, 12, 12, 13: the rows at places 0 to 2 are
            // kept, the second 12 equals the third row's mark and is kept, and 13 ends the group.
            if (place < static_cast<std::size_t>(topN) ||
                rows[i].convt == rows[start + static_cast<std::size_t>(topN) - 1].convt)
                kept.push_back(std::move(rows[i]));
            else
                break;
        }
        start = end;
    }
    // The moved-from originals are discarded by replacing the vector.
    rows = std::move(kept);
}

}  // namespace sk::reports
