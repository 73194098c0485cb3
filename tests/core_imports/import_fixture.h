#pragma once
// A new Team database to import into, and interchange files written line by line for the import.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/app/session.h"
#include "core/db/database.h"
#include "core/interchange/vn3_import.h"
#include "core/interchange/vn3_output.h"
#include "core/interchange/vn3_records.h"
#include "support/fresh_session.h"
#include "support/scripted_ui.h"

namespace sk::test {

vn3::Meet meetLine(std::string name, std::optional<Date> start);
vn3::Team teamLine(std::string code, std::string name);
vn3::Athlete athleteLine(int number, std::string last, std::string first, std::string sex);
// A 100 m final of the athlete (number, last name) with a time in hundredths.
vn3::IndividualEvent dashResult(int number, std::string last, std::string sex, Mark time, int place = 1);

class ImportTest : public FreshSession {
protected:
    ImportTest();

    Database& db() { return session().db(); }
    // Writes an interchange file of `fileType` (results by default) whose lines `body` writes
    // after the header.
    std::filesystem::path writeFile(const std::function<void(vn3::Output&)>& body, int fileType = 11,
                                    const std::string& name = "HFILE001.TCL");
    // Checks the file and imports it.
    ImportSummary import(const std::filesystem::path& file, const ImportOptions& options = {},
                         ImportMode mode = ImportMode::Results);
    long long count(const std::string& sql);

    ScriptedUi ui;
};

}  // namespace sk::test
