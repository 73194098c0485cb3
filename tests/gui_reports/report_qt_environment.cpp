// One application object for the report tests, made before the first test (unless the program
// has one already) and ended after the last, while Qt's own objects still exist.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

class ReportQtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QCoreApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[13] = "stridekeeper";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] auto* const reportEnvironment = ::testing::AddGlobalTestEnvironment(new ReportQtEnvironment);

}  // namespace
