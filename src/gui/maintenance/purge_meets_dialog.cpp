#include "gui/maintenance/purge_meets_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/domain/purge.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/record/form.h"
#include "gui/text.h"
#include "gui/widgets/choices.h"

namespace sk::gui {

PurgeMeetsDialog::PurgeMeetsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qt(GetLocalString(14820, "Purge Meets")));
    useSince_ = checkField(this, GetLocalString(14821, "Use &Since"), false);
    useSince_->setObjectName("useSince");
    since_ = optionalDateEdit(this);
    since_->setObjectName("since");
    useUntil_ = checkField(this, GetLocalString(14822, "Use &Until"), false);
    useUntil_->setObjectName("useUntil");
    until_ = optionalDateEdit(this);
    until_->setObjectName("until");
    meetType_ = new QComboBox(this);
    meetType_->setObjectName("meetType");
    addCodeChoices(meetType_, 3);
    list_ = new QListWidget(this);
    list_->setObjectName("meets");
    list_->setMinimumSize(420, 260);

    auto* filters = new QGridLayout;
    filters->addWidget(useSince_, 0, 0);
    filters->addWidget(since_, 0, 1);
    filters->addWidget(useUntil_, 1, 0);
    filters->addWidget(until_, 1, 1);
    filters->addWidget(fieldCaption(GetLocalString(14823, "Meet &Type"), meetType_), 2, 0);
    filters->addWidget(meetType_, 2, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* load = buttons->addButton(qt(GetLocalString(14824, "&List Meets")), QDialogButtonBox::ActionRole);
    load->setObjectName("listMeets");
    auto* purgeButton = buttons->addButton(qt(GetLocalString(14811, "&Purge")), QDialogButtonBox::ActionRole);
    purgeButton->setObjectName("purge");
    buttons->addButton(qt(GetLocalString(14812, "&Close")), QDialogButtonBox::RejectRole);
    connect(load, &QPushButton::clicked, this, &PurgeMeetsDialog::reload);
    connect(purgeButton, &QPushButton::clicked, this, &PurgeMeetsDialog::purge);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

void PurgeMeetsDialog::reload() {
    const MeetListFilter filter{.useSince = useSince_->isChecked(),
                                .since = shownDate(since_),
                                .useUntil = useUntil_->isChecked(),
                                .until = shownDate(until_),
                                .meetType = utf8(selectedCode(meetType_))};
    const auto meets = ListPurgeableMeets(session().db(), filter);
    if (!meets) return;
    list_->clear();
    for (const auto& meet : *meets) {
        auto* item = new QListWidgetItem(qt(meet.label), list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(meet.key));
    }
}

std::vector<std::int64_t> PurgeMeetsDialog::tickedMeets() const {
    std::vector<std::int64_t> keys;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->checkState() == Qt::Checked) keys.push_back(list_->item(row)->data(Qt::UserRole).toLongLong());
    return keys;
}

void PurgeMeetsDialog::purge() {
    const auto meets = tickedMeets();
    if (meets.empty()) return;
    if (PurgeMeets(session().db(), meets) > 0) purged_ = true;
    reload();
}

void PurgeMeetsDialog::done(int result) {
    if (purged_) {
        purged_ = false;
        compacted_ = CompactAfterPurge(true);
    }
    QDialog::done(result);
}

}  // namespace sk::gui
