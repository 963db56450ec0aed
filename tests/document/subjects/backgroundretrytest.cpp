/*
 * Checks how a document loads a full background bitmap when its back end throws: the error policy
 * may be asked, and its answer decides whether the load is tried again. The fixture joins a
 * document to a scripted back end whose failure code and number of failures are set by each test.
 * Attempts are recorded in the back end and questions in the fixture, so a test can compare the
 * two.
 */
#include "document/thedocument.h"

#include "foundation/errors/myexception.h"
#include "../testbackends.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace {

// A back end whose full background bitmap fails with the code until it has been asked often
// enough.
class FailingBackgrounds : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    ImageBitmap LoadBackgroundBitmap(const CObjectID& background) override
    {
        // Recorded before the throw, so failed attempts count too: two failures followed by a
        // success leave three entries.
        asked.append(background);
        if (failures > 0) {
            --failures;
            throw CMyException(failure, "test failure");
        }
        // Success also gives an empty bitmap, so the result alone cannot tell success from giving
        // up; the recorded attempts and messages do that.
        return {};
    }
    QString GetBackgroundCode(const CObjectID& /*background*/) override { return QStringLiteral("blue.jpg"); }

    HRESULT failure = E_CANNOT_FIND_IMAGE_FILE;
    int failures = 0;
    QStringList asked;
};

class BackgroundRetry : public ::testing::Test {
protected:
    BackgroundRetry() { document.SetImpl(backEnd); }

    // A policy that answers the queued answers in turn and keeps the messages.
    ErrorPolicy Policy()
    {
        // Queue at least one answer for each expected question, since front() and pop_front() need
        // a list that is not empty.
        return [this](const QString& message, bool* /*abort*/) {
            messages.append(message);
            const bool again = answers.front();
            answers.pop_front();
            return again;
        };
    }

    CTheDocument document{kJobFileBackEnd};
    // Declared after document, because its initialiser takes that member's address.
    std::shared_ptr<FailingBackgrounds> backEnd = std::make_shared<FailingBackgrounds>(&document);
    QList<bool> answers;
    QStringList messages;
};

TEST_F(BackgroundRetry, AMissingFileAsksWithTheCodeAndTriesAgainWhileThePolicySaysSo)
{
    backEnd->failures = 2;
    answers = {true, true};
    EXPECT_FALSE(document.LoadBackgroundBitmapRetry(QStringLiteral("7"), Policy()));
    EXPECT_EQ(backEnd->asked.size(), 3);
    const QString expected = QStringLiteral("Cannot access background image file blue.jpg");
    EXPECT_EQ(messages, (QStringList{expected, expected}));
}

TEST_F(BackgroundRetry, AFileThatCannotBeOpenedAsksAsWellAndFalseGivesNone)
{
    backEnd->failure = E_CANNOT_OPEN_IMAGE_FILE;
    backEnd->failures = 5;
    answers = {false};
    EXPECT_FALSE(document.LoadBackgroundBitmapRetry(QStringLiteral("7"), Policy()));
    EXPECT_EQ(backEnd->asked.size(), 1);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(BackgroundRetry, OtherFailuresPassOnWithoutAsking)
{
    backEnd->failure = E_UNEXPECTED;
    backEnd->failures = 1;
    // No answer is queued here, so this failure must reach the caller without the policy being
    // called.
    EXPECT_THROW(document.LoadBackgroundBitmapRetry(QStringLiteral("7"), Policy()), CMyException);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
