#pragma once
// A Team database of layout "2.0Ab": the tables of that release, without the fields, rows and
// sizes added since, holding a little of everything the conversion has to bring forward.
//
// - OPTIONS: DbVersion "2.0Ab", no age-up, sprint, folder, report-name, signature, standards,
//   places or later custom-prompt fields.
// - ATHLETE: ID_NO and REG2 10 characters wide; ATHINFO: e-mail fields 30 wide, no CusValue4-8.
// - COACHES: one name field only: "Smith, John" (Head Coach) and "Mary Ann Lee" (Assistant) of
//   team 1.
// - Meet 1 "Spring Open" (outdoor): a 100 m dash (metres), a 4x100 relay with a relay leg result
//   whose unit is empty, and a result whose event note differs from its meet event's. Meet 2
//   "Winter Classic": a 60 m dash with no unit flag (the conversion asks about it).
// - "Goals - Outdoors": one 100 m goal event without a sex, with goals of athlete 1 (M, 1250) and
//   athlete 2 (F, 1400).
// - RECORDS: a Mile record (EVENT 3) with DISTANCE 1 and unit "M".
// - Standard list "AAU" with a table of its own, without indexes.
// - CUSTOMLAYOUTFIELDS: the catalogue of the time, without COMP_NO, RegDate, Reg3 and
//   CUSVALUE4-8, with the old texts of the phone rows ("Work Phone 2" for EVEP2).
// - No CUSTOMRPTS, REPORTORDER, CUSTOMLAYOUT or CUSTOMLAYOUTVALUES table.

#include <filesystem>
#include <string_view>

namespace sk::test {

// Writes the database to `file` (which must not exist), with `password`.
void writeOldLayoutDatabase(const std::filesystem::path& file, std::string_view password);

}  // namespace sk::test
