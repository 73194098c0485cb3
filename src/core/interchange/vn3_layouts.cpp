/*
 * Defines the fixed-column field tables for every plain line type and wraps each one as a named
 * Layout that the header exports. Each entry gives a first and last column, a name and the record
 * member. It may also give a codec, a set of direction flags and the character of the value to
 * start from; entries that leave these out use the defaults. A value longer than its main columns
 * continues in a second entry for the same member that starts at a later character, either further
 * along the same line or on another line. Entries are listed in the order they are handled, which
 * is not always column order.
 */
#include "core/interchange/vn3_layouts.h"

#include <array>

namespace sk::vn3::layouts {
namespace {

using C = Codec;

// Pairs a type code with a view of a field table. The span points into the array itself, and every
// table here has static storage, so the view stays valid for the whole run. N is taken from the
// array, so the count is never written twice.
template <class Rec, std::size_t N>
constexpr Layout<Rec> layout(std::string_view type, const std::array<Field<Rec>, N>& fields) {
    return {type, std::span<const Field<Rec>>(fields)};
}

// A1: file type code and description, owner, creator and version, date and time of creation.
// The description (columns 5-29) is written by the A1 writer from the code.
const std::array<Field<Header>, 6> kA1Fields{{
    {3, 4, "fileType", &Header::fileType, C::Digits},
    {30, 54, "owner", &Header::owner},
    {55, 62, "version", &Header::version},
    {63, 70, "createdOn", &Header::createdOn, C::Date},
    {71, 78, "createdAt", &Header::createdAt, C::TimeOfDay},
    {79, 80, "01", {}, C::Constant, kWrite},
}};

// Name and location take 45 columns each. Start, end and age-up are eight-column Date fields.
// AgeGroups and Meet_Kind are single characters in 109 and 118.
const std::array<Field<Meet>, 7> kB1Fields{{
    {3, 47, "mName", &Meet::mName},
    {48, 92, "Location", &Meet::Location},
    {93, 100, "Start", &Meet::Start, C::Date},
    {101, 108, "End", &Meet::End, C::Date},
    {109, 109, "AgeGroups", &Meet::AgeGroups},
    {110, 117, "AgeUp", &Meet::AgeUp, C::Date},
    {118, 118, "Meet_Kind", &Meet::Meet_Kind},
}};

// A second B1 shape with the same type code "B1" as kB1. It keeps the name and both dates in the
// same columns but decodes the dates with BestMarksDate and carries nothing else, so the caller
// must choose which of the two layouts applies.
const std::array<Field<Meet>, 3> kB1BestMarksFields{{
    {3, 47, "mName", &Meet::mName},
    {93, 100, "Start", &Meet::Start, C::BestMarksDate},
    {101, 108, "End", &Meet::End, C::BestMarksDate},
}};

// Remarks fill 3-47 and Out_Door sits alone in column 59; the columns in between are left blank.
const std::array<Field<Meet>, 2> kB2Fields{{
    {3, 47, "Remarks", &Meet::Remarks},
    {59, 59, "Out_Door", &Meet::Out_Door},
}};

// Values too long for their main columns continue later in the line from the next character. TCode
// 3-6 holds characters 1-4 and column 112 holds character 5. TName 7-31 holds 25 characters and
// 102-106 holds 26-30. Short 82-93 holds 12 and 107-110 holds 13-16.
const std::array<Field<Team>, 9> kC1Fields{{
    {3, 6, "TCode", &Team::TCode},
    {112, 112, "TCode", &Team::TCode, C::Text, kAll, 5},
    {7, 31, "TName", &Team::TName},
    {102, 106, "TName", &Team::TName, C::Text, kAll, 26},
    {32, 56, "Text1", &Team::Text1},
    {57, 81, "Text2", &Team::Text2},
    {82, 93, "Short", &Team::Short},
    {107, 110, "Short", &Team::Short, C::Text, kAll, 13},
    {96, 101, "AltAbbr", &Team::AltAbbr},
}};

// The team type may fill columns 105-107; other programs put only its first character there.
const std::array<Field<Team>, 9> kC2Fields{{
    {3, 27, "Mailto", &Team::Mailto},
    {28, 52, "TAddr", &Team::TAddr},
    {53, 72, "TCity", &Team::TCity},
    {73, 74, "TState", &Team::TState},
    {108, 108, "TState", &Team::TState, C::Text, kAll, 3},
    {75, 84, "TZip", &Team::TZip},
    {100, 102, "TCntry", &Team::TCntry},
    {105, 107, "TType", &Team::TType, C::Text, kWrite},
    {105, 105, "TType", &Team::TType, C::Text, kRead},
}};

// Each phone field has twelve columns, and EMail has fifty from column 69. Day, Eve and FAX carry
// on past character 12 on C6.
const std::array<Field<Team>, 4> kC3Fields{{
    {3, 14, "Day", &Team::Day},
    {15, 26, "Eve", &Team::Eve},
    {27, 38, "FAX", &Team::FAX},
    {69, 118, "EMail", &Team::EMail},
}};

// C6 only carries overflow from C2 and C3. Mailto and TAddr fill 25 columns there, so characters
// 26-30 land in 63-67 and 68-72. TCity fills 20, so 73-82 holds 21-30. The three phones fill 12,
// so characters 13-20 land here in eight columns each.
const std::array<Field<Team>, 6> kC6Fields{{
    {63, 67, "Mailto", &Team::Mailto, C::Text, kAll, 26},
    {68, 72, "TAddr", &Team::TAddr, C::Text, kAll, 26},
    {73, 82, "TCity", &Team::TCity, C::Text, kAll, 21},
    {83, 90, "Eve", &Team::Eve, C::Text, kAll, 13},
    {91, 98, "Day", &Team::Day, C::Text, kAll, 13},
    {99, 106, "FAX", &Team::FAX, C::Text, kAll, 13},
}};

// The contact name gets thirty columns from column 3.
const std::array<Field<Team>, 1> kC7Fields{{{3, 32, "Contact", &Team::Contact}}};

// One coach per line: name, title and phones, then six one-column YesNo flags in 98-103.
const std::array<Field<Coach>, 11> kC8Fields{{
    {3, 22, "cLastName", &Coach::cLastName},
    {23, 42, "cFirstName", &Coach::cFirstName},
    {43, 57, "cTitle", &Coach::cTitle},
    {58, 77, "cPhone", &Coach::cPhone},
    {78, 97, "cCell", &Coach::cCell},
    {98, 98, "Head", &Coach::Head, C::YesNo},
    {99, 99, "PrimaryFemale", &Coach::PrimaryFemale, C::YesNo},
    {100, 100, "PrimaryMale", &Coach::PrimaryMale, C::YesNo},
    {101, 101, "FemaleOnly", &Coach::FemaleOnly, C::YesNo},
    {102, 102, "MaleOnly", &Coach::MaleOnly, C::YesNo},
    {103, 103, "Export", &Coach::Export, C::YesNo},
}};

// The coach's e-mail and four certificates of 15 columns each, ending at column 112.
const std::array<Field<Coach>, 5> kC9Fields{{
    {3, 52, "cEMail", &Coach::cEMail},
    {53, 67, "Cert1", &Coach::Cert1},
    {68, 82, "Cert2", &Coach::Cert2},
    {83, 97, "Cert3", &Coach::Cert3},
    {98, 112, "Cert4", &Coach::Cert4},
}};

using A = Athlete;

// The athlete's names and ids spill past column 90 in the same way as the team fields. Last 9-23
// holds 15 characters and 99-103 adds 16-20. First 24-35 holds 12 and 104-111 adds 13-20. id_no
// 37-48 adds 13-15 in 116-118. The two-column Class, Group and State each get a third character in
// 92, 115 and 98.
const std::array<Field<A>, 21> kD1Fields{{
    {3, 3, "Sex", &A::Sex, C::AthleteSex},
    {4, 8, "AthleteNo", &A::AthleteNo, C::Number},
    {9, 23, "Last", &A::Last},
    {99, 103, "Last", &A::Last, C::Text, kAll, 16},
    {24, 35, "First", &A::First},
    {104, 111, "First", &A::First, C::Text, kAll, 13},
    {36, 36, "Initial", &A::Initial},
    {37, 48, "id_no", &A::id_no},
    {116, 118, "id_no", &A::id_no, C::Text, kAll, 13},
    {49, 53, "Comp_No", &A::Comp_No, C::Positive},
    {54, 61, "Birth", &A::Birth, C::Date},
    {62, 63, "Age", &A::Age, C::Positive},
    {64, 65, "Class", &A::Class},
    {92, 92, "Class", &A::Class, C::Text, kAll, 3},
    {68, 69, "Group", &A::Group},
    {115, 115, "Group", &A::Group, C::Text, kAll, 3},
    {70, 89, "City", &A::City},
    {90, 91, "State", &A::State},
    {98, 98, "State", &A::State, C::Text, kAll, 3},
    {96, 96, "Inactive", &A::Inactive, C::Flag},
    {112, 114, "SubGr", &A::SubGr},
}};

// Two address lines, ZIP, country and three phones. Addr, SecAddr and the phones continue on D7.
const std::array<Field<A>, 7> kD2Fields{{
    {3, 27, "Addr", &A::Addr},
    {28, 52, "SecAddr", &A::SecAddr},
    {53, 62, "ZIP", &A::ZIP},
    {63, 65, "Cntry", &A::Cntry},
    {78, 89, "DayP1", &A::DayP1},
    {90, 101, "EveP1", &A::EveP1},
    {102, 113, "faxP1", &A::faxP1},
}};

// Reg2 has twelve columns at 39-50, and its characters 13-15 sit inside the same line at 67-69.
// The three dates use RecordDate, not the Date codec of D1.
const std::array<Field<A>, 9> kD4Fields{{
    {27, 38, "DayP2", &A::DayP2},
    {39, 50, "Reg2", &A::Reg2},
    {67, 69, "Reg2", &A::Reg2, C::Text, kAll, 13},
    {51, 62, "Reg3", &A::Reg3},
    {63, 64, "Prev_Yr", &A::Prev_Yr},
    {65, 66, "Curr_Yr", &A::Curr_Yr},
    {70, 77, "RegDate", &A::RegDate, C::RecordDate},
    {78, 85, "DateClubJoined", &A::DateClubJoined, C::RecordDate},
    {86, 93, "DateGroupJoined", &A::DateGroupJoined, C::RecordDate},
}};

// Besides the second address, columns 109-118 hold characters 21-30 of the City whose first twenty
// sit in D1 70-89.
const std::array<Field<A>, 6> kD6Fields{{
    {33, 62, "City2", &A::City2},
    {63, 65, "State2", &A::State2},
    {66, 75, "Zip2", &A::Zip2},
    {76, 78, "Cntry2", &A::Cntry2},
    {79, 108, "Addr2", &A::Addr2},
    {109, 118, "City", &A::City, C::Text, kAll, 21},
}};

// Alongside its own prompt and value, D7 carries D2's overflow: Addr and SecAddr from character
// 26, and EveP1, DayP1 and faxP1 from character 13. Its own 30-column Mailto continues in 107-116
// from character 31.
const std::array<Field<A>, 9> kD7Fields{{
    {3, 22, "CusPrompt3", &A::CusPrompt3},
    {23, 42, "CusValue3", &A::CusValue3},
    {43, 72, "Mailto", &A::Mailto},
    {107, 116, "Mailto", &A::Mailto, C::Text, kAll, 31},
    {73, 77, "Addr", &A::Addr, C::Text, kAll, 26},
    {78, 82, "SecAddr", &A::SecAddr, C::Text, kAll, 26},
    {83, 90, "EveP1", &A::EveP1, C::Text, kAll, 13},
    {91, 98, "DayP1", &A::DayP1, C::Text, kAll, 13},
    {99, 106, "faxP1", &A::faxP1, C::Text, kAll, 13},
}};

// Doctor and emergency contact, with names at 30 columns and phones at 20. Its position in
// kAthleteLines must stay equal to kFirstOptionalAthleteLine.
const std::array<Field<A>, 4> kD8Fields{{
    {3, 32, "DoctorName", &A::DoctorName},
    {33, 52, "DoctorPhone", &A::DoctorPhone},
    {53, 82, "EmerContact", &A::EmerContact},
    {83, 102, "EmerPhone", &A::EmerPhone},
}};

// EMail fills 36 columns at 43-78 and continues in 115-118 with characters 37-40. DG carries it on
// from character 41.
const std::array<Field<A>, 5> kD9Fields{{
    {3, 22, "EveP2", &A::EveP2},
    {23, 42, "FaxP2", &A::FaxP2},
    {43, 78, "EMail", &A::EMail},
    {115, 118, "EMail", &A::EMail, C::Text, kAll, 37},
    {79, 114, "Email2", &A::Email2},
}};

// Each of these values gets a whole line of 116 columns; characters 117-120 of each are on DC.
const std::array<Field<A>, 1> kDAFields{{{3, 118, "MedCondition", &A::MedCondition}}};
const std::array<Field<A>, 1> kDBFields{{{3, 118, "Medication", &A::Medication}}};

const std::array<Field<A>, 7> kDCFields{{
    {3, 22, "CusPrompt1", &A::CusPrompt1},
    {23, 42, "CusValue1", &A::CusValue1},
    {43, 62, "CusPrompt2", &A::CusPrompt2},
    {63, 82, "CusValue2", &A::CusValue2},
    {83, 102, "SecondaryFirst2", &A::SecondaryFirst2},
    {103, 106, "MedCondition", &A::MedCondition, C::Text, kAll, 117},
    {107, 110, "Medication", &A::Medication, C::Text, kAll, 117},
}};

// Parent names at twenty columns each; SecondaryFirst2 follows on DC.
const std::array<Field<A>, 5> kDDFields{{
    {3, 22, "PrimaryLast", &A::PrimaryLast},
    {23, 42, "PrimaryFirst1", &A::PrimaryFirst1},
    {43, 62, "PrimaryFirst2", &A::PrimaryFirst2},
    {63, 82, "SecondaryLast", &A::SecondaryLast},
    {83, 102, "SecondaryFirst1", &A::SecondaryFirst1},
}};

// DE continues DayP2 (D4 27-38) from character 13 in 73-80, and Email2 (D9 79-114) from character
// 37 in 102-115. Column 101 stays blank between Pref and that overflow.
const std::array<Field<A>, 5> kDEFields{{
    {3, 42, "MailTo2", &A::MailTo2},
    {43, 72, "SecAddr2", &A::SecAddr2},
    {73, 80, "DayP2", &A::DayP2, C::Text, kAll, 13},
    {81, 100, "Pref", &A::Pref},
    {102, 115, "Email2", &A::Email2, C::Text, kAll, 37},
}};

// Columns 103-112 take EMail characters 41-50, after D9's 36 columns and four overflow characters.
const std::array<Field<A>, 6> kDGFields{{
    {3, 22, "CellP1", &A::CellP1},
    {23, 42, "EveP1P2", &A::EveP1P2},
    {43, 62, "CellP2", &A::CellP2},
    {63, 82, "CellP1P2", &A::CellP1P2},
    {83, 102, "EveP2P2", &A::EveP2P2},
    {103, 112, "EMail", &A::EMail, C::Text, kAll, 41},
}};

// Email1P2 fills 40 columns at 3-42 and continues on the same line with characters 41-50 in
// 103-112.
const std::array<Field<A>, 4> kDHFields{{
    {3, 42, "Email1P2", &A::Email1P2},
    {103, 112, "Email1P2", &A::Email1P2, C::Text, kAll, 41},
    {43, 82, "Email2P2", &A::Email2P2},
    {83, 102, "CellP2P2", &A::CellP2P2},
}};

// Email2P2, begun in DH 43-82, continues here from character 41.
const std::array<Field<A>, 4> kDIFields{{
    {3, 22, "Middle", &A::Middle},
    {23, 42, "CellAthlete", &A::CellAthlete},
    {43, 92, "EmailAthlete", &A::EmailAthlete},
    {93, 102, "Email2P2", &A::Email2P2, C::Text, kAll, 41},
}};

// A layout's position here is its order of writing, and index 5 is D8, which
// kFirstOptionalAthleteLine names. Adding or moving a layout ahead of D8 shifts that boundary.
const std::array<Layout<A>, 15> kAthleteLayouts{{
    layout("D1", kD1Fields), layout("D2", kD2Fields), layout("D4", kD4Fields), layout("D6", kD6Fields),
    layout("D7", kD7Fields), layout("D8", kD8Fields), layout("D9", kD9Fields), layout("DA", kDAFields),
    layout("DB", kDBFields), layout("DC", kDCFields), layout("DD", kDDFields), layout("DE", kDEFields),
    layout("DG", kDGFields), layout("DH", kDHFields), layout("DI", kDIFields),
}};

using E = IndividualEvent;
// These flag sets combine the entries or results bit with the read bit. In E1, column 14 is
// shared: the KindLetter field takes it under kEntries and AthleteSex under kResults. The constant
// in 92 and the second Ex in 95 carry only kEntries. Ev_Spec keeps characters 1-8 right-justified
// in 111-118 and characters 9-12 in 107-110.
constexpr unsigned kEntriesAndRead = kEntries | kRead;
constexpr unsigned kResultsAndRead = kResults | kRead;

// The event letter comes before the distance it scales, the distance before the marks it signs.
const std::array<Field<E>, 24> kE1Fields{{
    {3, 3, "AthleteSex", &E::AthleteSex, C::AthleteSex},
    {4, 8, "AthleteNo", &E::AthleteNo, C::Number},
    {9, 13, "Last", &E::Last},
    {14, 14, "kind", {}, C::KindLetter, kEntries},
    {14, 14, "AthleteSex", &E::AthleteSex, C::Text, kResults},
    {15, 15, "EventSex", &E::EventSex, C::EventSex},
    {22, 22, "EVENT", &E::EVENT, C::EventLetter},
    {16, 21, "DISTANCE", &E::DISTANCE, C::Distance},
    {23, 26, "LO_HI", &E::LO_HI, C::Digits},
    {27, 32, "Bracket", &E::Bracket, C::Bracket, kResultsAndRead},
    {43, 43, "Mark_YD", &E::Mark_YD, C::Unit, kEntriesAndRead},
    {44, 44, "Timing", &E::Timing, C::Text, kEntriesAndRead},
    {45, 52, "SCORE", &E::SCORE, C::Mark, kEntriesAndRead},
    {53, 53, "Misc", &E::Misc, C::Text, kEntriesAndRead},
    {55, 62, "Points", &E::Points, C::Points, kResultsAndRead},
    {65, 67, "MTEV", &E::MTEV, C::Number},
    {68, 69, "BRACKET", &E::BRACKET, C::Positive, kEntriesAndRead},
    {81, 81, "Ex", &E::Ex, C::Text, kEntriesAndRead},
    {84, 84, "MTEVX", &E::MTEVX},
    {92, 92, "C", {}, C::Constant, kEntries},
    {95, 95, "Ex", &E::Ex, C::Text, kEntries},
    {99, 101, "Division", &E::Division, C::Text, kEntriesAndRead},
    {111, 118, "Ev_Spec", &E::Ev_Spec, C::TextRight},
    {107, 110, "Ev_Spec", &E::Ev_Spec, C::Text, kAll, 9},
}};

// Heat, lane and the second result are read from other programs' files; this program leaves
// them blank.
const std::array<Field<E>, 19> kE2Fields{{
    {3, 3, "F_P", &E::F_P},
    {4, 11, "SCORE", &E::SCORE, C::Mark},
    {12, 12, "Mark_YD", &E::Mark_YD, C::Unit},
    {13, 13, "NT", &E::NT, C::Special},
    {14, 14, "Timing", &E::Timing},
    {15, 19, "Wind", &E::Wind, C::Wind},
    {20, 20, "Ex", &E::Ex},
    {33, 33, "AgeGroups", &E::AgeGroups},
    {50, 54, "Place", &E::Place, C::Number},
    {42, 43, "Heat", &E::Heat, C::Number, kRead},
    {44, 46, "Lane", &E::Lane, C::Number, kRead},
    {57, 57, "F_P2", &E::F_P2, C::Text, kRead},
    {58, 65, "SCORE2", &E::SCORE2, C::Mark, kRead},
    {66, 66, "Mark_YD2", &E::Mark_YD2, C::Text, kRead},
    {67, 67, "NT2", &E::NT2, C::Special, kRead},
    {68, 68, "Timing2", &E::Timing2, C::Text, kRead},
    {69, 73, "Wind2", &E::Wind2, C::Wind, kRead},
    {74, 74, "Ex2", &E::Ex2, C::Text, kRead},
    {104, 108, "Place2", &E::Place2, C::Number, kRead},
}};

// E2P holds only Ex, heat and lane, so columns 4-11 stay blank. lineType relies on that blank to
// tell this line from an E2 result whose column 3 holds P. Here heat and lane use Positive,
// whereas E2 only reads them as Number.
const std::array<Field<E>, 3> kE2PFields{{
    {20, 20, "Ex", &E::Ex},
    {42, 43, "Heat", &E::Heat, C::Positive},
    {44, 46, "Lane", &E::Lane, C::Positive},
}};

// E3's own distance, mark and first number need its own event letter; the E3 reader finishes them.
const std::array<Field<E>, 13> kE3Fields{{
    {3, 3, "F_P", &E::F_P, C::Text, kRead},
    {4, 11, "SCORE", &E::SCORE, C::Mark, kRead},
    {12, 12, "Mark_YD", &E::Mark_YD, C::Unit, kRead},
    {13, 13, "NT", &E::NT, C::Special, kRead},
    {14, 14, "Timing", &E::Timing, C::Text, kRead},
    {15, 19, "Wind", &E::Wind, C::Wind, kRead},
    {20, 20, "Ex", &E::Ex, C::Text, kRead},
    {60, 60, "E3Event", &E::E3Event, C::EventLetter, kRead},
    {54, 59, "E3Distance", &E::E3Distance, C::Number, kRead},
    {45, 52, "E3Mark", &E::E3Mark, C::Number, kRead},
    {63, 67, "E3Number1", &E::E3Number1, C::Number, kRead},
    {68, 69, "E3Number2", &E::E3Number2, C::Number, kRead},
    {70, 72, "E3Number3", &E::E3Number3, C::Number, kRead},
}};

using R = Relay;

// The fifth character of TCode goes in column 88, and an entries line puts the constant " 0" in
// 8-9. As in E1, EVENT comes before DISTANCE. Both Ev_Spec entries carry only kRead, so F1 never
// writes them.
const std::array<Field<R>, 23> kF1Fields{{
    {3, 6, "TCode", &R::TCode},
    {88, 88, "TCode", &R::TCode, C::Text, kAll, 5},
    {7, 7, "Letter", &R::Letter},
    {8, 9, " 0", {}, C::Constant, kEntries},
    {15, 15, "EventSex", &R::EventSex, C::EventSex},
    {22, 22, "EVENT", &R::EVENT, C::EventLetter},
    {16, 21, "DISTANCE", &R::DISTANCE, C::Distance},
    {23, 26, "LO_HI", &R::LO_HI, C::Digits},
    {27, 32, "Bracket", &R::Bracket, C::Bracket, kResultsAndRead},
    {43, 43, "Mark_YD", &R::Mark_YD, C::Unit, kEntriesAndRead},
    {44, 44, "Timing", &R::Timing, C::Text, kEntriesAndRead},
    {45, 52, "SCORE", &R::SCORE, C::Mark, kEntriesAndRead},
    {53, 53, "Misc", &R::Misc, C::Text, kEntriesAndRead},
    {55, 60, "Points", &R::Points, C::Points, kResultsAndRead},
    {61, 63, "MTEV", &R::MTEV, C::Number},
    {64, 65, "BRACKET", &R::BRACKET, C::Positive, kEntriesAndRead},
    {70, 70, "MTEVX", &R::MTEVX},
    {81, 81, "Ex", &R::Ex, C::Text, kEntriesAndRead},
    {84, 86, "Division", &R::Division, C::Text, kEntriesAndRead},
    {87, 87, "AthsInRelay", &R::AthsInRelay, C::Number},
    {92, 92, "C", {}, C::Constant, kEntries},
    {111, 118, "Ev_Spec", &R::Ev_Spec, C::TextRight, kRead},
    {107, 110, "Ev_Spec", &R::Ev_Spec, C::Text, kRead, 9},
}};

// F2 has no wind field. Heat and lane in 23-27 are only read here; F2P is the line that writes
// them.
const std::array<Field<R>, 9> kF2Fields{{
    {3, 3, "F_P", &R::F_P},
    {4, 11, "SCORE", &R::SCORE, C::Mark},
    {12, 12, "Mark_YD", &R::Mark_YD, C::Unit},
    {13, 13, "NT", &R::NT, C::Special},
    {14, 14, "Timing", &R::Timing},
    {15, 15, "Ex", &R::Ex},
    {31, 35, "Place", &R::Place, C::Number},
    {23, 24, "Heat", &R::Heat, C::Number, kRead},
    {25, 27, "Lane", &R::Lane, C::Number, kRead},
}};

// Like E2P, this line leaves columns 4-11 blank, which is how lineType tells it from an F2 line of
// a preliminary round.
const std::array<Field<R>, 2> kF2PFields{{
    {23, 24, "Heat", &R::Heat, C::Positive},
    {25, 27, "Lane", &R::Lane, C::Positive},
}};

using G = TrackRecord;

// The year of a record travels in two places (written and read by the record reader and writer).
const std::array<Field<G>, 18> kG1Fields{{
    {3, 3, "kind", {}, C::KindLetter, kWrite},
    {4, 4, "SEX", &G::SEX, C::EventSex},
    {11, 11, "EVENT", &G::EVENT, C::EventLetter},
    {5, 10, "DISTANCE", &G::DISTANCE, C::Distance},
    {13, 16, "LO_HI", &G::LO_HI, C::Digits},
    {17, 22, "Bracket", &G::Bracket, C::Bracket},
    {23, 23, "Event_YM", &G::Event_YM},
    {41, 48, "SCORE", &G::SCORE, C::Mark},
    {49, 49, "TIMING", &G::TIMING},
    {50, 50, "MARK_YM", &G::MARK_YM, C::Unit},
    {51, 89, "RECTEXT", &G::RECTEXT},
    {90, 91, "REC_MONTH", &G::REC_MONTH},
    {92, 93, "REC_DAY", &G::REC_DAY},
    {94, 95, "REC_YEAR", &G::REC_YEAR, C::Text, kRead},
    {96, 96, "BRACKET", &G::BRACKET, C::Positive},
    {104, 106, "DIVISION", &G::DIVISION},
    {107, 107, "OUT_DOOR", &G::OUT_DOOR},
    {111, 118, "EV_SPEC", &G::EV_SPEC},
}};

// In G1, REC_YEAR is read-only and the kind letter is write-only; G2 adds only the affiliation and
// relay names.
const std::array<Field<G>, 2> kG2Fields{{
    {3, 26, "AFFILIATION", &G::AFFILIATION},
    {27, 86, "RELAYNAMES", &G::RELAYNAMES},
}};

using S = Standard;

// ENGLISH is written twice, as a Unit in 23 and as text in 57, but is read only from 23 because
// the second entry is write-only.
const std::array<Field<S>, 10> kI1Fields{{
    {3, 3, "kind", {}, C::KindLetter, kWrite},
    {4, 4, "Sex", &S::Sex, C::EventSex},
    {11, 11, "EVENT", &S::EVENT, C::EventLetter},
    {5, 10, "DISTANCE", &S::DISTANCE, C::Distance},
    {13, 16, "LO_HI", &S::LO_HI, C::Digits},
    {17, 22, "Bracket", &S::Bracket, C::Bracket},
    {23, 23, "ENGLISH", &S::ENGLISH, C::Unit},
    {24, 35, "EV_SPEC", &S::EV_SPEC},
    {49, 56, "SCORE", &S::SCORE, C::Mark},
    {57, 57, "ENGLISH", &S::ENGLISH, C::Text, kWrite},
}};

}  // namespace

// These exported layouts point at the tables above, which come earlier in this file and so are set
// up first.
const Layout<Header> kA1 = layout("A1", kA1Fields);
const Layout<Meet> kB1 = layout("B1", kB1Fields);
const Layout<Meet> kB1BestMarks = layout("B1", kB1BestMarksFields);
const Layout<Meet> kB2 = layout("B2", kB2Fields);
const Layout<Team> kC1 = layout("C1", kC1Fields);
const Layout<Team> kC2 = layout("C2", kC2Fields);
const Layout<Team> kC3 = layout("C3", kC3Fields);
const Layout<Team> kC6 = layout("C6", kC6Fields);
const Layout<Team> kC7 = layout("C7", kC7Fields);
const Layout<Coach> kC8 = layout("C8", kC8Fields);
const Layout<Coach> kC9 = layout("C9", kC9Fields);
// A span rather than a Layout: callers walk it in order, one athlete line per layout.
const std::span<const Layout<Athlete>> kAthleteLines(kAthleteLayouts);
const Layout<IndividualEvent> kE1 = layout("E1", kE1Fields);
const Layout<IndividualEvent> kE2 = layout("E2", kE2Fields);
// E2P and F2P have three-character type codes, so column 3 belongs to the type on these lines.
const Layout<IndividualEvent> kE2P = layout("E2P", kE2PFields);
const Layout<IndividualEvent> kE3 = layout("E3", kE3Fields);
const Layout<Relay> kF1 = layout("F1", kF1Fields);
const Layout<Relay> kF2 = layout("F2", kF2Fields);
const Layout<Relay> kF2P = layout("F2P", kF2PFields);
const Layout<TrackRecord> kG1 = layout("G1", kG1Fields);
const Layout<TrackRecord> kG2 = layout("G2", kG2Fields);
const Layout<Standard> kI1 = layout("I1", kI1Fields);

}  // namespace sk::vn3::layouts
