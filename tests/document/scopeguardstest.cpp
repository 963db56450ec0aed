/*
 * Checks two scope guards that change a state when made and put it back when destroyed, also while
 * an exception is passing. The freeze guard is observed through the events that a document sends
 * to a recorder; guards on the same back end are counted, so the outermost pair alone causes
 * events. The window guard is observed through the enabled state of a real widget, which must end
 * as it began. Both guards accept a null pointer and then do nothing.
 */
#include "testbackends.h"

#include "document/documentevents.h"
#include "document/freezeguard.h"
#include "document/thedocument.h"
#include "document/windowdisabler.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <stdexcept>

namespace {

// The recorder is declared after the document and so is destroyed before it. Disconnecting in the
// destructor body, while both still exist, keeps the document from holding a pointer to a recorder
// that is gone.
class FreezeGuardTest : public BackEndTest {
protected:
    FreezeGuardTest() { document.Connect(&recorder); }
    ~FreezeGuardTest() override { document.Disconnect(&recorder); }

    CTheDocument document{kJobFileBackEnd};
    EventRecorder recorder;
};

TEST_F(FreezeGuardTest, NestedGuardsFreezeAndUnfreezeOnce)
{
    {
        // The inner guard goes first and only lowers the count from 2 to 1. The unfreeze event
        // comes with the outer one.
        const CFreezeGuard outer(LastMade());
        const CFreezeGuard inner(LastMade(), 1);
        EXPECT_EQ(recorder.Count<FileFreezeEvent>(), 1);
        EXPECT_EQ(recorder.Count<FileUnfreezeEvent>(), 0);
    }
    EXPECT_EQ(recorder.Count<FileFreezeEvent>(), 1);
    EXPECT_EQ(recorder.Count<FileUnfreezeEvent>(), 1);
}

TEST_F(FreezeGuardTest, UnfreezesWhenTheOperationThrows)
{
    // The guard's destructor runs while the stack unwinds, before the exception reaches the check,
    // so the event is already recorded below.
    EXPECT_THROW(
        {
            const CFreezeGuard guard(LastMade());
            throw std::runtime_error("the operation failed");
        },
        std::runtime_error);
    EXPECT_EQ(recorder.Count<FileUnfreezeEvent>(), 1);
    // The count is back to zero: the next freeze is an outermost one again.
    { const CFreezeGuard again(LastMade()); }
    EXPECT_EQ(recorder.Count<FileFreezeEvent>(), 2);
}

TEST_F(FreezeGuardTest, AnUnarmedGuardLeavesTheBackEndAlone)
{
    { const CFreezeGuard guard(LastMade(), 0, false); }
    { const CFreezeGuard none(nullptr); }
    // Neither a guard made with false as its third argument nor one without a back end may send an
    // event, on creation or on destruction.
    EXPECT_TRUE(recorder.events.empty());
}

struct DisablerCase {
    const char* name;
    bool disabledBefore;
    int guards;
    bool throws;
};

// GoogleTest finds this function through the argument's namespace and uses it to show a failing
// case by name instead of as raw bytes.
void PrintTo(const DisablerCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowDisablerTest : public ::testing::TestWithParam<DisablerCase> {};

TEST_P(WindowDisablerTest, DisablesForItsLifetimeAndLeavesTheWindowAsItFoundIt)
{
    const DisablerCase& c = GetParam();
    QWidget window;
    window.setEnabled(!c.disabledBefore);
    try {
        // The guards live inside the try block, so they are gone before the final check whether or
        // not the case throws. A vector does not promise to destroy its elements last to first, so
        // the result must not depend on which guard goes first.
        std::vector<std::unique_ptr<CWindowDisabler>> guards;
        for (int i = 0; i < c.guards; ++i) {
            guards.push_back(std::make_unique<CWindowDisabler>(&window));
            EXPECT_FALSE(window.isEnabled());
        }
        if (c.throws)
            throw std::runtime_error("the operation failed");
    } catch (const std::runtime_error&) {
    }
    // A window that was disabled beforehand must stay so: the guard restores the earlier state and
    // does not simply enable the window.
    EXPECT_EQ(window.isEnabled(), !c.disabledBefore);
}

INSTANTIATE_TEST_SUITE_P(States, WindowDisablerTest,
                         ::testing::Values(DisablerCase{"Enabled", false, 1, false},
                                           DisablerCase{"EnabledAndThrowing", false, 1, true},
                                           DisablerCase{"AlreadyDisabled", true, 1, false},
                                           DisablerCase{"Nested", false, 2, false},
                                           DisablerCase{"NestedAndThrowing", false, 3, true}),
                         [](const ::testing::TestParamInfo<DisablerCase>& info) { return std::string(info.param.name); });

TEST(WindowDisabler, WithoutAWindowDoesNothingAndSurvivesTheWindowGoing)
{
    { const CWindowDisabler none(nullptr); }
    auto window = std::make_unique<QWidget>();
    const CWindowDisabler guard(window.get());
    // The widget is deleted while the guard still exists. When the guard is destroyed at the end
    // of the test, it has to notice this and leave the window alone.
    window.reset();
}

} // namespace
