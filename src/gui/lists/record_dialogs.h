#pragma once
// The dialogs of the records window: a record list's name, kind, grouping and flag, and the
// record entry (with Find in Results).

#include <QDialog>

#include <optional>

#include "core/domain/record_entry.h"
#include "core/domain/record_lists.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace sk::gui {

// A new list (record 0) or an existing one; accepting saves it through the record-list rules, and
// the dialog stays open after a refusal.
class RecordListDialog : public QDialog {
    Q_OBJECT
public:
    RecordListDialog(RecordList list, QWidget* parent);
    std::int64_t savedList() const { return list_.record; }

    void accept() override;

private:
    RecordList list_;
    QLineEdit* name_;
    QRadioButton* outdoor_;
    QRadioButton* indoor_;
    QComboBox* grouping_;
    QLineEdit* flag_;
};

// Enters a record into a list: Save runs the entry's checks and comparison, Find in Results
// offers the best result on file for the event chosen.
class RecordEntryDialog : public QDialog {
    Q_OBJECT
public:
    RecordEntryDialog(const RecordList& list, QWidget* parent);

    // The record as the fields hold it; nothing (after the message) when the distance or the mark
    // cannot be read.
    std::optional<RecordRow> entry() const;

    void accept() override;
    void findInResults();

    QLineEdit* markField() const { return mark_; }
    QLineEdit* holderField() const { return holder_; }
    QLineEdit* distanceField() const { return distance_; }
    QComboBox* eventField() const { return event_; }
    QComboBox* sexField() const { return sex_; }
    QLineEdit* yearField() const { return year_; }
    QSpinBox* lowAgeField() const { return lowAge_; }
    QSpinBox* highAgeField() const { return highAge_; }

private:
    RecordList list_;
    QComboBox* event_;
    QLineEdit* distance_;
    QComboBox* unit_;
    QComboBox* sex_;
    QCheckBox* relay_;
    QSpinBox* lowAge_;
    QSpinBox* highAge_;
    QSpinBox* bracket_;
    QLineEdit* division_;
    QLineEdit* note_;
    QLineEdit* mark_;
    QLineEdit* holder_;
    QLineEdit* affiliation_;
    QLineEdit* relayNames_;
    QLineEdit* month_;
    QLineEdit* day_;
    QLineEdit* year_;
};

// Event codes 1 to 32 by name, for a choice of event.
void fillEventChoice(QComboBox* box);

}  // namespace sk::gui
