/*
 * Prepares a database with one open job, adds image rows with plain SQL and reads records through
 * a second back end, so that tests can compare what was stored with what the first one holds in
 * memory.
 */
#include "document/sqlbackend/sqlimagejob.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sqlbackendtest {

void SqlImageJob::SetUp()
{
    SqlDocumentTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it must be
    // checked before the database is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    job = AddJob("Spring", "ABCD2345");
    BackEnd().OpenAs(job, QStringLiteral("Spring"));
}

CObjectID SqlImageJob::AddImageRow(const std::string& columns, const std::string& values)
{
    // Both strings are appended after JobID and its value, so they must start with a comma, as in
    // ",Type" with ",-1".
    return CObjectID(QString::number(
        Insert("INSERT INTO Images (JobID" + columns + ") VALUES (" + std::to_string(job) + values + ")")));
}

void SqlImageJob::CreateStore(bool file, const std::vector<int>& sizes)
{
    Run("INSERT INTO SubSamples (SubSampleID,Type,Description,IsDefault) VALUES (7,-1,'s',0)");
    for (const int size : sizes)
        Run("INSERT INTO SubSampleSizes (SubSampleID,Size,Quality) VALUES (7," + std::to_string(size) + ",80)");
    ASSERT_TRUE(BackEnd().CreateAuxiliaryStore(file ? QStringLiteral("Spring") : QString(),
                                               file ? folder.filePath(QStringLiteral("Spring.aux")) : QString(), 7));
}

void SqlOneImageJob::SetUp()
{
    SqlImageJob::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    image = AddImageRow(",Type,Number", ",-1,1");
}

int SqlImageJob::Events(const std::string& name) const
{
    return static_cast<int>(std::count_if(log.entries.begin(), log.entries.end(),
        [&](const std::string& entry) { return entry.find(name) != std::string::npos; }));
}

ImageRecord SqlImageJob::ReadFresh(const CObjectID& image)
{
    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    return fresh->GetImageRecord(image);
}

} // namespace sqlbackendtest
