#pragma once
// The codes: groups, subgroups, school years, meet types, event divisions and regions. The list
// above shows the codes of one type or all, in the order chosen; the fields below edit the chosen code. Renaming a code
// rewrites every row that uses it (after a question), and removing one clears it everywhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screens/codes.h"

#include "gui/record/record_window.h"

class QComboBox;
class QLineEdit;

namespace sk::gui {

class RecordBrowser;

class CodesWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit CodesWindow(QWidget* parent = nullptr);

    RecordBrowser* list() const { return list_; }
    QComboBox* typeFilter() const { return filter_; }
    // The list's order: by type and code, by code, or by description.
    QComboBox* orderBox() const { return order_; }
    QComboBox* typeBox() const { return type_; }
    QLineEdit* codeEdit() const { return code_; }
    QLineEdit* descriptionEdit() const { return description_; }

    // Shows a listed code in the fields (after settling unsaved changes); false when it is not
    // listed.
    bool showCode(int type, std::string_view code);
    void startNew();
    bool removeCode();

protected:
    bool saveRecord() override;

private:
    struct Shown {
        int type = 0;
        std::string code;
    };
    void showFields(std::optional<int> type, const std::string& code, const std::string& description);
    void showListed(std::size_t place);
    // Selects the listed code in the list; its place there, when listed.
    std::optional<std::size_t> selectListed(int type, std::string_view code);

    RecordBrowser* list_;
    QComboBox* filter_;
    QComboBox* order_;
    QComboBox* type_;
    QLineEdit* code_;
    QLineEdit* description_;
    std::vector<CodeRow> listed_;
    std::optional<Shown> shown_;  // the stored code in the fields; none for a new code
};

}  // namespace sk::gui
