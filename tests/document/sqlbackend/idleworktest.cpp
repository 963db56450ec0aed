// The deferred image writes of the SQL back end and the idle-work timer that writes them: the
// tests drive the timer's ticks themselves and look at the interval it runs with.

#include "document/sql/mysqlserver.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "document/sqlbackend/sqlidlework.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Queues image writes on SQL back ends, runs the idle timer's procedure by hand and checks after
// each step which writes ran, in what order, and which interval the timer is left with. The tests
// take their back ends from MakeBackEnd and queue work mostly through Defer, whose callbacks
// append to the fixture's list, so that list is the record of what ran. One timer serves the back
// ends that have changes waiting: a tick takes one image from each of them, and a back end drops
// out once its queue is empty, it leaves or it is destroyed.
class IdleWork : public ::testing::Test {
protected:
    IdleWork() { sqlbackendtest::EnsureApplication(); }

    // The MySql object is not connected here; the callbacks these tests queue send no statement,
    // so no database is needed for them.
    std::unique_ptr<CTheDocumentSQL> MakeBackEnd()
    {
        return std::make_unique<CTheDocumentSQL>(std::make_shared<sql::MySql>(), nullptr);
    }

    // Records "<back end>:<image>:<what>" as the write runs, with the deferral flag it ran
    // under.
    void Defer(CTheDocumentSQL& backEnd, const char* name, const char* image, std::uint32_t aspect, const char* what,
        std::int32_t view = 0)
    {
        // The three text pointers are copied but not their characters, so a caller must pass
        // strings that live until the write runs; the literals here do. The back end is held by
        // reference and is asked for its flag even while its own destruction runs the write.
        backEnd.DeferImageWrite(CObjectID(QString::fromLatin1(image)), aspect, view, [=, this, &backEnd] {
            writes.push_back(std::string(name) + ":" + image + ":" + what);
            // The flag is or-ed in, so a single write that ran under deferral stays visible after
            // later ones that did not.
            deferringWhileWriting = deferringWhileWriting || backEnd.IsDeferringImageWrites();
        });
    }

    // As a member of the fixture it outlives the back ends local to a test, which may still append
    // to it while they are destroyed.
    std::vector<std::string> writes;
    bool deferringWhileWriting = false;
};

TEST_F(IdleWork, WritesOneImageATickFirstAfter100MsThenEvery10Ms)
{
    auto backEnd = MakeBackEnd();
    EXPECT_TRUE(backEnd->IsDeferringImageWrites());
    // Image 12 is queued before 3, and "12" also sorts before "3" as text, so writing 3 first
    // shows that the ids are ordered as numbers.
    Defer(*backEnd, "a", "12", CTheDocumentSQL::kImageCropScale, "crop");
    Defer(*backEnd, "a", "3", CTheDocumentSQL::kImageMarks, "marks");
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(SqlIdleTimerInterval(), 100);

    SqlIdleTimerProc();
    EXPECT_EQ(writes, (std::vector<std::string>{"a:3:marks"})) << "the lowest image id first";
    EXPECT_EQ(SqlIdleTimerInterval(), 10);
    SqlIdleTimerProc();
    EXPECT_EQ(writes, (std::vector<std::string>{"a:3:marks", "a:12:crop"}));
    // An empty optional stands for a timer that is not running, as opposed to one with some
    // interval.
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt) << "nothing is left to write";
    EXPECT_FALSE(deferringWhileWriting) << "the image's setters write at once while the changes are written";
    EXPECT_TRUE(backEnd->IsDeferringImageWrites());
}

// A waiting change is told apart by aspect and view. The second crop replaces the first, while the
// changes of views 1 and 2 are both kept and run in view order. Rotation was queued first and
// still runs last.
TEST_F(IdleWork, ChangesOfOneImageBeforeItsTurnAreWrittenInOneStep)
{
    auto backEnd = MakeBackEnd();
    Defer(*backEnd, "a", "7", CTheDocumentSQL::kImageRotation, "rotation");
    Defer(*backEnd, "a", "7", CTheDocumentSQL::kImageCropScale, "first crop");
    Defer(*backEnd, "a", "7", CTheDocumentSQL::kImageViews, "view 2", 2);
    Defer(*backEnd, "a", "7", CTheDocumentSQL::kImageViews, "view 1", 1);
    Defer(*backEnd, "a", "7", CTheDocumentSQL::kImageCropScale, "last crop");
    SqlIdleTimerProc();
    EXPECT_EQ(writes, (std::vector<std::string>{"a:7:last crop", "a:7:view 1", "a:7:view 2", "a:7:rotation"}))
        << "each aspect with its last value, in aspect order";
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt);
}

TEST_F(IdleWork, EachBackEndWritesOneImagePerTick)
{
    auto first = MakeBackEnd();
    auto second = MakeBackEnd();
    auto third = MakeBackEnd();
    // The pairs hold plain pointers, so the three unique_ptrs above keep ownership and must
    // outlive the loop's use of them.
    for (const auto& [backEnd, name] :
        {std::pair{first.get(), "a"}, std::pair{second.get(), "b"}, std::pair{third.get(), "c"}}) {
        Defer(*backEnd, name, "1", CTheDocumentSQL::kImageMarks, "marks");
        Defer(*backEnd, name, "2", CTheDocumentSQL::kImageMarks, "marks");
    }
    SqlIdleTimerProc();
    // With three back ends of two images each, one tick makes 3 writes and two make 6. Only the
    // totals are compared here, so the test does not fix an order among the back ends.
    EXPECT_EQ(writes.size(), 3u);
    EXPECT_EQ(SqlIdleTimerInterval(), 10);
    SqlIdleTimerProc();
    EXPECT_EQ(writes.size(), 6u);
    // A count of exactly one shows that no image was left out and none was written twice.
    for (const char* name : {"a", "b", "c"})
        for (const char* image : {"1", "2"})
            EXPECT_EQ(std::count(writes.begin(), writes.end(), std::string(name) + ":" + image + ":marks"), 1);
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt);
}

TEST_F(IdleWork, ANewChangeStartsTheFirstWaitAgain)
{
    auto backEnd = MakeBackEnd();
    Defer(*backEnd, "a", "1", CTheDocumentSQL::kImageMarks, "marks");
    Defer(*backEnd, "a", "2", CTheDocumentSQL::kImageMarks, "marks");
    SqlIdleTimerProc();
    ASSERT_EQ(SqlIdleTimerInterval(), 10);
    // The timer already ran at 10 ms; a fresh change puts it back to 100 although image 2 is still
    // waiting.
    Defer(*backEnd, "a", "3", CTheDocumentSQL::kImageMarks, "marks");
    EXPECT_EQ(SqlIdleTimerInterval(), 100);
    // Leaving takes the back end off the timer but keeps its queue, so images 2 and 3 are still
    // there for the flush below.
    backEnd->LeaveIdleWork();
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt);
    SqlIdleTimerProc();
    EXPECT_EQ(writes.size(), 1u) << "a back end that left writes nothing on a tick";
    backEnd->FlushAndLeaveIdleWork();
    EXPECT_EQ(writes, (std::vector<std::string>{"a:1:marks", "a:2:marks", "a:3:marks"}))
        << "leaving kept the changes for the flush";
}

TEST_F(IdleWork, ADestroyedBackEndWritesItsChangesAndLeaves)
{
    auto gone = MakeBackEnd();
    auto staying = MakeBackEnd();
    Defer(*gone, "gone", "1", CTheDocumentSQL::kImageMarks, "marks");
    Defer(*gone, "gone", "2", CTheDocumentSQL::kImageMarks, "marks");
    Defer(*staying, "staying", "1", CTheDocumentSQL::kImageMarks, "marks");
    // Destruction writes both images at once, without a tick and without the limit of one image
    // per tick.
    gone.reset();
    EXPECT_EQ(writes, (std::vector<std::string>{"gone:1:marks", "gone:2:marks"}));
    SqlIdleTimerProc();
    EXPECT_EQ(writes.back(), "staying:1:marks");
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt);

    // This back end had run out of work and the timer had stopped, so the new change has to bring
    // it in again.
    Defer(*staying, "staying", "2", CTheDocumentSQL::kImageMarks, "marks");
    staying.reset();
    EXPECT_EQ(writes.back(), "staying:2:marks");
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt) << "the timer stops with the last back end";
}

TEST_F(IdleWork, AFailingWriteIsReportedAndTheOtherImagesAreStillWritten)
{
    std::vector<QString> reported;
    // The lambda refers to the local list, so the earlier presenter has to be put back before this
    // test returns.
    const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
        reported.push_back(message.text);
        return QMessageBox::Ok;
    });
    auto backEnd = MakeBackEnd();
    // Image 1 has the lowest id, so the failing write comes first. Its exception must end as one
    // message and not leave the tick.
    backEnd->DeferImageWrite(CObjectID(QStringLiteral("1")), CTheDocumentSQL::kImageMarks, 0,
        [] { throw CMyException(E_FAIL, "the image is gone"); });
    Defer(*backEnd, "a", "2", CTheDocumentSQL::kImageMarks, "marks");
    SqlIdleTimerProc();
    EXPECT_EQ(reported.size(), 1u);
    SqlIdleTimerProc();
    EXPECT_EQ(writes, (std::vector<std::string>{"a:2:marks"}));
    // With nothing left after two ticks, the failed write was dropped and not queued for another
    // try.
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt);
    SetMessagePresenter(previous);
}

} // namespace
