#pragma once
// The base of every test fixture that works through the session: a fresh program home for each
// test, and nothing left of another test's database, log-in or options, before or after it.

#include <gtest/gtest.h>

#include "support/temp_home.h"

namespace sk::test {

// Closes the databases and forgets everything the process keeps about them: the session (and with
// it the options record), the log-in and the mark of a report run.
void resetSession();

class FreshSession : public ::testing::Test {
protected:
    FreshSession() { resetSession(); }
    ~FreshSession() override { resetSession(); }

    TempHome home;
};

}  // namespace sk::test
