// The Details tree's session on an SQL job of the test server: what it stores, a fresh back
// end reads back.
#include "detailstreescenario.h"
#include "document/sqlbackend/sqlbackendtest.h"

#include <gtest/gtest.h>

namespace {

class SqlFoldersView : public sqlbackendtest::SqlDocumentTest {};

TEST_F(SqlFoldersView, ASessionReadsTheSameFromAFreshBackEnd)
{
    if (IsSkipped())
        GTEST_SKIP();
    const std::int32_t job = AddJob("Spring", "TREE0001");
    BackEnd().OpenAs(job, QStringLiteral("Spring"));
    const detailstest::TreeSessionIds ids = detailstest::RunTreeSession(Document());
    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    detailstest::ExpectTreeSession(*fresh, ids);
}

} // namespace
