#pragma once
// The in-memory records that interchange lines are written from and read into. They hold plain
// values, not database rows, so that any query can feed a writer and any store can take what a
// reader filled. Member names follow the stored fields they carry; texts are UTF-8, marks are
// stored marks (times positive, field marks and points negative), dates are calendar dates.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"
#include "core/interchange/vn3_codes.h"

namespace sk::vn3 {

// A1: the file header.
struct Header {
    int fileType = 0;          // the file type code (1 to 11)
    std::string owner;         // the organisation that wrote the file
    std::string version;       // creator and version, "SK 4.1Ce" for this program
    std::optional<Date> createdOn;
    std::optional<std::chrono::minutes> createdAt;  // time of day
    std::string creator;       // as read: "SK" or "FM" (swimming files also "BM")
    friend bool operator==(const Header&, const Header&) = default;
};

// B1 and B2: a meet, or the title of a best-marks file.
struct Meet {
    std::string mName;
    std::string Location;
    std::optional<Date> Start;
    std::optional<Date> End;   // written as Start when empty
    std::string AgeGroups;
    std::optional<Date> AgeUp;
    std::string Meet_Kind;
    std::string Remarks;
    std::string Out_Door;
    friend bool operator==(const Meet&, const Meet&) = default;
};

// C1 to C7: a team.
struct Team {
    std::string TCode;
    std::string TName;
    std::string Text1;         // two texts an export may put into C1; the import does not use them
    std::string Text2;
    std::string Short;
    std::string AltAbbr;
    std::string Mailto;
    std::string TAddr;
    std::string TCity;
    std::string TState;
    std::string TZip;
    std::string TCntry;
    std::string TType;         // one character travels
    std::string Day;
    std::string Eve;
    std::string FAX;
    std::string EMail;
    std::string Region;
    std::string RegionDesc;
    std::vector<std::string> CoachNames;  // "First Last", three on C4 and four on each C5
    std::string Contact;
    friend bool operator==(const Team&, const Team&) = default;
};

// C8 and C9: one coach of a team.
struct Coach {
    std::string cLastName;
    std::string cFirstName;
    std::string cTitle;
    std::string cPhone;
    std::string cCell;
    bool Head = false;         // read from the flag written for a coach primary for both sexes
    bool PrimaryFemale = false;
    bool PrimaryMale = false;
    bool FemaleOnly = false;
    bool MaleOnly = false;
    bool Export = true;
    std::string cEMail;
    std::string Cert1;
    std::string Cert2;
    std::string Cert3;
    std::string Cert4;
    friend bool operator==(const Coach&, const Coach&) = default;
};

// D1 to DI: an athlete with contact and medical details.
struct Athlete {
    // D1
    std::string Sex;
    int AthleteNo = 0;         // the athlete's number in the file (E1 and F3 refer to it)
    std::string Last;
    std::string First;
    std::string Initial;
    std::string id_no;
    int Comp_No = 0;           // 0: none
    std::optional<Date> Birth;
    int Age = 0;               // age in years, written when there is a birth date
    std::string Class;
    std::string Group;
    std::string City;
    std::string State;
    bool Inactive = false;
    std::string SubGr;
    // D2
    std::string Addr;
    std::string SecAddr;
    std::string ZIP;
    std::string Cntry;
    std::string DayP1;
    std::string EveP1;
    std::string faxP1;
    // D4
    std::string DayP2;
    std::string Reg2;
    std::string Reg3;
    std::string Prev_Yr;
    std::string Curr_Yr;
    std::optional<Date> RegDate;
    std::optional<Date> DateClubJoined;
    std::optional<Date> DateGroupJoined;
    // D6
    std::string City2;
    std::string State2;
    std::string Zip2;
    std::string Cntry2;
    std::string Addr2;
    // D7
    std::string CusPrompt3;    // the labels of the custom values travel with every athlete
    std::string CusValue3;
    std::string Mailto;
    // D8
    std::string DoctorName;
    std::string DoctorPhone;
    std::string EmerContact;
    std::string EmerPhone;
    // D9
    std::string EveP2;
    std::string FaxP2;
    std::string EMail;
    std::string Email2;
    // DA, DB
    std::string MedCondition;
    std::string Medication;
    // DC
    std::string CusPrompt1;
    std::string CusValue1;
    std::string CusPrompt2;
    std::string CusValue2;
    std::string SecondaryFirst2;
    // DD
    std::string PrimaryLast;
    std::string PrimaryFirst1;
    std::string PrimaryFirst2;
    std::string SecondaryLast;
    std::string SecondaryFirst1;
    // DE
    std::string MailTo2;
    std::string SecAddr2;
    std::string Pref;
    // DG
    std::string CellP1;
    std::string EveP1P2;
    std::string CellP2;
    std::string CellP1P2;
    std::string EveP2P2;
    // DH
    std::string Email1P2;
    std::string Email2P2;
    std::string CellP2P2;
    // DI
    std::string Middle;
    std::string CellAthlete;
    std::string EmailAthlete;
    friend bool operator==(const Athlete&, const Athlete&) = default;
};

// E1 with E2, E2P or E3: an athlete's entry or result in one event. The mark fields serve both:
// an entry's seed mark travels on E1, a result's mark on E2.
struct IndividualEvent {
    // E1
    std::string AthleteSex;
    int AthleteNo = 0;         // the D1 number of the athlete
    std::string Last;          // the first five characters travel
    std::string EventSex;
    int DISTANCE = 0;
    int EVENT = 0;
    int LO_HI = 0;             // the age range, from the bracket's ages when there is one
    std::optional<BracketText> Bracket;  // results only
    int Points = 0;            // hundredths of a point; results only
    int MTEV = 0;
    std::string MTEVX;
    int BRACKET = 0;           // the division number; entries only
    std::string Division;      // the bracket's abbreviation or the division; entries only
    std::string Ev_Spec;
    std::string Misc;          // "N" for an entry without a time; entries only
    // the mark: the seed mark of an entry, the result's mark
    Mark SCORE = 0;
    std::string Mark_YD;       // unit flag, "M" when blank
    std::string Timing;
    std::string Ex;
    // E2
    std::string F_P;
    int NT = 0;                // special result code
    std::string Wind;
    std::string AgeGroups;
    int Place = 0;
    // E2P (and read from E2)
    int Heat = 0;
    int Lane = 0;
    // a second result on the same E2 line, as other programs write it (read only)
    std::string F_P2;
    Mark SCORE2 = 0;
    std::string Mark_YD2;
    int NT2 = 0;
    std::string Timing2;
    std::string Wind2;
    std::string Ex2;
    int Place2 = 0;
    // E3 (read only): a further event and mark of this line and three numbers
    int E3Event = 0;
    int E3Distance = 0;
    Mark E3Mark = 0;
    int E3Number1 = 0;         // read with its sign inverted
    int E3Number2 = 0;
    int E3Number3 = 0;
    friend bool operator==(const IndividualEvent&, const IndividualEvent&) = default;
};

// One leg of a relay on F3.
struct RelayLeg {
    int leg = 0;               // 1 for the first leg
    std::string Sex;
    int AthleteNo = 0;         // the D1 number of the athlete
    std::string Last;          // the first five characters travel
    friend bool operator==(const RelayLeg&, const RelayLeg&) = default;
};

// F1 with F2 or F2P and F3: a relay team's entry or result in one event.
struct Relay {
    std::string TCode;
    std::string Letter;
    std::string EventSex;
    int DISTANCE = 0;
    int EVENT = 0;
    int LO_HI = 0;
    std::optional<BracketText> Bracket;  // results only
    int Points = 0;            // results only
    int MTEV = 0;
    std::string MTEVX;
    int BRACKET = 0;           // entries only
    std::string Division;      // entries only
    int AthsInRelay = 0;       // written as 4 when 0
    std::string Ev_Spec;       // read from files of other programs; this program leaves it blank
    std::string Misc;          // entries only
    Mark SCORE = 0;            // the seed mark of an entry, the result's mark
    std::string Mark_YD;
    std::string Timing;
    std::string Ex;
    std::string F_P;
    int NT = 0;
    int Place = 0;
    int Heat = 0;
    int Lane = 0;
    std::vector<RelayLeg> legs;
    friend bool operator==(const Relay&, const Relay&) = default;
};

// G1 and G2: one record of a records file.
struct TrackRecord {
    std::string SEX;
    int DISTANCE = 0;
    int EVENT = 0;
    int LO_HI = 0;             // Lo_Age * 100 + Hi_Age
    std::optional<BracketText> Bracket;
    std::string Event_YM;
    Mark SCORE = 0;
    std::string TIMING;
    std::string MARK_YM;
    std::string RECTEXT;
    std::string REC_MONTH;
    std::string REC_DAY;
    std::string REC_YEAR;
    int BRACKET = 0;           // one digit travels
    std::string DIVISION;      // the bracket's abbreviation
    std::string OUT_DOOR;
    std::string EV_SPEC;
    std::string AFFILIATION;
    std::string RELAYNAMES;
    friend bool operator==(const TrackRecord&, const TrackRecord&) = default;
};

// I1: one standard of a standards file.
struct Standard {
    std::string Sex;
    int DISTANCE = 0;
    int EVENT = 0;
    int LO_HI = 0;
    std::optional<BracketText> Bracket;
    std::string ENGLISH;
    std::string EV_SPEC;
    Mark SCORE = 0;
    friend bool operator==(const Standard&, const Standard&) = default;
};

}  // namespace sk::vn3
