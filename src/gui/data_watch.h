#pragma once
// Open windows follow what core announces as changed: a list reads its rows again, a choice list
// is filled again, a record window reads its record again.
//
//   watchTables(this, {"TEAM", "CODE"}, [this] { reload(); });

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace sk::gui {

// Runs `react` after changes to any row of `tables`, for as long as `owner` lives.
void watchTables(QObject* owner, std::vector<std::string> tables, std::function<void()> react);

// Runs `react` after changes to the row of `table` whose key `shownKey` gives (nothing while no
// stored row is shown), for as long as `owner` lives.
void watchRow(QObject* owner, std::string table, std::function<std::optional<std::int64_t>()> shownKey,
              std::function<void()> react);

// The item role that holds the row key of an item whose data is a code (a team's code).
inline constexpr int kRowKeyRole = Qt::UserRole + 1;

// Fills `box` with `fill` now and again after changes of one of `tables` (once control is back in
// the event loop, for all the changes announced until then), without signalling
// and keeping the chosen item: the item with the same row key (kRowKeyRole) when the items carry
// one, else the same item data. A chosen value the new items lack stays as an item of its own, so
// that nothing chosen is lost.
void fillChoices(QComboBox* box, std::vector<std::string> tables, std::function<void(QComboBox*)> fill);

}  // namespace sk::gui
