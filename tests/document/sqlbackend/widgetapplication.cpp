#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dialogs and the main window of the tests need one application object for the program.
class WidgetApplication : public testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "document_sqlbackend_navigation_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] testing::Environment* const application = testing::AddGlobalTestEnvironment(new WidgetApplication);

} // namespace
