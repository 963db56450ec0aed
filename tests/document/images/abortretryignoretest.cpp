/*
 * Checks how the answer to an Abort, Retry, Ignore box is turned into a result. The fixture
 * installs a message presenter that gives a preset answer and records the message, so no box waits
 * for a user. True means try again; false means go on without the result or stop, and the caller's
 * flag tells those two apart.
 */
#include "document/images/abortretryignore.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Answers every box with the button given and keeps what the box showed.
class AbortRetryIgnore : public ::testing::Test {
protected:
    void Answer(QMessageBox::StandardButton button)
    {
        SetMessagePresenter([this, button](const UserMessage& message) {
            shown = message;
            return button;
        });
    }
    // The presenter holds a pointer to this fixture, so it must be taken out before the fixture
    // goes.
    ~AbortRetryIgnore() override { SetMessagePresenter({}); }

    std::optional<UserMessage> shown;
};

TEST_F(AbortRetryIgnore, RetryTriesAgain)
{
    Answer(QMessageBox::Retry);
    bool aborted = false;
    EXPECT_TRUE(OnErrorAbortRetryIgnore(QStringLiteral("Cannot access background image file x"), &aborted));
    EXPECT_FALSE(aborted);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, QStringLiteral("Cannot access background image file x"));
    EXPECT_EQ(shown->icon, QMessageBox::Warning);
    EXPECT_EQ(shown->buttons, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
}

TEST_F(AbortRetryIgnore, IgnoreGoesOnWithoutTheResult)
{
    Answer(QMessageBox::Ignore);
    bool aborted = false;
    EXPECT_FALSE(OnErrorAbortRetryIgnore(QStringLiteral("m"), &aborted));
    EXPECT_FALSE(aborted);
    // Ignore needs no flag; a null pointer is accepted.
    EXPECT_FALSE(OnErrorAbortRetryIgnore(QStringLiteral("m"), nullptr));
}

TEST_F(AbortRetryIgnore, AbortSetsTheCallersFlagOrRaisesWithoutOne)
{
    Answer(QMessageBox::Abort);
    bool aborted = false;
    EXPECT_FALSE(OnErrorAbortRetryIgnore(QStringLiteral("m"), &aborted));
    EXPECT_TRUE(aborted);
    try {
        // With no flag to set, false would look like Ignore, so Abort has to raise instead.
        OnErrorAbortRetryIgnore(QStringLiteral("m"), nullptr);
        FAIL() << "Abort without a flag went on";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_ABORT);
    }
}

} // namespace
