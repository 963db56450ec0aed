// Pumping between pages handles the waiting events, runs the application's idle passes until
// they want no more, and leaves a quit request to the event loop it was made for.
#include "print/output/printpump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

class IdleHookScope {
public:
    explicit IdleHookScope(PrintIdleHook hook)
        : m_previous(SetPrintIdleHook(std::move(hook)))
    {
    }
    ~IdleHookScope() { SetPrintIdleHook(m_previous); }

private:
    PrintIdleHook m_previous;
};

TEST(PumpPrintMessages, RunsTheWaitingEventsThenTheIdlePassesUntilTheyWantNoMore)
{
    std::vector<long> passes;
    bool handled = false;
    IdleHookScope idle([&](long count) {
        // The waiting events come first.
        EXPECT_TRUE(handled);
        passes.push_back(count);
        return count < 2;
    });
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);
    PumpPrintMessages();
    EXPECT_TRUE(handled);
    EXPECT_EQ(passes, (std::vector<long>{0, 1, 2}));
}

TEST(PumpPrintMessages, AQuitMadeMeanwhileStillEndsItsLoop)
{
    IdleHookScope idle({});
    QEventLoop loop;
    bool pumped = false;
    QTimer::singleShot(0, [&] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(3); }, Qt::QueuedConnection);
        PumpPrintMessages();
        pumped = true;
    });
    EXPECT_EQ(loop.exec(), 3);
    EXPECT_TRUE(pumped);
}

} // namespace
