#pragma once
// The report preferences of the open database: heading lines, what reports show, how names are
// written, copies, screen or printer, and the label type. OK saves them.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace sk {
struct Options;
}

namespace sk::gui {

class ReportPreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreferencesDialog(QWidget* parent = nullptr);

    void accept() override;

    QLineEdit* headingLine1() const { return line1_; }
    QSpinBox* copiesBox() const { return copies_; }

private:
    Options edited() const;

    QLineEdit* line1_;
    QLineEdit* line2_;
    QCheckBox* upperCase_;
    QComboBox* noAge_;
    QCheckBox* showMI_;
    QCheckBox* showAges_;
    QCheckBox* showBirth_;
    QCheckBox* showClass_;
    QSpinBox* copies_;
    QRadioButton* toScreen_;
    QRadioButton* toPrinter_;
    QSpinBox* labelType_;
    QCheckBox* showSprint_;
    QCheckBox* lastFirst_;
    QCheckBox* middleInitial_;
    QCheckBox* firstInitialLast_;
    QCheckBox* firstLastInitial_;
    QCheckBox* preferredName_;
};

}  // namespace sk::gui
