#include "gui/data_watch.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

#include "core/app/data_changes.h"

namespace sk::gui {
namespace {

// Holds a subscription for the object it is a child of. A deferred reaction runs once control is
// back in the event loop, once for all the changes announced until then.
class ChangeWatch : public QObject {
public:
    using Follows = std::function<bool(const DataChange&)>;

    ChangeWatch(QObject* owner, Follows follows, std::function<void()> react, bool deferred)
        : QObject(owner),
          react_(std::move(react)),
          subscription_(sessionChanges().subscribe(
              [this, follows = std::move(follows), deferred](const DataChange& change) {
                  if (pending_ || !follows(change)) return;
                  if (!deferred) return react_();
                  pending_ = true;
                  QTimer::singleShot(0, this, [this] {
                      pending_ = false;
                      react_();
                  });
              })) {}

private:
    std::function<void()> react_;
    bool pending_ = false;
    DataChanges::Subscription subscription_;
};

void watch(QObject* owner, std::vector<std::string> tables, std::function<void()> react, bool deferred) {
    new ChangeWatch(
        owner,
        [tables = std::move(tables)](const DataChange& change) {
            return std::any_of(tables.begin(), tables.end(), [&](const std::string& t) { return change.touches(t); });
        },
        std::move(react), deferred);
}

void refill(QComboBox* box, const std::function<void(QComboBox*)>& fill) {
    const QVariant key = box->currentData(kRowKeyRole);
    const QVariant data = box->currentData();
    const QString text = box->currentText();
    {
        const QSignalBlocker blocker(box);
        box->clear();
        fill(box);
        int index = key.isValid() ? box->findData(key, kRowKeyRole) : -1;
        if (index < 0) index = box->findData(data);
        if (index < 0 && data.isValid()) {
            box->addItem(text, data);
            index = box->count() - 1;
        }
        box->setCurrentIndex(std::max(index, 0));
    }
    // The same row under a new code (a team's changed code): what the list narrows by changed.
    if (box->currentData() != data) emit box->currentIndexChanged(box->currentIndex());
}

}  // namespace

void watchTables(QObject* owner, std::vector<std::string> tables, std::function<void()> react) {
    watch(owner, std::move(tables), std::move(react), false);
}

void watchRow(QObject* owner, std::string table, std::function<std::optional<std::int64_t>()> shownKey,
              std::function<void()> react) {
    new ChangeWatch(
        owner,
        [table = std::move(table), shownKey = std::move(shownKey)](const DataChange& change) {
            const auto key = shownKey();
            return key && change.touches(table, *key);
        },
        std::move(react), false);
}

void fillChoices(QComboBox* box, std::vector<std::string> tables, std::function<void(QComboBox*)> fill) {
    fill(box);
    // The session's lists of codes and teams, which the items come from, are read again by the
    // operation after it announced its changes.
    watch(box, std::move(tables), [box, fill = std::move(fill)] { refill(box, fill); }, true);
}

}  // namespace sk::gui
