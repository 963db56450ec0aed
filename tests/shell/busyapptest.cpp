/*
 * Checks the busy levels that a program opens around long work: the text lines and progress they
 * share in one dialog, the delay before it shows, cancelling, and the disabling of the main
 * window. Each level lives as long as its object, so the tests open and close levels with braces.
 * The window, the frame callback and the clock are set through global functions, which the fixture
 * fills before a test and resets after it.
 */
#include "shell/busyapp.h"

#include "resources/stringids.h"

#include <QProgressDialog>
#include <QWidget>

#include "shell/qstringprinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A shown main window, a recorded frame and a clock the test moves by hand.
class BusyAppTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_mainWindow.show();
        SetBusyMainWindow(&m_mainWindow);
        SetBusyFrameDisabler([this](bool disabled) { m_frameCalls.push_back(disabled); });
        SetBusyClock([this] { return m_now; });
    }
    // The two lambdas capture the fixture, so they must be replaced before it is destroyed. Levels
    // opened in a test body have already ended by now.
    void TearDown() override
    {
        SetBusyMainWindow(nullptr);
        SetBusyFrameDisabler(nullptr);
        SetBusyClock(SteadyClock());
    }

    static QString Label() { return BusyDialog()->labelText(); }

    std::chrono::milliseconds m_now{5000};
    QWidget m_mainWindow;
    std::vector<bool> m_frameCalls;
};

TEST_F(BusyAppTest, NestedLevelAddsLineAndRestoresOuterProgress)
{
    CBusyApp outer("outer");
    outer.SetPercent(40);
    {
        CBusyApp inner("inner", 0);
        EXPECT_EQ(Label(), "outer\ninner");
        // Until it sets its own, the inner level shows the outer bar.
        EXPECT_EQ(BusyDialog()->maximum(), 100);
        // The value is the outer level's 40, as the inner one has set nothing yet.
        EXPECT_EQ(BusyDialog()->value(), 40);
        inner.SetProgressRange(10);
        inner.SetProgressValue(3);
        inner.SetMessage("step");
        EXPECT_EQ(Label(), "outer\nstep");
    }
    EXPECT_EQ(Label(), "outer");
    EXPECT_EQ(BusyDialog()->minimum(), 0);
    EXPECT_EQ(BusyDialog()->maximum(), 100);
    EXPECT_EQ(BusyDialog()->value(), 40);
}

TEST_F(BusyAppTest, WorkWithinDelayShowsNoDialog)
{
    {
        CBusyApp busy("saving", 1);
        EXPECT_FALSE(m_mainWindow.isEnabled());
        // The delay is given in seconds: at 999 ms the dialog exists but stays hidden, and at 1000
        // ms it shows.
        m_now += 999ms;
        busy.SetMessage("still saving");
        EXPECT_FALSE(BusyDialog()->isVisible());
    }
    EXPECT_EQ(BusyDialog(), nullptr);
    EXPECT_TRUE(m_mainWindow.isEnabled());
    // One call on entering and one on leaving, even though the dialog never appeared.
    EXPECT_EQ(m_frameCalls, (std::vector<bool>{true, false}));
}

TEST_F(BusyAppTest, DialogShowsOnceDelayHasPassed)
{
    CBusyApp busy("saving", 1);
    // A nested level's own delay does not count.
    CBusyApp inner("part", 5);
    m_now += 1000ms;
    inner.SetPercent(10);
    EXPECT_TRUE(BusyDialog()->isVisible());
    // Its Cancel button must still work over the disabled main window.
    EXPECT_TRUE(BusyDialog()->isEnabled());
}

TEST_F(BusyAppTest, CancelIsSeenByEveryLevelUntilIdle)
{
    {
        CBusyApp outer("outer");
        CBusyApp inner("inner");
        // Work that only knows the progress base class must see the cancellation too.
        CProgress& progress = inner;
        BusyDialog()->cancel();
        EXPECT_TRUE(outer.IsCancelled());
        EXPECT_TRUE(progress.IsCancelled());
    }
    CBusyApp next("next");
    EXPECT_FALSE(next.IsCancelled());
}

TEST_F(BusyAppTest, MainWindowDisabledBeforeStaysDisabled)
{
    m_mainWindow.setEnabled(false);
    { CBusyApp busy("work"); }
    // Leaving the last level restores the earlier state instead of simply enabling the window.
    EXPECT_FALSE(m_mainWindow.isEnabled());
}

TEST_F(BusyAppTest, TextArgumentIsIdOrText)
{
    CBusyApp fromId(IDS_ALL_FILES);
    CBusyApp empty("");
    CBusyApp none(QString{});
    // Empty and null texts still take a line each, hence the two trailing line breaks.
    EXPECT_EQ(Label(), "All Files\n\n");
}

TEST(ProgressBase, ShowsNothingAndIsNeverCancelled)
{
    CProgress progress;
    progress.SetMessage("text");
    progress.SetPercent(50);
    EXPECT_FALSE(progress.IsCancelled());
}

} // namespace
