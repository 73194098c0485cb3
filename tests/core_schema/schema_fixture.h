#pragma once
// A fresh program home and session for each test, and a new Team database in it.

#include <gtest/gtest.h>

#include "core/app/session.h"
#include "core/schema/new_database.h"
#include "support/fresh_session.h"

namespace sk::test {

class SchemaTest : public FreshSession {
protected:
    // A database as CreateNewDatabase leaves it (not yet opened by the open sequence).
    Database& newDatabase() {
        EXPECT_TRUE(CreateNewDatabase(file));
        return session().db();
    }

    std::filesystem::path file = home / "team.mdb";
};

}  // namespace sk::test
