/*
 * Lists codes above and edits one code below. The list's loader fetches codes for the chosen type
 * filter and order into listed_ and keys each browser row by its index there. shown_ keeps the
 * type and code of the stored code in the fields. It is passed to SaveCode as the code being
 * replaced and used to reselect that code after any reload, since a reload can move indexes.
 * Opening a listed code and starting a new one both go through settleChanges first.
 */
#include "gui/setup/codes_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "core/screens/codes.h"
#include "gui/record/record_browser.h"
#include "gui/record/filter_bar.h"
#include "gui/text.h"
#include "gui/record/form.h"

namespace sk::gui {
namespace {

// The type cell holds the numeric code type, shown by its name; a cell without an integer shows
// empty.
std::vector<BrowserColumn> codeColumns() {
    return {{qt(GetLocalString(11517, "Type")), CellKind::Text,
             [](const Value& cell) {
                 const auto* type = std::get_if<std::int64_t>(&cell);
                 return type ? qt(codeTypeName(static_cast<int>(*type))) : QString();
             }},
            {qt(GetLocalString(11515, "Code")), CellKind::Text},
            {qt(GetLocalString(11549, "Description")), CellKind::Text}};
}

}  // namespace

CodesWindow::CodesWindow(QWidget* parent)
    : RecordWindow(parent),
      list_(new RecordBrowser(codeColumns(), {}, this)),
      filter_(new QComboBox(this)),
      order_(new QComboBox(this)),
      type_(new QComboBox(this)),
      code_(new QLineEdit(this)),
      description_(new QLineEdit(this)) {
    setWindowTitle(qt(GetLocalString(11559, "Groups / Sub Groups / Codes")));
    // Data -1 means no type: "all types" in the filter and an empty first entry in the type box;
    // the entries after it carry types 0 to Count-1.
    filter_->addItem(qt(GetLocalString(11574, "All Code Types")), -1);
    type_->addItem(QString(), -1);
    for (int type = 0; type < codetype::Count; ++type) {
        filter_->addItem(qt(codeTypeName(type)), type);
        type_->addItem(qt(codeTypeName(type)), type);
    }
    order_->addItem(qt(GetLocalString(11962, "Type and Code")), static_cast<int>(CodeOrder::TypeAndCode));
    order_->addItem(qt(GetLocalString(11515, "Code")), static_cast<int>(CodeOrder::Code));
    order_->addItem(qt(GetLocalString(11549, "Description")), static_cast<int>(CodeOrder::Description));
    // Both edits are limited to the stored sizes of the CODE table's Abbr and Desc fields.
    code_->setMaxLength(storedTextSize("CODE", "Abbr"));
    description_->setMaxLength(storedTextSize("CODE", "Desc"));

    list_->setLoader([this] {
        // A filter of -1 becomes nullopt, so codes of every type are listed.
        const int type = filter_->currentData().toInt();
        listed_ = ListCodes(session().db(), type < 0 ? std::nullopt : std::optional<int>(type),
                            static_cast<CodeOrder>(order_->currentData().toInt()));
        // A row's key is its index in listed_; openRequested hands that index back to showListed.
        std::vector<BrowseRow> rows;  // keyed by their place in the list
        for (std::size_t i = 0; i < listed_.size(); ++i)
            rows.push_back({static_cast<std::int64_t>(i),
                            {std::int64_t{listed_[i].type}, listed_[i].code, listed_[i].description}});
        return rows;
    });
    const auto relist = [this] {
        list_->reload();
        // Rows are keyed by their place, which another filter or order moves.
        if (shown_) selectListed(shown_->type, shown_->code);
    };
    connect(filter_, &QComboBox::currentIndexChanged, this, relist);
    connect(order_, &QComboBox::currentIndexChanged, this, [this, relist] {
        // Column -1 removes any column sort, so the list keeps the order ListCodes returned.
        list_->view()->sortByColumn(-1, Qt::AscendingOrder);  // the order chosen, not a column clicked before
        relist();
    });
    connect(list_, &RecordBrowser::openRequested, this, [this](qint64 place) {
        // When settleChanges returns false, the fields stay as they are.
        if (settleChanges()) showListed(static_cast<std::size_t>(place));
    });
    connect(list_, &RecordBrowser::addRequested, this, [this] {
        if (settleChanges()) startNew();
    });
    connect(list_->addButton(qt(GetLocalString(11742, "&Remove"))), &QPushButton::clicked, this, [this] { removeCode(); });

    auto* help = new QLabel(this);
    QString lines;
    for (const auto& line : codeHelpLines()) lines += qt(line) + "\n";
    help->setText(lines.trimmed());
    list_->setFilterBar(
        filterBar({{qt(GetLocalString(11575, "Show:")), filter_}, {qt(GetLocalString(11961, "Order:")), order_}}));
    auto* fields = new QWidget(this);  // the edited code; the list and its filter are not edits
    auto* form = new QFormLayout(fields);
    form->addRow(qt(GetLocalString(11576, "Code Type:")), type_);
    form->addRow(qt(GetLocalString(11577, "Code:")), code_);
    form->addRow(qt(GetLocalString(11578, "Description:")), description_);
    body()->addWidget(help);
    body()->addWidget(list_, 1);
    body()->addWidget(fields);
    watchEdits(fields);
    list_->reload();
    startNew();
}

void CodesWindow::showFields(std::optional<int> type, const std::string& code, const std::string& description) {
    showRecord([&] {
        // findData gives -1 for a type not in the box; max turns that into index 0, the empty
        // entry. For example, a nullopt type looks up -1 and selects the empty entry.
        type_->setCurrentIndex(std::max(0, type_->findData(type.value_or(-1))));
        code_->setText(qt(code));
        description_->setText(qt(description));
    });
}

std::optional<std::size_t> CodesWindow::selectListed(int type, std::string_view code) {
    for (std::size_t place = 0; place < listed_.size(); ++place)
        if (listed_[place].type == type && listed_[place].code == code) {
            // The first matching code is selected, and its index is returned.
            list_->selectKey(static_cast<std::int64_t>(place));
            return place;
        }
    return std::nullopt;
}

bool CodesWindow::showCode(int type, std::string_view code) {
    if (!settleChanges()) return false;
    const auto place = selectListed(type, code);
    if (place) showListed(*place);
    return place.has_value();
}

void CodesWindow::showListed(std::size_t place) {
    const CodeRow& listed = listed_.at(place);
    // shown_ is set before the fields are filled, so a later save replaces this code.
    shown_ = Shown{listed.type, listed.code};
    showFields(listed.type, listed.code, listed.description);
    code_->setFocus();
}

void CodesWindow::startNew() {
    shown_.reset();
    // A new code starts with the type the list is filtered to, or with the empty entry when all
    // types are shown.
    const int filtered = filter_->currentData().toInt();
    showFields(filtered < 0 ? std::nullopt : std::optional<int>(filtered), {}, {});
    type_->setFocus();
}

bool CodesWindow::saveRecord() {
    const int type = type_->currentData().toInt();
    // The old code from shown_ tells SaveCode which stored code is being replaced; nullopt saves a
    // new code.
    const bool saved = SaveCode(session().db(), type < 0 ? std::nullopt : std::optional<int>(type),
                                utf8(code_->text().trimmed()), utf8(description_->text().trimmed()),
                                shown_ ? std::optional<std::string>(shown_->code) : std::nullopt);
    if (!saved) return false;
    // After saving, shown_ holds the saved type and trimmed code, so the next save replaces this
    // code instead of adding another.
    shown_ = Shown{type, utf8(code_->text().trimmed())};
    list_->reload();
    selectListed(shown_->type, shown_->code);  // rows are keyed by place, which a new or renamed code moves
    return true;
}

bool CodesWindow::removeCode() {
    if (!shown_) return false;
    // Only a stored code can be removed; after removal the list is reloaded and the fields start a
    // new code.
    if (!RemoveCode(session().db(), shown_->type, shown_->code)) return false;
    list_->reload();
    startNew();
    return true;
}

}  // namespace sk::gui
