#pragma once
// File > Purge > Meets: lists the meets of a date range and meet type, newest first, and removes
// the ticked ones. Closing the window after a purge ranks every result again and compacts.

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;

namespace sk::gui {

class PurgeMeetsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PurgeMeetsDialog(QWidget* parent = nullptr);

    // Lists the meets of the window's filters; a refused filter keeps the list as it was.
    void reload();
    // Removes the ticked meets (after the question) and lists the meets again.
    void purge();
    std::vector<std::int64_t> tickedMeets() const;
    QListWidget* list() const { return list_; }
    void done(int result) override;
    // Closing compacted the database.
    bool compacted() const { return compacted_; }

private:
    QCheckBox* useSince_;
    QDateEdit* since_;
    QCheckBox* useUntil_;
    QDateEdit* until_;
    QComboBox* meetType_;
    QListWidget* list_;
    bool compacted_ = false;
    bool purged_ = false;  // a meet was removed: closing re-ranks and compacts
};

}  // namespace sk::gui
