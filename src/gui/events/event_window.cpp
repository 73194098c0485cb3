#include "gui/events/event_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/app/session.h"
#include "core/domain/division_store.h"
#include "core/domain/event_codes.h"
#include "core/domain/event_number.h"
#include "core/domain/marks.h"
#include "core/domain/meet_event_rules.h"
#include "core/domain/qualifying_mark.h"
#include "core/i18n/local_string.h"
#include "gui/option_values.h"
#include "gui/text.h"
#include "gui/record/form.h"
#include "gui/widgets/choices.h"

namespace sk::gui {
namespace {

constexpr int kAbbreviationRole = Qt::UserRole + 1;

// What the dialog needs of the meet; a meet that cannot be read counts as run by age groups.
MeetFacts factsOf(std::int64_t meet) {
    if (auto facts = loadMeetFacts(session().db(), meet)) return *facts;
    MeetFacts facts;
    facts.meet = meet;
    return facts;
}

QSpinBox* ageBox(QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, 99);
    return box;
}

// The distance as the person typed it: plain metres or yards, miles and tenths for the Mile Run.
QString distanceText(const MeetEvent& row) {
    if (row.distance == 0) return {};
    if (row.event == event::kMileRun) return qt(FormatEventDistance(row.distance, row.event, row.unit));
    return QString::number(row.distance);
}

}  // namespace

EventWindow::EventWindow(EventSide side, std::int64_t meet, std::int64_t key, QWidget* parent)
    : RecordWindow(parent),
      side_(side),
      meet_(factsOf(meet)),
      number_(new QLineEdit(this)),
      event_(new QComboBox(this)),
      distance_(new QLineEdit(this)),
      unit_(new QComboBox(this)),
      sex_(new QComboBox(this)),
      lowAge_(ageBox(this)),
      highAge_(ageBox(this)),
      division_(new QComboBox(this)),
      note_(new QLineEdit(this)),
      session_(new QLineEdit(this)),
      runnersLabel_(new QLabel(qt(GetLocalString(11538, "Runners in Relay:")), this)),
      runners_(new QSpinBox(this)) {
    setWindowFlag(Qt::Dialog);
    setWindowTitle(side == EventSide::Results ? qt(GetLocalString(11530, "Result Event"))
                                              : qt(GetLocalString(11531, "Entry Event")));
    number_->setMaxLength(4);
    session_->setMaxLength(4);
    distance_->setMaxLength(8);
    note_->setMaxLength(storedTextSize("MTEVENT", "EV_SPEC"));
    event_->addItem(QString(), 0);
    for (int code = 1; code <= event::kLast; ++code) event_->addItem(qt(fullEventName(code)), code);
    addUnitChoices(unit_);
    addSexChoices(sex_);
    runners_->setRange(2, 8);
    division_->addItem(QString(), 0);
    for (const auto& division : loadDivisions(session().db())) {
        division_->addItem(qt(division.abbr + " - " + division.name), division.number);
        division_->setItemData(division_->count() - 1, qt(division.abbr), kAbbreviationRole);
    }

    auto* form = new QFormLayout;
    form->addRow(qt(GetLocalString(11532, "Event Number:")), number_);
    form->addRow(qt(GetLocalString(11533, "Event:")), event_);
    form->addRow(qt(GetLocalString(11534, "Distance:")), distance_);
    form->addRow(qt(GetLocalString(11535, "Measurement:")), unit_);
    form->addRow(qt(GetLocalString(11536, "Gender:")), sex_);
    if (meet_.grouping() == AgeGrouping::Divisions) {
        form->addRow(qt(GetLocalString(11539, "Age Division:")), division_);
        lowAge_->hide();
        highAge_->hide();
    } else {
        auto* ages = new QHBoxLayout;
        ages->addWidget(lowAge_);
        ages->addWidget(new QLabel(qt(GetLocalString(11540, "to")), this));
        ages->addWidget(highAge_);
        ages->addStretch(1);
        form->addRow(qt(GetLocalString(11541, "Ages (0 = under, 99 = over):")), ages);
        division_->hide();
    }
    form->addRow(qt(GetLocalString(11542, "Event Note:")), note_);
    form->addRow(qt(GetLocalString(11543, "Session:")), session_);
    form->addRow(runnersLabel_, runners_);
    if (side == EventSide::Entries) {
        qualifying_ = new QLineEdit(this);
        fee_ = new QDoubleSpinBox(this);
        fee_->setRange(0, 9999.99);
        betterThan_ = new QCheckBox(qt(GetLocalString(11546, "Mark must be bettered")), this);
        form->addRow(qt(GetLocalString(11544, "Qualifying Mark:")), qualifying_);
        form->addRow(qt(GetLocalString(11545, "Entry Fee:")), fee_);
        form->addRow(QString(), betterThan_);
    }
    body()->addLayout(form);
    connect(event_, &QComboBox::currentIndexChanged, this, [this] { showEventKind(); });

    auto* next = new QPushButton(qt(GetLocalString(11547, "&New Event")), this);
    next->setAutoDefault(false);
    connect(next, &QPushButton::clicked, this, [this] {
        if (settleChanges()) startNew();
    });
    buttonRow()->insertWidget(1, next);
    watchEdits(this);

    if (key != 0) {
        if (auto stored = loadMeetEvent(session().db(), side_, key)) row_ = *stored;
        showRow();
    } else {
        startNew();
    }
}

void EventWindow::startNew() {
    MeetEvent row;
    row.meet = meet_.meet;
    row.loHi = 99;
    int last = 0;
    for (const auto& stored : loadMeetEvents(session().db(), side_, meet_.meet)) last = std::max(last, stored.number);
    row.number = std::min(last + 1, 999);
    row_ = row;
    showRow();
    number_->setFocus();
}

void EventWindow::showRow() {
    showRecord([this] {
        number_->setText(row_.number > 0 ? qt(row_.numberText()) : QString());
        event_->setCurrentIndex(std::max(0, event_->findData(row_.event)));
        distance_->setText(distanceText(row_));
        selectCode(unit_, qt(row_.unit));
        selectCode(sex_, qt(row_.sex));
        lowAge_->setValue(lowAgeOf(row_.loHi));
        highAge_->setValue(highAgeOf(row_.loHi));
        division_->setCurrentIndex(std::max(0, division_->findData(row_.bracket)));
        note_->setText(qt(row_.note));
        session_->setText(row_.session > 0 ? QString::number(row_.session) + qt(row_.sessionLetter) : QString());
        runners_->setValue(row_.athletesInRelay == 0 ? 4 : row_.athletesInRelay);
        if (qualifying_) {
            qualifying_->setText(row_.standard != 0 ? qt(FormatMark(row_.standard, row_.event, row_.unit)) : QString());
            fee_->setValue(row_.fee);
            betterThan_->setChecked(row_.betterThan);
        }
        showEventKind();
    });
    // A sub-event follows its combined event: only its note and session are its own.
    const bool own = !row_.isSubEvent();
    for (QWidget* field : std::initializer_list<QWidget*>{number_, event_, distance_, unit_, sex_, division_})
        field->setEnabled(own);
    lowAge_->setEnabled(own && meet_.grouping() == AgeGrouping::AgeGroups);
    highAge_->setEnabled(own && meet_.grouping() == AgeGrouping::AgeGroups);
}

void EventWindow::showEventKind() {
    const bool relay = isRelayEvent(event_->currentData().toInt());
    runnersLabel_->setVisible(relay);
    runners_->setVisible(relay);
}

bool EventWindow::readFields(MeetEvent& row) {
    const auto number = ParseEventNumber(utf8(number_->text()));
    if (!number) return false;
    row.number = number->number;
    row.letter = number->letter;
    row.event = event_->currentData().toInt();
    const auto distance = ParseEventDistance(utf8(distance_->text()), row.event);
    if (!distance) return false;
    row.distance = *distance;
    row.unit = utf8(selectedCode(unit_));
    row.sex = utf8(selectedCode(sex_));
    row.kind = isRelayEvent(row.event) ? "R" : "I";
    if (meet_.grouping() == AgeGrouping::Divisions) {
        row.bracket = division_->currentData().toInt();
        row.division = utf8(division_->currentData(kAbbreviationRole).toString());
    } else if (meet_.grouping() == AgeGrouping::AgeGroups) {
        row.loHi = makeLoHi(lowAge_->value(), highAge_->value());
    }
    row.note = utf8(note_->text().trimmed());
    const auto session = ParseSessionNumber(utf8(session_->text()), side_ == EventSide::Results ? 255 : 999);
    if (!session) return false;
    row.session = session->number;
    row.sessionLetter = session->letter;
    row.athletesInRelay = row.isRelay() ? runners_->value() : 0;
    if (qualifying_) {
        const auto mark = ParseQualifyingMark(utf8(qualifying_->text()), row.event, row.distance, row.unit);
        if (!mark) return false;
        row.standard = *mark;
        row.fee = fee_->value();
        row.betterThan = betterThan_->isChecked();
    }
    return true;
}

bool EventWindow::saveRecord() {
    MeetEvent row = row_;
    if (!readFields(row)) return false;
    const auto outcome = SaveEvent(session().db(), side_, row, dashDistance());
    if (!outcome.saved) return false;
    if (auto stored = loadMeetEvent(session().db(), side_, outcome.key)) row_ = *stored;
    showRow();
    return true;
}

}  // namespace sk::gui
