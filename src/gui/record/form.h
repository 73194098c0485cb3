#pragma once
// Binds the fields of a record window to the members of the editor's record, so that a window
// states each field once and loads and stores them all together. The record's table
// (record_columns.h) gives each text field its column: the field is named after the column and
// takes no more characters than the column holds.
//
//   Form<TeamRecord> form(editor.record, teamRecordTable());
//   form.text(codeEdit, &TeamRecord::code);   // named "TCode", at most 5 characters
//   form.text(cityEdit, [](TeamRecord& r) -> std::string& { return r.city; });
//   form.load();    // record -> fields
//   form.store();   // fields -> record

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/schema/team_tables.h"
#include "core/screens/record_columns.h"
#include "gui/text.h"
#include "gui/widgets/date_field.h"

namespace sk::gui {

using schema::storedTextSize;

// Selects the item whose data is `code` (adding it when the list lacks it, so that a stored code
// is never lost), and reads the selected item's code.
inline void selectCode(QComboBox* box, const QString& code) {
    int index = box->findData(code);
    if (index < 0 && !code.isEmpty()) {
        box->addItem(code, code);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index < 0 ? 0 : index);
}
inline QString selectedCode(const QComboBox* box) { return box->currentData().toString(); }

template <typename Record>
class Form {
public:
    explicit Form(Record& record) : record_(record) {}
    Form(Record& record, const RecordTable<Record>& table) : record_(record) {
        columnsOf(table, [](Record& r) -> Record& { return r; });
    }

    // The columns of a table that covers a part of the record (`part` gives it: r.contact).
    template <typename Part, typename PartOf>
    void columnsOf(const RecordTable<Part>& table, PartOf part) {
        finders_.push_back([this, &table, part](const void* field) -> std::optional<StoredColumn> {
            if (const auto* column = table.columnAt(std::invoke(part, record_), field))
                return StoredColumn{table.table, column->name};
            return std::nullopt;
        });
    }

    // A text field over the record's text at `access`; named and limited by its column.
    template <typename Access>
    QLineEdit* text(QLineEdit* edit, Access access) {
        if (const auto column = columnOf(&get(access))) limitTo(edit, column->table, column->name);
        return bindText(edit, access);
    }
    // The same for a record whose table is not bound: the column is named here.
    template <typename Access>
    QLineEdit* text(QLineEdit* edit, Access access, std::string_view table, std::string_view field) {
        limitTo(edit, table, field);
        return bindText(edit, access);
    }
    template <typename Access>
    void text(QPlainTextEdit* edit, Access access) {
        bind([=, this] { edit->setPlainText(qt(get(access))); }, [=, this] { get(access) = utf8(edit->toPlainText()); });
    }
    template <typename Access>
    void flag(QCheckBox* box, Access access) {
        bind([=, this] { box->setChecked(get(access)); }, [=, this] { get(access) = box->isChecked(); });
    }
    template <typename Access>
    void date(DateField* field, Access access) {
        bind([=, this] { field->setDate(get(access)); }, [=, this] { get(access) = field->date(); });
    }
    template <typename Access>
    void number(QSpinBox* box, Access access) {
        bind([=, this] { box->setValue(static_cast<int>(get(access))); },
             [=, this] { get(access) = box->value(); });
    }
    template <typename Access>
    void amount(QDoubleSpinBox* box, Access access) {
        bind([=, this] { box->setValue(get(access)); }, [=, this] { get(access) = box->value(); });
    }
    // A list whose items carry their stored code as item data.
    template <typename Access>
    void code(QComboBox* box, Access access) {
        bind([=, this] { selectCode(box, qt(get(access))); }, [=, this] { get(access) = utf8(selectedCode(box)); });
    }

    void load() const {
        for (const auto& f : loaders_) f();
    }
    void store() const {
        for (const auto& f : storers_) f();
    }

private:
    struct StoredColumn {
        std::string_view table, name;
    };

    std::optional<StoredColumn> columnOf(const void* field) const {
        for (const auto& find : finders_)
            if (auto column = find(field)) return column;
        return std::nullopt;
    }
    static void limitTo(QLineEdit* edit, std::string_view table, std::string_view field) {
        if (edit->objectName().isEmpty()) edit->setObjectName(qt(field));
        if (const int size = storedTextSize(table, field); size > 0) edit->setMaxLength(size);
    }
    template <typename Access>
    QLineEdit* bindText(QLineEdit* edit, Access access) {
        bind([=, this] { edit->setText(qt(get(access))); }, [=, this] { get(access) = utf8(edit->text()); });
        return edit;
    }
    template <typename Access>
    decltype(auto) get(Access access) const {
        return std::invoke(access, record_);
    }
    void bind(std::function<void()> load, std::function<void()> store) {
        loaders_.push_back(std::move(load));
        storers_.push_back(std::move(store));
    }

    Record& record_;
    std::vector<std::function<std::optional<StoredColumn>(const void*)>> finders_;
    std::vector<std::function<void()>> loaders_, storers_;
};

}  // namespace sk::gui
