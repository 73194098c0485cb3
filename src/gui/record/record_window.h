#pragma once
// The base of every record window: a form over one record of a core editor. The window loads the
// record into its fields, notices every change the person makes, saves through the editor (which
// checks and shows its own messages), and asks before closing with unsaved changes.
//
// Keys: Enter and Ctrl+S save (Enter not in a multi-line field), Escape and Ctrl+W close.
//
// A window fills its form in the constructor, then calls watchEdits() once; it loads with
// showRecord() and implements saveRecord(): copy the fields into the editor and save.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;

namespace sk {
template <typename Record>
struct RecordTable;
}

namespace sk::gui {

class RecordWindow : public QWidget {
    Q_OBJECT
public:
    explicit RecordWindow(QWidget* parent = nullptr);

    bool hasChanges() const { return changed_; }
    // Saves through saveRecord(); true when the record was stored.
    bool save();
    // Before the record is left (closing, moving to another record): with unsaved changes, asks
    // whether to save them. True when the window may go on: saved, or the changes dropped.
    bool settleChanges();

signals:
    // The record was stored (a browser re-reads its rows).
    void saved();

protected:
    // Copies the fields into the editor's record and saves it. False when the editor refused (it
    // has shown why) or the person went back to editing.
    virtual bool saveRecord() = 0;

    // Follows what other windows and lists change in the shown row (`shownKey`) of `table`: unless
    // the person has unsaved changes, which stay on the screen, `reopen` reads and shows the record
    // again; when the row is gone (merged into another, removed) the window closes.
    template <typename Record>
    void followRecord(const RecordTable<Record>& table, std::function<std::optional<std::int64_t>()> shownKey,
                      std::function<bool(std::int64_t)> reopen) {
        followRow(std::string(table.table), std::string(table.keyColumn), std::move(shownKey), std::move(reopen));
    }

    // Runs `fill` (which sets the fields from the record) without counting its changes as edits.
    void showRecord(const std::function<void()>& fill);
    // Hooks every editing field below `root` so that an edit marks the record changed, and sets the
    // Tab order of its fields as they are laid out.
    void watchEdits(QWidget* root);
    void markChanged() {
        if (!loading_) changed_ = true;
    }

    // The window's layout: the form goes above the button row.
    QBoxLayout* body() const { return body_; }
    QHBoxLayout* buttonRow() const { return buttons_; }
    QPushButton* saveButton() const { return saveButton_; }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void followRow(std::string table, std::string keyColumn, std::function<std::optional<std::int64_t>()> shownKey,
                   std::function<bool(std::int64_t)> reopen);

    bool changed_ = false;
    bool loading_ = false;
    QBoxLayout* body_;
    QHBoxLayout* buttons_;
    QPushButton* saveButton_;
};

}  // namespace sk::gui
