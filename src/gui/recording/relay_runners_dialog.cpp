#include "gui/recording/relay_runners_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/db/database.h"
#include "core/domain/relay_entries.h"
#include "core/domain/relay_legs.h"
#include "core/domain/relay_teams.h"
#include "core/i18n/local_string.h"
#include "core/screens/event_entries.h"
#include "gui/text.h"

namespace sk::gui {

RelayRunnersDialog::RelayRunnersDialog(std::int64_t relay, const MeetEvent& event, QWidget* parent)
    : QDialog(parent),
      relay_(relay),
      event_(event),
      runners_(new QListWidget(this)),
      athletes_(new QComboBox(this)),
      leg_(new QSpinBox(this)) {
    Database& db = session().db();
    setWindowTitle(qt(GetLocalString(13160, "Relay Runners: ")) + qt(relayTeamName(db, relay)));
    const auto team = db.scalarInt("SELECT TEAM FROM RELAY WHERE RELAY = ?", relay).value_or(0);
    for (const auto& athlete : eligibleAthletes(db, event))
        if (athlete.team == team) athletes_->addItem(qt(athlete.name), QVariant::fromValue<qlonglong>(athlete.key));
    leg_->setRange(0, kRelayLegCount);
    leg_->setSpecialValueText(qt(GetLocalString(13161, "Alternate")));
    leg_->setValue(1);
    auto* add = new QPushButton(qt(GetLocalString(13162, "&Add")), this);
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this] { addRunner(); });
    connect(runners_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { removeRunner(runners_->row(item)); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);

    auto* addRow = new QHBoxLayout;
    addRow->addWidget(athletes_, 1);
    addRow->addWidget(new QLabel(qt(GetLocalString(13061, "Leg ")), this));
    addRow->addWidget(leg_);
    addRow->addWidget(add);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(runners_, 1);
    layout->addWidget(
        new QLabel(qt(GetLocalString(10058, "To remove an athlete from a relay, double-click on their name.")), this));
    layout->addLayout(addRow);
    layout->addWidget(buttons);
    reload();
}

void RelayRunnersDialog::reload() {
    runners_->clear();
    for (const auto& runner : relayRunners(session().db(), relay_, event_.key)) {
        const QString place = runner.leg > 0 ? qt(GetLocalString(13061, "Leg ")) + QString::number(runner.leg)
                                             : qt(GetLocalString(13161, "Alternate"));
        auto* item = new QListWidgetItem(place + QStringLiteral(": ") + qt(runner.name), runners_);
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(runner.athlete));
    }
}

bool RelayRunnersDialog::addRunner() {
    if (athletes_->currentIndex() < 0) return false;
    const bool added =
        AddRelayRunner(session().db(), relay_, event_.key, leg_->value(), athletes_->currentData().toLongLong());
    reload();
    return added;
}

bool RelayRunnersDialog::removeRunner(int row) {
    const auto* item = runners_->item(row);
    if (!item) return false;
    const bool removed =
        RemoveRelayRunner(session().db(), relay_, event_.key, item->data(Qt::UserRole).toLongLong());
    reload();
    return removed;
}

}  // namespace sk::gui
