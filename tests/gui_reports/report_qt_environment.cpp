// The report tests paint with fonts and so need the program's one application object before
// their first test; it lives as long as the test program (support/qt_app.h).

#include <gtest/gtest.h>

#include "support/qt_app.h"

namespace {

class ReportQtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { sk::test::qtApp(); }
};

[[maybe_unused]] auto* const reportEnvironment = ::testing::AddGlobalTestEnvironment(new ReportQtEnvironment);

}  // namespace
