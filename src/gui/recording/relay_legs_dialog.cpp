#include "gui/recording/relay_legs_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "core/app/session.h"
#include "core/db/database.h"
#include "core/domain/relay_legs.h"
#include "core/domain/relay_teams.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"

namespace sk::gui {

RelayLegsDialog::RelayLegsDialog(std::int64_t relay, const MeetEvent& event, QWidget* parent)
    : QDialog(parent), relay_(relay) {
    Database& db = session().db();
    setWindowTitle(qt(GetLocalString(13060, "Relay Legs: ")) + qt(relayTeamName(db, relay)));
    const int count = std::clamp(event.athletesInRelay > 0 ? event.athletesInRelay : 4, 1, kRelayLegCount);
    const auto chosen = relayLegs(db, relay);
    auto* form = new QFormLayout;
    for (int leg = 1; leg <= count; ++leg) {
        auto* box = new QComboBox(this);
        box->addItem(QString(), QVariant::fromValue<qlonglong>(0));
        auto st = db.query("SELECT A.Athlete, COALESCE(A.Last, '') || ', ' || COALESCE(A.First, '') FROM ATHLETE A "
                           "JOIN RELAY R ON R.TEAM = A.Team WHERE R.RELAY = ? AND A.Sex = ? "
                           "ORDER BY A.Last, A.First, A.Athlete",
                           relay, event.sex);
        while (st.step()) box->addItem(qt(st.text(1)), QVariant::fromValue<qlonglong>(st.int64(0)));
        const auto runner = static_cast<std::size_t>(leg - 1) < chosen.size() ? chosen[static_cast<std::size_t>(leg - 1)] : 0;
        box->setCurrentIndex(std::max(0, box->findData(QVariant::fromValue<qlonglong>(runner))));
        form->addRow(qt(GetLocalString(13061, "Leg ")) + QString::number(leg), box);
        legs_.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

bool RelayLegsDialog::save() {
    std::vector<std::int64_t> runners;
    for (auto* box : legs_) runners.push_back(box->currentData().toLongLong());
    if (!SetRelayLegs(session().db(), relay_, runners)) return false;
    accept();
    return true;
}

}  // namespace sk::gui
