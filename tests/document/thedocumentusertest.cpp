/*
 * Checks that a user of a document receives its events from construction to destruction, even when
 * the back end changes in between. CountingUser adds to a counter owned by the test and can run a
 * callback, which lets one user destroy another in the middle of a dispatch. Events come from the
 * back end through Freeze or from the document through FirePostPrint.
 */
#include "testbackends.h"

#include "document/documentevents.h"
#include "document/thedocument.h"
#include "document/thedocumentuser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A user that counts what reaches it in a count of its creator's, so that the count can be
// read after the user has gone.
class CountingUser : public CTheDocumentUser {
public:
    CountingUser(CTheDocument* document, int& received)
        : CTheDocumentUser(document)
        , m_received(received)
    {
    }

    bool OnEvent(EventSource*, Event&) override
    {
        ++m_received;
        if (onEvent)
            onEvent();
        return false;
    }

    std::function<void()> onEvent;

private:
    // Refers to the creator's counter, which has to outlive the user.
    int& m_received;
};

using DocumentUserTest = BackEndTest;

TEST_F(DocumentUserTest, FollowsTheDocumentForItsWholeLife)
{
    CTheDocument document(kSqlBackEnd);
    int received = 0;
    {
        CountingUser user(&document, received);
        EXPECT_EQ(user.GetDocument(), &document);
        LastMade()->Freeze(0);
        EXPECT_EQ(received, 1) << "connected on construction";

        // The change of kind adds no event: the 1 from before, one Freeze and one post-print make
        // 3.
        ASSERT_TRUE(document.SetKind(kJobFileBackEnd));
        LastMade()->Freeze(0);
        document.FirePostPrint();
        EXPECT_EQ(received, 3) << "still connected after the back end changed";
    }
    document.FirePostPrint();
    EXPECT_EQ(received, 3) << "disconnected on destruction";
}

TEST_F(DocumentUserTest, WithoutADocumentReceivesNothing)
{
    CTheDocument document(kJobFileBackEnd);
    int received = 0;
    const CountingUser user(nullptr, received);
    document.FirePostPrint();
    EXPECT_EQ(user.GetDocument(), nullptr);
    EXPECT_EQ(received, 0);
}

TEST_F(DocumentUserTest, DestroyedDuringADispatchIsNotCalledAgain)
{
    CTheDocument document(kJobFileBackEnd);
    int firstReceived = 0;
    int secondReceived = 0;
    int thirdReceived = 0;
    CountingUser first(&document, firstReceived);
    auto second = std::make_unique<CountingUser>(&document, secondReceived);
    const CountingUser third(&document, thirdReceived);
    // Users are called in the order they connected, so second goes before its turn comes. In the
    // next dispatch this runs again, and resetting the empty pointer does nothing.
    first.onEvent = [&second] { second.reset(); };

    document.FirePostPrint();
    EXPECT_EQ(firstReceived, 1);
    EXPECT_EQ(secondReceived, 0);
    EXPECT_EQ(thirdReceived, 1) << "the users after it are still reached";
    document.FirePostPrint();
    EXPECT_EQ(thirdReceived, 2);
}

} // namespace
