#pragma once
// Tells the front ends that stored data changed, so that every open list and record window can
// read again what it shows. Each operation that saves, merges, deletes or renames announces the
// rows it changed once it has succeeded:
//
//   announceChange("TEAM", team);      // one row, by its key
//   announceChange("CODE");            // any number of rows of the table
//
// A window subscribes for as long as it lives:
//
//   subscription_ = sessionChanges().subscribe([this](const DataChange& c) { ... });

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

struct DataChange {
    std::string table;                // the table as named in the layout ("ATHLETE", "TEAM", ...)
    std::optional<std::int64_t> key;  // the changed row's key; nothing when any rows may have changed

    // True when the change is to `table` and may touch the row `rowKey` (or any row).
    bool touches(std::string_view table, std::optional<std::int64_t> rowKey = std::nullopt) const;
};

class DataChanges {
public:
    using Listener = std::function<void(const DataChange&)>;

    // Ends its listener's calls when it goes (or is reset).
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { reset(); }
        void reset();

    private:
        friend class DataChanges;
        Subscription(DataChanges* owner, int id) : owner_(owner), id_(id) {}
        DataChanges* owner_ = nullptr;
        int id_ = 0;
    };

    [[nodiscard]] Subscription subscribe(Listener listener);

    // Calls every listener, in the order they subscribed. A listener may subscribe or end
    // subscriptions (its own or others') while it is called: one that ended is not called.
    void announce(const DataChange& change);

private:
    std::map<int, Listener> listeners_;
    int nextId_ = 1;
};

// The changes of the session's databases: where operations announce and windows listen.
DataChanges& sessionChanges();

// Announces a change through `sessionChanges()`.
void announceChange(std::string_view table, std::optional<std::int64_t> key = std::nullopt);

// Announces the change when `done` and gives `done` back: `return announceIf(saved, "BRACKET");`
bool announceIf(bool done, std::string_view table, std::optional<std::int64_t> key = std::nullopt);

}  // namespace sk
