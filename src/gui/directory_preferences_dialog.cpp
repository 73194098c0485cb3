#include "gui/directory_preferences_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "core/app/options.h"
#include "core/app/options_columns.h"
#include "core/app/preferences.h"
#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/text.h"

namespace sk::gui {

DirectoryPreferencesDialog::DirectoryPreferencesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qt(GetLocalString(7970, "Directory Preferences")));
    Options current = options();
    const std::pair<std::string_view, std::string> rows[] = {
        {"ImportDir", GetLocalString(7971, "&Import folder")},
        {"ExportDir", GetLocalString(7972, "&Export folder")},
        {"BackupDir", GetLocalString(7973, "&Backup folder")},
        {"ReportDir", GetLocalString(7974, "&Report folder")},
        {"DefaultDir", GetLocalString(7975, "&Default folder")},
    };
    auto* form = new QFormLayout;
    for (const auto& [column, caption] : rows) {
        // No typing limit: a browsed folder cut to the column's size could name another folder; the
        // save refuses a name that does not fit.
        auto* edit = addFolderRow(this, form, caption, qt(optionText(current, optionColumn(column))),
                                  GetLocalString(7977, "Choose a Folder"));
        folders_.push_back({column, edit});
    }
    form->addRow(okCancelButtons(this));
    setLayout(form);
}

QLineEdit* DirectoryPreferencesDialog::folderField(std::string_view column) const {
    for (const auto& folder : folders_)
        if (folder.column == column) return folder.edit;
    return nullptr;
}

void DirectoryPreferencesDialog::accept() {
    Options edited = options();
    for (const auto& folder : folders_) optionText(edited, optionColumn(folder.column)) = utf8(folder.edit->text());
    if (SaveDirectoryPreferences(session().db(), edited)) QDialog::accept();
}

}  // namespace sk::gui
