#include "gui/teams/coaches_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"
#include "gui/window_host.h"

namespace sk::gui {
namespace {

using R = CoachRecord;

std::vector<BrowserColumn> coachColumns() {
    return {{qt(GetLocalString(11744, "Last Name")), CellKind::Text},
            {qt(GetLocalString(11720, "First Name")), CellKind::Text},
            {qt(GetLocalString(11721, "Title")), CellKind::Text},
            {qt(GetLocalString(11722, "Phone")), CellKind::Text},
            {qt(GetLocalString(11723, "E-mail")), CellKind::Text},
            {qt(GetLocalString(11724, "Primary For")), CellKind::Text},
            {qt(GetLocalString(11725, "Coach For")), CellKind::Text}};
}

std::vector<BrowseRow> coachRows(std::int64_t team) {
    std::vector<BrowseRow> rows;
    for (const auto& coach : ListCoaches(session().db(), team))
        rows.push_back({coach.key.value_or(0),
                        {coach.lastName, coach.firstName, coach.title, coach.phone, coach.email, primaryForText(coach),
                         coachForText(coach)}});
    return rows;
}

}  // namespace

CoachWindow::CoachWindow(std::int64_t team, std::optional<std::int64_t> key, QWidget* parent)
    : RecordWindow(parent),
      editor_(session().db()),
      primaryMen_(new QCheckBox(qt(GetLocalString(11726, "Primary head coach for the men")), this)),
      primaryWomen_(new QCheckBox(qt(GetLocalString(11727, "Primary head coach for the women")), this)) {
    const auto text = [this](std::string R::*member) { return form_.text(new QLineEdit(this), member); };
    auto* form = new QFormLayout;
    form->addRow(qt(GetLocalString(11611, "&Last Name:")), text(&R::lastName));
    form->addRow(qt(GetLocalString(11612, "&First Name:")), text(&R::firstName));
    form->addRow(qt(GetLocalString(11728, "Title:")), text(&R::title));
    form->addRow(qt(GetLocalString(11729, "Phone:")), text(&R::phone));
    form->addRow(qt(GetLocalString(11730, "Cell Phone:")), text(&R::cell));
    form->addRow(qt(GetLocalString(11646, "E-mail:")), text(&R::email));
    form->addRow(qt(GetLocalString(11731, "Certification #1")), text(&R::cert1));
    form->addRow(qt(GetLocalString(11732, "Certification #2")), text(&R::cert2));
    form->addRow(qt(GetLocalString(11733, "Certification #3")), text(&R::cert3));
    form->addRow(qt(GetLocalString(11734, "Certification #4")), text(&R::cert4));
    body()->addLayout(form);

    auto* menOnly = new QCheckBox(qt(GetLocalString(11735, "Coaches the men only")), this);
    auto* womenOnly = new QCheckBox(qt(GetLocalString(11736, "Coaches the women only")), this);
    auto* exportFlag = new QCheckBox(qt(GetLocalString(11737, "Export with the team")), this);
    form_.flag(primaryMen_, &R::primaryMale);
    form_.flag(primaryWomen_, &R::primaryFemale);
    form_.flag(menOnly, &R::maleOnly);
    form_.flag(womenOnly, &R::femaleOnly);
    form_.flag(exportFlag, &R::exportFlag);
    auto* roles = new QVBoxLayout;
    for (auto* box : {primaryMen_, primaryWomen_, menOnly, womenOnly, exportFlag}) roles->addWidget(box);
    auto* roleBox = new QGroupBox(qt(GetLocalString(11738, "Coaching")), this);
    roleBox->setLayout(roles);
    body()->addWidget(roleBox);
    watchEdits(this);

    if (!key || !editor_.open(*key)) editor_.startNew(team);
    showCoach();
}

QLineEdit* CoachWindow::field(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

void CoachWindow::showCoach() {
    showRecord([this] { form_.load(); });
    const auto& r = editor_.record;
    setWindowTitle(r.key ? qt(GetLocalString(11739, "Coach: ")) + qt(r.firstName + " " + r.lastName)
                         : qt(GetLocalString(11740, "New Coach")));
}

bool CoachWindow::saveRecord() {
    form_.store();
    if (!editor_.save()) return false;
    showCoach();
    return true;
}

CoachesWindow::CoachesWindow(std::int64_t team, QWidget* parent)
    : RecordBrowser(coachColumns(), [team] { return coachRows(team); }, parent), team_(team) {
    std::string teamName;
    for (const auto& entry : session().teams)
        if (entry.team == team) teamName = entry.name;
    setWindowTitle(qt(GetLocalString(11741, "Coaches: ")) + qt(teamName));
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &RecordBrowser::addRequested, this, [this] { openCoach(std::nullopt); });
    connect(this, &RecordBrowser::openRequested, this, [this](qint64 key) { openCoach(key); });
    connect(addButton(qt(GetLocalString(11742, "&Remove"))), &QPushButton::clicked, this, [this] { removeCoach(); });
    reloadOn({"COACHES", "TEAM"});
    reload();
}

bool CoachesWindow::hasCoaches() const {
    if (visibleRows() > 0) return true;
    showMessage(GetLocalString(11743, "No Coaches have been added yet."));
    return false;
}

void showCoaches(std::int64_t team) {
    showWindow(new CoachesWindow(team), rebuiltBy([team] { return new CoachesWindow(team); }));
}

CoachWindow* CoachesWindow::openCoach(std::optional<std::int64_t> key) {
    return track(new CoachWindow(team_, key),
                 [team = team_](std::optional<std::int64_t> coach) { return new CoachWindow(team, coach); });
}

bool CoachesWindow::removeCoach() {
    if (!hasCoaches()) return false;
    const auto key = currentKey();
    if (!key || !RemoveCoach(session().db(), *key)) return false;
    reload();
    return true;
}

}  // namespace sk::gui
