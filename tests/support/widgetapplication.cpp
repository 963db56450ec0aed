// Linked into a test program whose dialogs and widgets need the one application object a Qt
// widget program has, made before the first test and gone after the last.

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WidgetApplication : public testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "brevanto_widget_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] testing::Environment* const application = testing::AddGlobalTestEnvironment(new WidgetApplication);

} // namespace
