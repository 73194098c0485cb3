/*
 * Edits one athlete in a tabbed record window: identity and club, two addresses, parents and
 * phones, medical, custom fields and siblings, followed by a results list and a performance graph.
 * The form widgets are bound through form_ to fields of editor_.record. form_.load fills them from
 * the record and form_.store writes them back, so store must run before any editor call that reads
 * the record, and load must run after any call that changes it. The team combo box is kept outside
 * form_: showAthlete selects it and saveRecord reads it. Previous, Next and New Athlete first
 * settle unsaved changes, and the results and graph tabs reload each time an athlete is shown.
 */
#include "gui/athletes/athlete_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "core/app/session.h"
#include "core/domain/age.h"
#include "core/i18n/local_string.h"
#include "core/screens/codes.h"
#include "gui/dialog_fields.h"
#include "gui/option_values.h"
#include "gui/graph/performance_graph.h"
#include "gui/recording/athlete_results_tab.h"
#include "gui/text.h"
#include "gui/widgets/choices.h"

namespace sk::gui {
namespace {

using R = AthleteRecord;
using C = AthleteContact;

// A date typed for an athlete: a two-digit year that lands in the future belongs to the century
// before, and dates before 1930 are picked from the calendar.
std::optional<Date> typedAthleteDate(Date typed) {
    // The century is corrected before acceptTypedDate runs, so the check judges the final date. A
    // refused date gives no date at all.
    const Date date = CorrectBirthCentury(typed, today());
    if (!acceptTypedDate(date)) return std::nullopt;
    return date;
}

// Every date field on the identity tab is built here, so the birth date and the three joined and
// registered dates all follow the same typed rule.
DateField* athleteDateField(QWidget* parent) {
    auto* field = new DateField(parent);
    field->setTypedRule(typedAthleteDate);
    return field;
}

// One text of the athlete's ATHINFO row, for a form binding.
auto contact(std::string C::*member) {
    // The reference points into whichever record is passed at each call, so one binding serves
    // every athlete editor_ holds.
    return [member](R& r) -> std::string& { return r.contact.*member; };
}

// The group box takes the form as its layout and so becomes its owner.
QGroupBox* group(const QString& title, QFormLayout* form) {
    auto* box = new QGroupBox(title);
    box->setLayout(form);
    return box;
}

// Two group boxes side by side on one tab.
QWidget* sideBySide(QGroupBox* left, QGroupBox* right) {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(left);
    layout->addWidget(right);
    return page;
}

}  // namespace

AthleteWindow::AthleteWindow(std::optional<std::int64_t> key, std::optional<std::int64_t> team, QWidget* parent)
    : RecordWindow(parent), editor_(session().db()), tabs_(new QTabWidget(this)) {
    // The contact table is tied to the record's contact member before any tab binds a contact
    // field.
    form_.columnsOf(athleteContactTable(), &AthleteRecord::contact);
    tabs_->addTab(identityTab(), qt(GetLocalString(11600, "&Identity")));
    tabs_->addTab(addressTab(), qt(GetLocalString(11601, "A&ddresses")));
    tabs_->addTab(parentsTab(), qt(GetLocalString(11602, "&Parents and Phones")));
    tabs_->addTab(medicalTab(), qt(GetLocalString(11603, "&Medical and Emergency")));
    tabs_->addTab(customTab(), qt(GetLocalString(11604, "C&ustom Fields")));
    // The tab order matters here: siblingsTab connects to last_, and last_ is created in
    // identityTab.
    tabs_->addTab(siblingsTab(), qt(GetLocalString(11605, "Si&blings")));
    body()->addWidget(tabs_);

    auto* previous = new QPushButton(qt(GetLocalString(11606, "< P&revious")), this);
    auto* next = new QPushButton(qt(GetLocalString(11607, "Ne&xt >")), this);
    auto* add = new QPushButton(qt(GetLocalString(11608, "&New Athlete")), this);
    // These buttons are not auto-default, so pressing Enter in a field does not trigger navigation
    // or start a new athlete.
    for (auto* button : {previous, next, add}) button->setAutoDefault(false);
    connect(previous, &QPushButton::clicked, this, [this] { moveTo(false); });
    connect(next, &QPushButton::clicked, this, [this] { moveTo(true); });
    connect(add, &QPushButton::clicked, this, [this] {
        // A new athlete keeps the current athlete's team when it has one. A team key of 0 counts
        // as none. This only happens once settleChanges allows leaving the current record.
        if (settleChanges()) startNew(editor_.record.team ? std::optional<std::int64_t>(editor_.record.team) : std::nullopt);
    });
    buttonRow()->insertWidget(0, previous);
    buttonRow()->insertWidget(1, next);
    buttonRow()->insertWidget(2, add);
    watchEdits(this);
    // An athlete's results are recorded in the meets' windows; this tab only lists them.
    results_ = new AthleteResultsTab([this] { return editor_.record.key; }, this);
    tabs_->addTab(results_, qt(GetLocalString(13146, "Resul&ts")));
    // Both tabs fetch the key through a function at every reload, so they follow whichever athlete
    // is shown.
    graph_ = new PerformanceGraph([this] { return editor_.record.key; }, this);
    tabs_->addTab(graph_, qt(GetLocalString(15240, "&Graph")));

    // A key that cannot be opened falls back to a new athlete on the given team.
    if (key && editor_.open(*key)) showAthlete();
    else startNew(team);
    // When the followed table shows another athlete, the window opens that athlete. If it cannot
    // be opened, the function returns false and nothing is shown anew.
    followRecord(athleteRecordTable(), [this] { return editor_.record.key; }, [this](std::int64_t shown) {
        if (!editor_.open(shown)) return false;
        showAthlete();
        return true;
    });
}

template <typename Access>
QLineEdit* AthleteWindow::textField(Access access) {
    // The new line edit is bound through form_ to the string that access returns for the record.
    return form_.text(new QLineEdit, access);
}

// Looks up a child line edit by its object name; gives null when no child has that name.
QLineEdit* AthleteWindow::field(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

// last_, sex_, team_, group_ and birth_ are kept as members for later focus, age and team
// handling. team_ is filled here but is never bound through form_.
QWidget* AthleteWindow::identityTab() {
    last_ = textField(&R::last);
    first_ = textField(&R::first);
    sex_ = new QComboBox;
    addSexChoices(sex_);
    form_.code(sex_, &R::sex);
    team_ = new QComboBox;
    addTeamChoices(team_);
    group_ = new QComboBox;
    auto* subGroup = new QComboBox;
    auto* schoolYear = new QComboBox;
    addCodeChoices(group_, codetype::Group);
    addCodeChoices(subGroup, codetype::SubGroup);
    addCodeChoices(schoolYear, codetype::SchoolYear);
    form_.code(group_, &R::group);
    form_.code(subGroup, &R::subGroup);
    form_.code(schoolYear, &R::schoolYear);
    birth_ = athleteDateField(nullptr);
    birth_->setPickerYearsBack(15);
    form_.date(birth_, &R::birth);
    age_ = new QLabel;
    // The age is updated on each edit of the birth date, not only when a record is loaded.
    connect(birth_, &DateField::dateEdited, this, [this] { showAge(); });
    auto* birthRow = new QHBoxLayout;
    birthRow->addWidget(birth_);
    birthRow->addWidget(new QLabel(qt(GetLocalString(11609, "Age:"))));
    birthRow->addWidget(age_, 1);
    auto* competitor = new QSpinBox;
    competitor->setRange(0, 999999);
    form_.number(competitor, &R::competitorNo);
    auto* inactive = new QCheckBox(qt(GetLocalString(11610, "Inactive")));
    form_.flag(inactive, &R::inactive);
    auto* clubJoined = athleteDateField(nullptr);
    auto* groupJoined = athleteDateField(nullptr);
    auto* registered = athleteDateField(nullptr);
    form_.date(clubJoined, &R::dateClubJoined);
    form_.date(groupJoined, &R::dateGroupJoined);
    // The registration date lives in the contact row, so it is bound through a lambda rather than
    // through a record member.
    form_.date(registered, [](R& r) -> std::optional<Date>& { return r.contact.regDate; });

    auto* name = new QFormLayout;
    name->addRow(qt(GetLocalString(11611, "&Last Name:")), last_);
    name->addRow(qt(GetLocalString(11612, "&First Name:")), first_);
    name->addRow(qt(GetLocalString(11613, "Initial:")), textField(&R::initial));
    name->addRow(qt(GetLocalString(11614, "Middle Name:")),
                 textField([](R& r) -> std::string& { return r.contact.middle; }));
    name->addRow(qt(GetLocalString(11615, "Preferred Name:")), textField(&R::preferred));
    name->addRow(qt(GetLocalString(11616, "S&ex:")), sex_);
    // A row of several widgets gets no buddy of its own.
    name->addRow(fieldCaption(GetLocalString(11617, "&Birth Date:"), birth_), birthRow);
    name->addRow(QString(), inactive);

    auto* club = new QFormLayout;
    club->addRow(qt(GetLocalString(11618, "&Team:")), team_);
    club->addRow(qt(GetLocalString(11619, "&Group:")), group_);
    club->addRow(qt(GetLocalString(11620, "Sub Group:")), subGroup);
    club->addRow(qt(GetLocalString(11621, "School Year:")), schoolYear);
    club->addRow(qt(GetLocalString(11622, "ID Number:")), textField(&R::idNo));
    club->addRow(qt(GetLocalString(11623, "Registration 2:")), textField(&R::reg2));
    club->addRow(qt(GetLocalString(11624, "Registration 3:")), textField(&R::reg3));
    club->addRow(qt(GetLocalString(11625, "Competitor Number:")), competitor);
    club->addRow(qt(GetLocalString(11626, "Current Year:")), textField(&R::currentYear));
    club->addRow(qt(GetLocalString(11627, "Previous Year:")), textField(&R::previousYear));
    club->addRow(qt(GetLocalString(11628, "Joined Club:")), clubJoined);
    club->addRow(qt(GetLocalString(11629, "Joined Group:")), groupJoined);
    club->addRow(qt(GetLocalString(11630, "Registered:")), registered);
    return sideBySide(group(qt(GetLocalString(11631, "Athlete")), name), group(qt(GetLocalString(11632, "Club")), club));
}

QWidget* AthleteWindow::addressTab() {
    // Builds the same rows for either address; second chooses the members ending in 2. Each call
    // makes new widgets bound to different fields.
    auto address = [&](bool second) {
        auto* form = new QFormLayout;
        form->addRow(qt(GetLocalString(11640, "Mail To:")),
                     textField(contact(second ? &C::mailTo2 : &C::mailTo)));
        form->addRow(qt(GetLocalString(11641, "Address:")),
                     textField(contact(second ? &C::addr2 : &C::addr)));
        // This unlabelled row is the second line of the same address.
        form->addRow(QString(),
                     textField(contact(second ? &C::secAddr2 : &C::secAddr)));
        form->addRow(qt(GetLocalString(11642, "City:")),
                     textField(contact(second ? &C::city2 : &C::city)));
        form->addRow(qt(GetLocalString(11643, "State:")),
                     textField(contact(second ? &C::state2 : &C::state)));
        form->addRow(qt(GetLocalString(11644, "Postal Code:")),
                     textField(contact(second ? &C::zip2 : &C::zip)));
        form->addRow(qt(GetLocalString(11645, "Country:")),
                     textField(contact(second ? &C::cntry2 : &C::cntry)));
        form->addRow(qt(GetLocalString(11646, "E-mail:")),
                     textField(contact(second ? &C::email2 : &C::email)));
        return form;
    };
    auto* primary = address(false);
    auto* useMailTo = new QCheckBox(qt(GetLocalString(11647, "Use the Mail To name on labels")));
    form_.flag(useMailTo, [](R& r) -> bool& { return r.contact.useMailTo; });
    primary->addRow(QString(), useMailTo);
    auto* secondary = address(true);
    auto* useBoth = new QCheckBox(qt(GetLocalString(11648, "Send mail to both addresses")));
    form_.flag(useBoth, [](R& r) -> bool& { return r.contact.useBoth; });
    secondary->addRow(QString(), useBoth);
    return sideBySide(group(qt(GetLocalString(11649, "Primary Address")), primary),
                      group(qt(GetLocalString(11650, "Second Address")), secondary));
}

QWidget* AthleteWindow::parentsTab() {
    // The parents of one address with their phones: "P1"/"P2" are the two parents, a trailing "P2"
    // after that the second address.
    auto household = [&](bool second) {
        auto* form = new QFormLayout;
        form->addRow(qt(GetLocalString(11651, "Last Name:")),
                     textField(contact(second ? &C::secondaryLast : &C::primaryLast)));
        form->addRow(qt(GetLocalString(11652, "Parent 1 First Name:")),
                     textField(contact(second ? &C::secondaryFirst1 : &C::primaryFirst1)));
        form->addRow(qt(GetLocalString(11653, "Parent 2 First Name:")),
                     textField(contact(second ? &C::secondaryFirst2 : &C::primaryFirst2)));
        // The primary household carries all eight phone and fax fields. The second household has
        // its own evening and cell phones and e-mails, plus the athlete's own cell phone and
        // e-mail.
        if (!second) {
            form->addRow(qt(GetLocalString(11654, "Parent 1 Day Phone:")), textField(contact(&C::dayP1)));
            form->addRow(qt(GetLocalString(11655, "Parent 1 Evening Phone:")), textField(contact(&C::eveP1)));
            form->addRow(qt(GetLocalString(11656, "Parent 1 Cell Phone:")), textField(contact(&C::cellP1)));
            form->addRow(qt(GetLocalString(11657, "Parent 1 Fax:")), textField(contact(&C::faxP1)));
            form->addRow(qt(GetLocalString(11658, "Parent 2 Day Phone:")), textField(contact(&C::dayP2)));
            form->addRow(qt(GetLocalString(11659, "Parent 2 Evening Phone:")), textField(contact(&C::eveP2)));
            form->addRow(qt(GetLocalString(11660, "Parent 2 Cell Phone:")), textField(contact(&C::cellP2)));
            form->addRow(qt(GetLocalString(11661, "Parent 2 Fax:")), textField(contact(&C::faxP2)));
        } else {
            // These reuse the primary side's captions but are bound to the second address's
            // fields.
            form->addRow(qt(GetLocalString(11655, "Parent 1 Evening Phone:")), textField(contact(&C::eveP1P2)));
            form->addRow(qt(GetLocalString(11656, "Parent 1 Cell Phone:")), textField(contact(&C::cellP1P2)));
            form->addRow(qt(GetLocalString(11662, "Parent 1 E-mail:")), textField(contact(&C::email1P2)));
            form->addRow(qt(GetLocalString(11659, "Parent 2 Evening Phone:")), textField(contact(&C::eveP2P2)));
            form->addRow(qt(GetLocalString(11660, "Parent 2 Cell Phone:")), textField(contact(&C::cellP2P2)));
            form->addRow(qt(GetLocalString(11663, "Parent 2 E-mail:")), textField(contact(&C::email2P2)));
            form->addRow(qt(GetLocalString(11664, "Athlete Cell Phone:")),
                         textField(contact(&C::cellAthlete)));
            form->addRow(qt(GetLocalString(11665, "Athlete E-mail:")),
                         textField(contact(&C::emailAthlete)));
        }
        return form;
    };
    return sideBySide(group(qt(GetLocalString(11649, "Primary Address")), household(false)),
                      group(qt(GetLocalString(11650, "Second Address")), household(true)));
}

QWidget* AthleteWindow::medicalTab() {
    auto* form = new QFormLayout;
    form->addRow(qt(GetLocalString(11670, "Doctor:")), textField(contact(&C::doctorName)));
    form->addRow(qt(GetLocalString(11671, "Doctor's Phone:")), textField(contact(&C::doctorPhone)));
    form->addRow(qt(GetLocalString(11672, "Emergency Contact:")), textField(contact(&C::emerContact)));
    form->addRow(qt(GetLocalString(11673, "Emergency Phone:")), textField(contact(&C::emerPhone)));
    form->addRow(qt(GetLocalString(11674, "Medical Conditions:")),
                 textField(contact(&C::medCondition)));
    form->addRow(qt(GetLocalString(11675, "Medication:")), textField(contact(&C::medication)));
    auto* page = new QWidget;
    page->setLayout(form);
    return page;
}

QWidget* AthleteWindow::customTab() {
    auto* form = new QFormLayout;
    // One row is made per caption, bound to cusValue at the same index, so cusValue must have at
    // least as many entries as there are captions.
    const auto captions = customFieldCaptions();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        form->addRow(qt(captions[i]) + ":", textField([i](R& r) -> std::string& { return r.contact.cusValue[i]; }));
    }
    auto* page = new QWidget;
    page->setLayout(form);
    return page;
}

QWidget* AthleteWindow::siblingsTab() {
    siblings_ = new QListWidget;
    auto* find = new QPushButton(qt(GetLocalString(11680, "&Find Siblings")));
    auto* copy = new QPushButton(qt(GetLocalString(11681, "&Copy Contact Details from Sibling")));
    connect(find, &QPushButton::clicked, this, [this] { findSiblings(); });
    // The button and a double-click both copy from the selected row. With no selection currentRow
    // is -1, and copySibling refuses that.
    connect(copy, &QPushButton::clicked, this, [this] { copySibling(siblings_->currentRow()); });
    connect(siblings_, &QListWidget::itemDoubleClicked, this, [this] { copySibling(siblings_->currentRow()); });
    // A new athlete's family may already be on file.
    connect(last_, &QLineEdit::editingFinished, this, [this] {
        // Searches only for an unsaved athlete, and only when the user changed the last name.
        // setText clears the modified flag, so loading a record never starts a search.
        if (!editor_.record.key && last_->isModified()) findSiblings();
    });
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(qt(GetLocalString(11682, "Athletes with the same last name and an address on file:"))));
    layout->addWidget(siblings_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(copy);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

void AthleteWindow::showAthlete() {
    // The team is selected by its key in the combo box data. A key not listed gives findData -1,
    // which std::max turns into index 0; for example, key 42 with no entry for it selects the
    // first team. The sibling list and found_ are cleared so no sibling found for the previous
    // athlete can be copied.
    showRecord([this] {
        team_->setCurrentIndex(std::max(0, team_->findData(QVariant::fromValue<qlonglong>(editor_.record.team))));
        form_.load();
        showAge();
        siblings_->clear();
        found_.clear();
    });
    if (results_) results_->reload();
    if (graph_) graph_->reload();
    const auto& r = editor_.record;
    setWindowTitle(r.key ? qt(GetLocalString(11683, "Athlete: ")) + qt(r.first + " " + r.last)
                         : qt(GetLocalString(11684, "New Athlete")));
}

void AthleteWindow::showAge() {
    const auto birth = birth_->date();
    // Shows an empty age when there is no birth date.
    age_->setText(birth ? QString::number(GetAge(birth, today())) : QString());
}

void AthleteWindow::startNew(std::optional<std::int64_t> team) {
    // A given team overrides the default team before the record is shown, and focus then moves to
    // Last Name.
    editor_.startNew(athleteDefaults());
    if (team) editor_.record.team = *team;
    showAthlete();
    last_->setFocus();
}

// Returns false, showing nothing anew, when changes cannot be settled or the editor opens no
// neighbour in that direction.
bool AthleteWindow::moveTo(bool next) {
    if (!settleChanges()) return false;
    if (!editor_.openNeighbour(next)) return false;
    showAthlete();
    return true;
}

void AthleteWindow::findSiblings() {
    // Storing first makes the search use the name and address typed so far, not the saved ones.
    // found_ keeps the matches in list order, so a row index selects its record in found_.
    form_.store();
    found_ = editor_.FindSiblings();
    siblings_->clear();
    for (const auto& sibling : found_)
        siblings_->addItem(qt(sibling.first + " " + sibling.last + ", " + sibling.addr + ", " + sibling.city));
    if (!found_.empty()) siblings_->setCurrentRow(0);
}

bool AthleteWindow::copySibling(int row) {
    // Any row out of range, including -1 for no selection, is refused.
    if (row < 0 || row >= static_cast<int>(found_.size())) return false;
    // Storing keeps the edits typed in other fields. Loading afterwards shows the copied contact
    // details, and markChanged flags the record as unsaved, because only the editor's record has
    // changed.
    form_.store();
    if (!editor_.CopySiblingContacts(found_[static_cast<std::size_t>(row)].key)) return false;
    form_.load();
    markChanged();
    return true;
}

bool AthleteWindow::saveRecord() {
    form_.store();
    // The team is read from the combo box data, since form_ does not bind it.
    editor_.record.team = team_->currentData().toLongLong();
    const auto outcome = editor_.save();
    // A refused save leaves the record unsaved, returns false, and puts focus on Last Name when
    // that field is the one named.
    if (outcome.status == AthleteSaveStatus::Refused) {
        if (outcome.focus == AthleteField::LastName) last_->setFocus();
        return false;
    }
    // Showing the record again refreshes the title and the results and graph tabs with the saved
    // key.
    showAthlete();
    return true;
}

}  // namespace sk::gui
