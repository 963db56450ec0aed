// Listing every object of an SQL job: each kind is read for the whole job in a fixed number of
// statements, so a job ten times the size costs the server no more statements.

#include "document/sqlbackend/sqlbackendtest.h"
#include "document/sqlbackend/sqllistedjob.h"

#include <gtest/gtest.h>

#include <string>

namespace sqlbackendtest {
namespace {

class SqlListTest : public SqlBackEndTest {
protected:
    struct Counts {
        std::int64_t executions = 0;
        std::int64_t questions = 0;
    };

    // The statements the back end sends while a job of so many images is read through.
    Counts CountReading(int images)
    {
        const std::int32_t job = AddJob("List " + std::to_string(images), "L" + std::to_string(images));
        sqllisted::FillJob(Connection(), job, sqllisted::ShapeOf(images));
        const auto backEnd = MakeBackEnd();
        backEnd->OpenAs(job, QStringLiteral("List"));
        Counts before{SessionStatus("Com_stmt_execute"), SessionStatus("Questions")};
        EXPECT_GT(sqllisted::ReadEveryObject(*backEnd), 0);
        Counts after{SessionStatus("Com_stmt_execute"), SessionStatus("Questions")};
        return Counts{after.executions - before.executions, after.questions - before.questions};
    }
};

TEST_F(SqlListTest, ReadingEveryObjectTakesAsManyStatementsForAJobTenTimesTheSize)
{
    const Counts small = CountReading(40);
    const Counts larger = CountReading(400);
    EXPECT_EQ(small.executions, larger.executions);
    EXPECT_EQ(small.questions, larger.questions);
}

} // namespace
} // namespace sqlbackendtest
