#include "document/sqlbackend/sqlimagejob.h"

namespace sqlbackendtest {

void SqlImageJob::SetUp()
{
    SqlDocumentTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    job = AddJob("Spring", "ABCD2345");
    BackEnd().OpenAs(job, QStringLiteral("Spring"));
}

CObjectID SqlImageJob::AddImageRow(const std::string& columns, const std::string& values)
{
    return CObjectID(QString::number(
        Insert("INSERT INTO Images (JobID" + columns + ") VALUES (" + std::to_string(job) + values + ")")));
}

} // namespace sqlbackendtest
