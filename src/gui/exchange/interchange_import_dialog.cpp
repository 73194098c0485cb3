#include "gui/exchange/interchange_import_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "core/interchange/import_zip.h"
#include "core/interchange/vn3_file_report.h"
#include "core/util/text.h"
#include "gui/dialog_fields.h"
#include "gui/file_dialogs.h"
#include "gui/reports/list_report_commands.h"
#include "gui/text.h"
#include "gui/widgets/choices.h"

namespace sk::gui {

namespace {

std::string titleOf(InterchangeImportDialog::Kind kind) {
    using Kind = InterchangeImportDialog::Kind;
    switch (kind) {
    case Kind::Results: return GetLocalString(15893, "Import Meet Results");
    case Kind::Roster: return GetLocalString(15894, "Import Athlete Rosters");
    case Kind::Entries: return GetLocalString(15895, "Import Meet Entries");
    case Kind::Swim: return GetLocalString(15896, "Import Athlete Roster from Swimming");
    case Kind::FileReport: return GetLocalString(15897, "Export/Import Files Report");
    }
    return {};
}

// The exception log of the last import, in a window of its own.
void showImportLog(QWidget* parent) {
    QFile file(qtPath(importLogFile()));
    if (!file.open(QIODevice::ReadOnly)) return;
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(qt("IMPERR.LOG"));
    auto* text = new QPlainTextEdit(QString::fromUtf8(file.readAll()), dialog);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog->resize(900, 420);
    dialog->show();
}

std::string countsText(const ImportSummary& s, InterchangeImportDialog::Kind kind) {
    using Kind = InterchangeImportDialog::Kind;
    if (kind == Kind::Entries)
        return std::to_string(s.entries) + GetLocalString(15874, " Individual Entries imported.") + "\n" +
               std::to_string(s.relayEntries) + GetLocalString(15875, " Relay Entries imported.") + "\n" +
               std::to_string(s.entriesRefused) + GetLocalString(15876, " Entries not Imported.");
    std::string text = GetLocalString(15898, "Athletes added: ") + std::to_string(s.athletesAdded) +
                       GetLocalString(15899, ", updated: ") + std::to_string(s.athletesUpdated) + "\n" +
                       GetLocalString(15900, "Teams added: ") + std::to_string(s.teamsAdded) +
                       GetLocalString(15901, ", coaches: ") + std::to_string(s.coaches);
    if (kind == Kind::Results)
        text += "\n" + GetLocalString(15902, "Meets added: ") + std::to_string(s.meetsAdded) + "\n" +
                GetLocalString(15903, "Results added: ") + std::to_string(s.resultsAdded) +
                GetLocalString(15904, ", replaced: ") + std::to_string(s.resultsReplaced) +
                GetLocalString(15905, ", already stored: ") + std::to_string(s.resultsKept) + "\n" +
                GetLocalString(15906, "Relay teams added: ") + std::to_string(s.relays);
    text += "\n" + GetLocalString(15907, "Lines not imported: ") + std::to_string(s.linesNotImported);
    return text;
}

}  // namespace

InterchangeImportDialog::InterchangeImportDialog(Kind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    setObjectName("interchangeImportDialog");
    setWindowTitle(qt(titleOf(kind)));
    file_ = new QLineEdit(this);
    file_->setMinimumWidth(380);
    auto* browse = new QPushButton(qt(GetLocalString(7976, "Browse...")), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const std::string filter = kind_ == Kind::Swim ? GetLocalString(15908, "Swimming Roster Files (*.tcl *.TCL *.txt *.zip *.ZIP)")
                                                       : GetLocalString(15909, "Interchange Files (*.tcl *.TCL *.zip *.ZIP)");
        if (auto file = chooseFileToOpen(this, GetLocalString(15910, "Choose an Interchange File"), filter,
                                         options().importDir))
            openFile(*file);
    });
    connect(file_, &QLineEdit::editingFinished, this, [this] {
        if (!file_->text().trimmed().isEmpty() && (!chosen_ || toPath(file_->text().trimmed()) != *chosen_))
            openFile(toPath(file_->text().trimmed()));
    });
    members_ = new QListWidget(this);
    members_->setMaximumHeight(90);
    connect(members_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        chosen_ = toPath(members_->item(row)->data(Qt::UserRole).toString());
        checkChosen();
    });
    origin_ = new QLabel(this);
    contents_ = new QLabel(this);
    counts_ = new QLabel(this);
    counts_->setObjectName("importCounts");

    auto* form = new QFormLayout;
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_);
    fileRow->addWidget(browse);
    form->addRow(qt(GetLocalString(15911, "File (.tcl or zip):")), fileRow);
    form->addRow(qt(GetLocalString(15912, "Files in the zip:")), members_);
    form->addRow(qt(GetLocalString(15913, "From:")), origin_);
    form->addRow(qt(GetLocalString(15914, "Contents:")), contents_);
    if (kind != Kind::FileReport) {
        overwrite_ = checkField(this, GetLocalString(15915, "&Overwrite existing athletes"), false);
        overwriteGroups_ = checkField(this, GetLocalString(15916, "Also overwrite their &group, subgroup and class"), false);
        numbers_ = checkField(this, GetLocalString(15917, "Include &competitor numbers"), false);
        form->addRow(overwrite_);
        form->addRow(overwriteGroups_);
        form->addRow(numbers_);
    }
    if (kind == Kind::Entries) {
        addNew_ = checkField(this, GetLocalString(15918, "&Add new athletes"), true);
        form->addRow(addNew_);
    }
    if (kind == Kind::Roster || kind == Kind::Swim) {
        team_ = new QComboBox(this);
        addTeamChoices(team_);
        form->addRow(fieldCaption(GetLocalString(15919, "&Team for every athlete:"), team_), team_);
    }
    if (kind == Kind::Results) {
        from_ = optionalDateEdit(this);
        thru_ = optionalDateEdit(this);
        replace_ = checkField(this, GetLocalString(15920, "&Replace existing results"), false);
        form->addRow(fieldCaption(GetLocalString(15921, "&From date:"), from_), from_);
        form->addRow(fieldCaption(GetLocalString(15922, "T&hru date:"), thru_), thru_);
        form->addRow(replace_);
    }
    if (kind == Kind::FileReport) {
        layout_ = new QComboBox(this);
        for (const auto& caption : {GetLocalString(15923, "Athletes"), GetLocalString(15924, "Individuals by event"),
                                    GetLocalString(15925, "Relays by event"), GetLocalString(15926, "Individuals by name"),
                                    GetLocalString(15927, "Relays by name")})
            layout_->addItem(qt(caption));
        layout_->setCurrentIndex(1);
        form->addRow(fieldCaption(GetLocalString(15928, "&Report:"), layout_), layout_);
    }
    form->addRow(counts_);

    auto* buttons = new QDialogButtonBox(this);
    import_ = buttons->addButton(qt(kind == Kind::FileReport ? GetLocalString(15929, "&Show Report")
                                                             : GetLocalString(14123, "&Import")),
                                 QDialogButtonBox::ActionRole);
    import_->setEnabled(false);
    buttons->addButton(qt(GetLocalString(14112, "&Close")), QDialogButtonBox::RejectRole);
    connect(import_, &QPushButton::clicked, this, [this] { importNow(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void InterchangeImportDialog::openFile(const std::filesystem::path& file) {
    file_->setText(qtPath(file));
    members_->clear();
    chosen_.reset();
    checked_.reset();
    if (lowerCased(file.extension().string()) != ".zip") {
        chosen_ = file;
        checkChosen();
        return;
    }
    const auto files = unpackInterchangeFiles(file);
    if (!files) return;
    for (const auto& unpacked : *files) {
        auto* item = new QListWidgetItem(qt(unpacked.filename().string()), members_);
        item->setData(Qt::UserRole, qtPath(unpacked));
    }
    members_->setCurrentRow(0);
}

void InterchangeImportDialog::checkChosen() {
    checked_.reset();
    origin_->clear();
    contents_->clear();
    counts_->clear();
    if (chosen_)
        checked_ = kind_ == Kind::Swim    ? VN3SwimFileCheck(*chosen_)
                   : kind_ == Kind::Entries ? VN3FileCheck(*chosen_, vn3::ImportKind::Entries)
                                            : VN3FileCheck(*chosen_, vn3::ImportKind::Results);
    import_->setEnabled(checked_.has_value());
    if (!checked_) return;
    const FileDescription description = describeImportFile(*checked_);
    origin_->setText(qt(description.origin));
    contents_->setText(qt(description.contents));
}

ImportOptions InterchangeImportDialog::chosenOptions() const {
    ImportOptions chosen;
    chosen.overwriteAthletes = overwrite_ && overwrite_->isChecked();
    chosen.overwriteGroups = overwriteGroups_ && overwriteGroups_->isChecked();
    chosen.competitorNumbers = numbers_ && numbers_->isChecked();
    chosen.addNewAthletes = !addNew_ || addNew_->isChecked();
    chosen.replaceResults = replace_ && replace_->isChecked();
    if (team_) chosen.rosterTeam = team_->currentData().toLongLong();
    if (from_) chosen.from = shownDate(from_);
    if (thru_) chosen.thru = shownDate(thru_);
    return chosen;
}

std::optional<ImportSummary> InterchangeImportDialog::importNow() {
    if (!checked_ || !chosen_ || !session().isOpen() || !session().openReportDb()) return std::nullopt;
    if (kind_ == Kind::FileReport) {
        const auto layout = static_cast<FileReportLayout>(layout_->currentIndex());
        const vn3::CheckedFile file = *checked_;
        showFileReport(file, layout);
        return std::nullopt;
    }
    Database& db = session().db();
    const ImportOptions chosen = chosenOptions();
    ImportSummary done;
    switch (kind_) {
    case Kind::Results: done = VN3Import(db, *checked_, *chosen_, ImportMode::Results, chosen); break;
    case Kind::Roster: done = VN3Import(db, *checked_, *chosen_, ImportMode::Roster, chosen); break;
    case Kind::Entries: done = VN3ImportEntries(db, *checked_, *chosen_, chosen); break;
    case Kind::Swim: done = VN3SwimmingImport(db, *checked_, *chosen_, chosen); break;
    case Kind::FileReport: break;
    }
    counts_->setText(qt(countsText(done, kind_)));
    if (done.viewExceptions) {
        if (kind_ == Kind::Entries)
            showEntryImportExceptions();
        else
            showImportLog(this);
    }
    return done;
}

}  // namespace sk::gui
