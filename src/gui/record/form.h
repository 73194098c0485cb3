#pragma once
// Binds the fields of a record window to the members of the editor's record, so that a window
// states each field once and loads and stores them all together:
//
//   Form<TeamRecord> form(editor.record);
//   form.text(codeEdit, &TeamRecord::code, "TEAM", "TCode");   // the stored size limits typing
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
#include <string>
#include <string_view>
#include <vector>

#include "core/schema/team_tables.h"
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

    template <typename Access>
    void text(QLineEdit* edit, Access access, std::string_view table = {}, std::string_view field = {}) {
        if (!table.empty())
            if (const int size = storedTextSize(table, field); size > 0) edit->setMaxLength(size);
        bind([=, this] { edit->setText(qt(get(access))); }, [=, this] { get(access) = utf8(edit->text()); });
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
    template <typename Access>
    decltype(auto) get(Access access) const {
        return std::invoke(access, record_);
    }
    void bind(std::function<void()> load, std::function<void()> store) {
        loaders_.push_back(std::move(load));
        storers_.push_back(std::move(store));
    }

    Record& record_;
    std::vector<std::function<void()>> loaders_, storers_;
};

}  // namespace sk::gui
