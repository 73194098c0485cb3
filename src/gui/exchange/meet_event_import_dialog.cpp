#include "gui/exchange/meet_event_import_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "core/interchange/meet_event_file.h"
#include "core/util/text.h"
#include "gui/file_dialogs.h"
#include "gui/text.h"

namespace sk::gui {

namespace {

// Whether the program's locale (the system's) writes short dates day first, as the meet program
// then does.
bool systemWritesDayFirst() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    return format.indexOf('d') >= 0 && format.indexOf('d') < format.indexOf('M');
}

}  // namespace

MeetEventImportDialog::MeetEventImportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("meetEventImportDialog");
    setWindowTitle(qt(GetLocalString(14120, "Import Meet Events")));
    file_ = new QLineEdit(this);
    file_->setMinimumWidth(360);
    auto* browse = new QPushButton(qt(GetLocalString(7976, "Browse...")), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        if (auto file = chooseFileToOpen(this, GetLocalString(14121, "Choose a Meet Event File"),
                                         GetLocalString(14122, "Meet Event Files (*.ev1 *.EV1 *.zip *.ZIP)"),
                                         options().importDir))
            openFile(*file);
    });
    list_ = new QListWidget(this);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { importListed(list_->row(item)); });

    auto* buttons = new QDialogButtonBox(this);
    auto* import = buttons->addButton(qt(GetLocalString(14123, "&Import")), QDialogButtonBox::ActionRole);
    buttons->addButton(qt(GetLocalString(14112, "&Close")), QDialogButtonBox::RejectRole);
    connect(import, &QPushButton::clicked, this, [this] {
        if (list_->currentRow() >= 0) importListed(list_->currentRow());
        else if (!file_->text().trimmed().isEmpty()) openFile(toPath(file_->text().trimmed()));
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_);
    fileRow->addWidget(browse);
    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel(qt(GetLocalString(14124, "Meet event file (.ev1) or zip file:")), this));
    layout->addLayout(fileRow);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    setLayout(layout);
}

void MeetEventImportDialog::openFile(const std::filesystem::path& file) {
    file_->setText(qtPath(file));
    list_->clear();
    if (lowerCased(file.extension().string()) != ".zip") {
        importFile(file);
        return;
    }
    const auto files = unpackMeetEventFiles(file);
    if (!files) return;
    for (const auto& unpacked : *files) {
        auto* item = new QListWidgetItem(qt(unpacked.filename().string()), list_);
        item->setData(Qt::UserRole, qtPath(unpacked));
    }
}

std::optional<std::int64_t> MeetEventImportDialog::importListed(int row) {
    if (row < 0 || row >= list_->count()) return std::nullopt;
    return importFile(toPath(list_->item(row)->data(Qt::UserRole).toString()));
}

std::optional<std::int64_t> MeetEventImportDialog::importFile(const std::filesystem::path& file) {
    return ImportMeetEventFile(session().db(), file, {.dayFirst = systemWritesDayFirst()});
}

}  // namespace sk::gui
