#include "gui/exchange/export_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/app/options.h"
#include "core/app/paths.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/statement.h"
#include "core/i18n/local_string.h"
#include "core/interchange/athlete_fields_export.h"
#include "core/interchange/vn3_export.h"
#include "core/util/date_text.h"
#include "gui/dialog_fields.h"
#include "gui/file_dialogs.h"
#include "gui/text.h"

namespace sk::gui {

namespace {

std::string titleOf(ExportDialog::Kind kind) {
    switch (kind) {
        case ExportDialog::Kind::Entries: return GetLocalString(14100, "Export Meet Entries");
        case ExportDialog::Kind::Athletes: return GetLocalString(14101, "Export Athletes/Teams");
        case ExportDialog::Kind::Results: return GetLocalString(14102, "Export Results or Best Marks");
        case ExportDialog::Kind::AthleteFields: return GetLocalString(14103, "Export Athlete Fields in CSV format");
    }
    return {};
}

std::filesystem::path defaultFolder() {
    const std::string& chosen = options().exportDir;
    return chosen.empty() ? paths::dataFolder() : std::filesystem::path(chosen);
}

void fillMeets(QComboBox* box, const std::vector<MeetChoice>& meets) {
    for (const MeetChoice& meet : meets)
        box->addItem(qt(meet.name + (meet.start ? "  " + monthDayYearText(*meet.start) : std::string{})),
                     QVariant::fromValue<qlonglong>(meet.meet));
}

std::vector<MeetChoice> allMeets(Database& db) {
    std::vector<MeetChoice> meets;
    auto st = db.query("SELECT MEET, MNAME, START FROM MEET ORDER BY START DESC, MEET");
    while (st.step()) meets.push_back({st.int64(0), st.text(1), st.date(2)});
    return meets;
}

}  // namespace

ExportDialog::ExportDialog(Kind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    setObjectName("exportDialog");
    setWindowTitle(qt(titleOf(kind)));
    Database& db = session().db();
    auto* form = new QFormLayout;

    folder_ = addFolderRow(this, form, GetLocalString(14104, "Export folder"), qtPath(defaultFolder()),
                           GetLocalString(7977, "Choose a Folder"));

    switch (kind) {
        case Kind::Entries:
            meet_ = new QComboBox(this);
            fillMeets(meet_, meetsWithEntries(db));
            form->addRow(qt(GetLocalString(14105, "&Meet")), meet_);
            break;
        case Kind::Athletes: addFilterChoices(form, true); break;
        case Kind::Results: {
            auto* results = new QRadioButton(qt(GetLocalString(14106, "Results of one &meet")), this);
            best_ = new QRadioButton(qt(GetLocalString(14107, "&Best marks")), this);
            results->setChecked(true);
            meet_ = new QComboBox(this);
            fillMeets(meet_, allMeets(db));
            form->addRow(results, meet_);
            indoor_ = new QRadioButton(qt(GetLocalString(14108, "&Indoor")), this);
            outdoor_ = new QRadioButton(qt(GetLocalString(14109, "&Outdoor")), this);
            auto* places = new QButtonGroup(this);
            places->addButton(indoor_);
            places->addButton(outdoor_);
            since_ = optionalDateEdit(this);
            until_ = optionalDateEdit(this);
            auto* bestRow = new QHBoxLayout;
            for (QWidget* widget : std::initializer_list<QWidget*>{
                     indoor_, outdoor_, new QLabel(qt(GetLocalString(14125, "Since")), this), since_,
                     new QLabel(qt(GetLocalString(14126, "Until")), this), until_})
                bestRow->addWidget(widget);
            form->addRow(best_, bestRow);
            const auto follow = [this] {
                meet_->setEnabled(!best_->isChecked());
                for (QWidget* widget : std::initializer_list<QWidget*>{indoor_, outdoor_, since_, until_})
                    widget->setEnabled(best_->isChecked());
            };
            connect(best_, &QRadioButton::toggled, this, follow);
            follow();
            addFilterChoices(form, true);
            break;
        }
        case Kind::AthleteFields:
            fields_ = new QListWidget(this);
            for (const AthleteFieldChoice& field : athleteFieldChoices(db)) {
                auto* item = new QListWidgetItem(qt(field.description), fields_);
                item->setData(Qt::UserRole, qt(field.fieldName));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            form->addRow(qt(GetLocalString(14110, "F&ields")), fields_);
            addFilterChoices(form, false);
            break;
    }

    auto* buttons = new QDialogButtonBox(this);
    export_ = buttons->addButton(qt(GetLocalString(14111, "E&xport")), QDialogButtonBox::ActionRole);
    buttons->addButton(qt(GetLocalString(14112, "&Close")), QDialogButtonBox::RejectRole);
    connect(export_, &QPushButton::clicked, this, [this] { exportNow(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setLayout(form);
}

void ExportDialog::addFilterChoices(QFormLayout* form, bool withTeam) {
    if (withTeam) {
        team_ = new QComboBox(this);
        team_->addItem(qt(GetLocalString(14113, "All teams")), QVariant::fromValue<qlonglong>(0));
        auto st = session().db().query("SELECT Team, TCode, TName FROM TEAM ORDER BY TCode, Team");
        while (st.step()) team_->addItem(qt(st.text(1) + "  " + st.text(2)), QVariant::fromValue<qlonglong>(st.int64(0)));
        form->addRow(qt(GetLocalString(14114, "&Team")), team_);
    }
    sex_ = valueChoice(this,
                       {{qt(GetLocalString(14115, "Both")), ""},
                        {qt(GetLocalString(14116, "Men / boys")), "M"},
                        {qt(GetLocalString(14117, "Women / girls")), "F"}},
                       "");
    form->addRow(qt(GetLocalString(14118, "&Sex")), sex_);
    active_ = checkField(this, GetLocalString(14119, "Only &active athletes"), false);
    form->addRow(active_);
}

std::optional<std::filesystem::path> ExportDialog::exportNow() {
    Database& db = session().db();
    const std::filesystem::path folder = toPath(folder_->text().trimmed());
    ExportFilter filter;
    if (sex_) filter.sex = chosenValue(sex_);
    if (active_) filter.activeOnly = active_->isChecked();
    if (team_) filter.team = team_->currentData().toLongLong();
    const std::int64_t meet = meet_ && meet_->currentIndex() >= 0 ? meet_->currentData().toLongLong() : 0;
    std::optional<std::filesystem::path> written;
    switch (kind_) {
        case Kind::Entries: written = ExportEntries(db, meet, folder); break;
        case Kind::Athletes: written = ExportAthletes(db, filter, folder); break;
        case Kind::Results:
            if (best_->isChecked()) {
                const std::string outDoor = indoor_->isChecked() ? "I" : outdoor_->isChecked() ? "O" : "";
                written = ExportBestMarks(db, {outDoor, shownDate(since_), shownDate(until_), filter}, folder);
            } else {
                written = ExportResults(db, meet, filter, folder);
            }
            break;
        case Kind::AthleteFields: {
            std::vector<std::string> chosen;
            for (int i = 0; i < fields_->count(); ++i)
                if (fields_->item(i)->checkState() == Qt::Checked)
                    chosen.push_back(utf8(fields_->item(i)->data(Qt::UserRole).toString()));
            written = ExportAthleteFields(db, chosen, filter, folder);
            break;
        }
    }
    if (written) rememberFolder(folder);
    return written;
}

void showExportDialog(QWidget* parent, ExportDialog::Kind kind, bool bestMarks) {
    if (kind == ExportDialog::Kind::Entries && meetsWithEntries(session().db()).empty()) {
        showMessage(GetLocalString(14056, "No Meets with Entries are available."));
        return;
    }
    ExportDialog dialog(kind, parent);
    if (bestMarks && dialog.bestMarks()) dialog.bestMarks()->setChecked(true);
    dialog.exec();
}

}  // namespace sk::gui
