#include <gtest/gtest.h>

#include <QGuiApplication>

#include <memory>

namespace {

// The engine measures text with real fonts, which needs a GUI application object; the shared
// test main creates none, so this program brings its own (offscreen platform).
class GuiApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[12] = "test_report";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

const auto* const kRegistered = testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

} // namespace
