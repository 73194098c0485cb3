#include "core/app/data_changes.h"

#include <vector>

#include "core/db/table_def.h"

namespace sk {

bool DataChange::touches(std::string_view other, std::optional<std::int64_t> rowKey) const {
    return sameName(table, other) && (!key || !rowKey || *key == *rowKey);
}

DataChanges::Subscription::Subscription(Subscription&& other) noexcept : owner_(other.owner_), id_(other.id_) {
    other.owner_ = nullptr;
}

DataChanges::Subscription& DataChanges::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        owner_ = other.owner_;
        id_ = other.id_;
        other.owner_ = nullptr;
    }
    return *this;
}

void DataChanges::Subscription::reset() {
    if (owner_) owner_->listeners_.erase(id_);
    owner_ = nullptr;
}

DataChanges::Subscription DataChanges::subscribe(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return Subscription(this, id);
}

void DataChanges::announce(const DataChange& change) {
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& [id, listener] : listeners_) ids.push_back(id);
    for (const int id : ids) {
        const auto found = listeners_.find(id);
        if (found == listeners_.end()) continue;
        // A copy: the listener may end its own subscription while it runs.
        const Listener listener = found->second;
        listener(change);
    }
}

DataChanges& sessionChanges() {
    static DataChanges changes;
    return changes;
}

void announceChange(std::string_view table, std::optional<std::int64_t> key) {
    sessionChanges().announce(DataChange{std::string(table), key});
}

bool announceIf(bool done, std::string_view table, std::optional<std::int64_t> key) {
    if (done) announceChange(table, key);
    return done;
}

}  // namespace sk
