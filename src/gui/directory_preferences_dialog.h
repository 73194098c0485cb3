#pragma once
// The working folders of the open database: where imports are read from, exports, backups and
// reports written to, and the default folder. Each field is typed or browsed to; OK saves them
// through their checks and stays open with the message when a folder is refused.

#include <QDialog>

#include <string_view>
#include <vector>

class QLineEdit;

namespace sk::gui {

class DirectoryPreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit DirectoryPreferencesDialog(QWidget* parent = nullptr);

    void accept() override;

    // The field of the folder stored in `column` ("ImportDir"); nullptr for another column.
    QLineEdit* folderField(std::string_view column) const;

private:
    struct Folder {
        std::string_view column;
        QLineEdit* edit;
    };
    std::vector<Folder> folders_;
};

}  // namespace sk::gui
