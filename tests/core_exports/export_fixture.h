#pragma once
// A Team database with one club meet to export: two teams (one with a region, coaches and a
// contact), athletes with contact details, individual entries (seeded, unseeded, in a heat, as an
// exhibition), a relay of eight legs, and the results of the meet. Interchange files written from
// it are read back line by line into records.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/session.h"
#include "core/db/database.h"
#include "core/interchange/vn3_records.h"
#include "support/fresh_session.h"
#include "support/scripted_ui.h"

namespace sk::test {

// The records of one interchange file, as its readers give them back.
struct ReadBack {
    std::vector<std::string> lines;  // as in the file
    vn3::Header header;
    std::vector<vn3::Meet> meets;
    std::vector<vn3::Team> teams;
    std::vector<vn3::Coach> coaches;
    std::vector<vn3::Athlete> athletes;
    std::vector<vn3::IndividualEvent> events;
    std::vector<vn3::Relay> relays;
    int typeCount(std::string_view type) const;
};

class ExportTest : public FreshSession {
protected:
    ExportTest();

    Database& db() { return session().db(); }

    // Unpacks the one member of an export zip into the test's folder, runs the import's file check
    // on it and reads it back.
    ReadBack readZip(const std::filesystem::path& zip);

    std::filesystem::path folder = home / "exports";
    ScriptedUi ui;
    std::int64_t meet = 0;
    std::int64_t eagles = 0, hawks = 0;
    std::int64_t relay = 0;
    std::vector<std::int64_t> runners;  // the eight legs, in order
};

}  // namespace sk::test
