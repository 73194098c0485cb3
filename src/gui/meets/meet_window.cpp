#include "gui/meets/meet_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/screens/codes.h"
#include "gui/events/meet_events_panel.h"
#include "gui/text.h"
#include "gui/widgets/choices.h"

namespace sk::gui {
namespace {

using R = MeetRecord;

QSpinBox* countBox() {
    auto* box = new QSpinBox;
    box->setRange(0, 999);
    return box;
}

QDoubleSpinBox* amountBox() {
    auto* box = new QDoubleSpinBox;
    box->setRange(0, 99999.99);
    box->setDecimals(2);
    return box;
}

QGroupBox* titled(const QString& title, QLayout* layout) {
    auto* box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

}  // namespace

MeetWindow::MeetWindow(std::optional<std::int64_t> key, QWidget* parent)
    : RecordWindow(parent), editor_(session().db()) {
    // The meet's own fields; edits in the event list below do not count as changes of the meet.
    auto* fields = new QWidget(this);
    auto* columns = new QHBoxLayout(fields);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(meetBox(), 3);
    auto* right = new QVBoxLayout;
    right->addWidget(entriesBox());
    right->addWidget(finishBox());
    right->addStretch(1);
    columns->addLayout(right, 2);
    body()->addWidget(fields);
    watchEdits(fields);
    setFocusProxy(kind_);

    if (!key || !editor_.open(*key)) editor_.startNew();
    events_ = new MeetEventsPanel(editor_.record.key.value_or(0), this);
    body()->addWidget(events_, 1);
    showMeet();
    followRecord(meetRecordTable(), [this] { return editor_.record.key; }, [this](std::int64_t shown) {
        if (!editor_.open(shown)) return false;
        showMeet();
        return true;
    });
}

QWidget* MeetWindow::meetBox() {
    kind_ = new QComboBox;
    for (const auto kind : {MeetKind::TrackAndField, MeetKind::CrossCountry, MeetKind::RoadRace})
        kind_->addItem(qt(meetKindCode(kind) + " - " + meetKindName(kind)), static_cast<int>(kind));
    grouping_ = new QComboBox;
    grouping_->addItem(qt(GetLocalString(11750, "Age Group")), QStringLiteral("A"));
    grouping_->addItem(qt(GetLocalString(11751, "Age Division")), QStringLiteral("D"));
    grouping_->addItem(qt(GetLocalString(11752, "Open")), QStringLiteral("O"));
    form_.code(grouping_, &R::ageGrouping);
    course_ = new QComboBox;
    course_->addItem(qt(GetLocalString(11753, "Outdoors")), false);
    course_->addItem(qt(GetLocalString(11754, "Indoors")), true);
    name_ = new QLineEdit;
    form_.text(name_, &R::name);
    auto* location = new QLineEdit;
    form_.text(location, &R::location);
    auto* remarks = new QLineEdit;
    form_.text(remarks, &R::remarks);
    auto* meetType = new QComboBox;
    addCodeChoices(meetType, codetype::MeetType);
    form_.code(meetType, &R::meetType);
    start_ = new DateField;
    auto* end = new DateField;
    auto* deadline = new DateField;
    auto* ageUp = new DateField;
    since_ = new DateField;
    form_.date(start_, &R::start);
    form_.date(end, &R::end);
    form_.date(deadline, &R::deadline);
    form_.date(ageUp, &R::ageUp);
    form_.date(since_, &R::since);
    useSince_ = new QCheckBox(qt(GetLocalString(11755, "Use Since Date")));
    form_.flag(useSince_, &R::useSince);
    connect(useSince_, &QCheckBox::toggled, since_, &QWidget::setEnabled);
    // The best marks offered as seeds: only from the since date on and from meets of this type.
    restrictSeeds_ = new QCheckBox(qt(GetLocalString(11960, "Restrict Seed Marks to the Since Date and Meet Type")));
    form_.flag(restrictSeeds_, &R::restrictSeeds);
    auto* enforce = new QCheckBox(qt(GetLocalString(11756, "Enforce Qualifying Marks")));
    form_.flag(enforce, &R::enforceQualifying);
    auto* sinceRow = new QHBoxLayout;
    sinceRow->addWidget(useSince_);
    sinceRow->addWidget(since_, 1);

    auto* form = new QFormLayout;
    form->addRow(qt(GetLocalString(11757, "Meet Kind:")), kind_);
    form->addRow(qt(GetLocalString(11758, "Meet Type:")), meetType);
    form->addRow(qt(GetLocalString(11759, "Meet Name:")), name_);
    form->addRow(qt(GetLocalString(11760, "Location:")), location);
    form->addRow(qt(GetLocalString(11761, "Remarks:")), remarks);
    form->addRow(qt(GetLocalString(11762, "Start Date:")), start_);
    form->addRow(qt(GetLocalString(11763, "End Date:")), end);
    form->addRow(qt(GetLocalString(11764, "Entry Deadline:")), deadline);
    form->addRow(qt(GetLocalString(11765, "Age-up Date:")), ageUp);
    form->addRow(qt(GetLocalString(11766, "Use Marks Since:")), sinceRow);
    form->addRow(QString(), restrictSeeds_);
    form->addRow(qt(GetLocalString(11767, "Event Age Grouping:")), grouping_);
    form->addRow(qt(GetLocalString(11768, "Course:")), course_);
    form->addRow(QString(), enforce);
    return titled(qt(GetLocalString(11769, "Meet")), form);
}

QWidget* MeetWindow::entriesBox() {
    auto* running = countBox();
    auto* field = countBox();
    auto* combined = countBox();
    form_.number(running, &R::maxRunningEntries);
    form_.number(field, &R::maxFieldEntries);
    form_.number(combined, &R::maxCombinedEntries);
    individualFee_ = amountBox();
    relayFee_ = amountBox();
    auto* athleteSurcharge = amountBox();
    auto* teamSurcharge = amountBox();
    form_.amount(individualFee_, &R::individualFee);
    form_.amount(relayFee_, &R::relayFee);
    form_.amount(athleteSurcharge, &R::athleteSurcharge);
    form_.amount(teamSurcharge, &R::teamSurcharge);
    auto* updateIndividual = new QPushButton(qt(GetLocalString(11770, "Update Ind Fees")));
    auto* updateRelay = new QPushButton(qt(GetLocalString(11771, "Update Rel Fees")));
    for (auto* button : {updateIndividual, updateRelay}) button->setAutoDefault(false);
    connect(updateIndividual, &QPushButton::clicked, this, [this] { updateEventFees(false); });
    connect(updateRelay, &QPushButton::clicked, this, [this] { updateEventFees(true); });
    const auto withButton = [](QWidget* field, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        return row;
    };

    auto* form = new QFormLayout;
    form->addRow(qt(GetLocalString(11772, "Maximum Running Events per Athlete:")), running);
    form->addRow(qt(GetLocalString(11773, "Maximum Field Events per Athlete:")), field);
    form->addRow(qt(GetLocalString(11774, "Max Combined Entries per Athlete:")), combined);
    form->addRow(qt(GetLocalString(11775, "Individual Events:")), withButton(individualFee_, updateIndividual));
    form->addRow(qt(GetLocalString(11776, "Relay Events:")), withButton(relayFee_, updateRelay));
    form->addRow(qt(GetLocalString(11777, "Athlete Surcharge:")), athleteSurcharge);
    form->addRow(qt(GetLocalString(11778, "Team Surcharge:")), teamSurcharge);
    return titled(qt(GetLocalString(11779, "Entries and Fees")), form);
}

QWidget* MeetWindow::finishBox() {
    auto* place = countBox();
    auto* teams = countBox();
    auto* men = countBox();
    auto* women = countBox();
    form_.number(place, &R::teamPlace);
    form_.number(teams, &R::teamsIn);
    form_.number(men, &R::menPlace);
    form_.number(women, &R::womenPlace);
    auto* form = new QFormLayout;
    form->addRow(qt(GetLocalString(11780, "Team Finish (Place)")), place);
    form->addRow(qt(GetLocalString(11781, "Number of Teams")), teams);
    form->addRow(qt(GetLocalString(11782, "Men Finish ")), men);
    form->addRow(qt(GetLocalString(11783, "Women Finish ")), women);
    return titled(qt(GetLocalString(11784, "Team Finish")), form);
}

void MeetWindow::showMeet() {
    showRecord([this] {
        form_.load();
        kind_->setCurrentIndex(std::max(0, kind_->findData(static_cast<int>(editor_.record.kind))));
        course_->setCurrentIndex(editor_.record.indoor ? 1 : 0);
        since_->setEnabled(editor_.record.useSince);
    });
    const auto& r = editor_.record;
    setWindowTitle(r.key ? qt(GetLocalString(11785, "Meet: ")) + qt(r.name) : qt(GetLocalString(11786, "New Meet")));
}

bool MeetWindow::saveRecord() {
    form_.store();
    editor_.record.kind = static_cast<MeetKind>(kind_->currentData().toInt());
    editor_.record.indoor = course_->currentData().toBool();
    if (!editor_.save()) return false;
    showMeet();
    // A new meet may now get its events; the events' age texts follow the meet's grouping.
    events_->setMeet(*editor_.record.key);
    return true;
}

void MeetWindow::closeEvent(QCloseEvent* event) {
    if (!events_->closeEventWindows()) {
        event->ignore();
        return;
    }
    RecordWindow::closeEvent(event);
}

void MeetWindow::updateEventFees(bool relay) {
    if (!editor_.record.key) {
        showMessage(GetLocalString(11787, "Please save the meet first."));
        return;
    }
    const double fee = relay ? relayFee_->value() : individualFee_->value();
    if (UpdateEventFees(session().db(), *editor_.record.key, relay, fee)) events_->reload();
}

}  // namespace sk::gui
