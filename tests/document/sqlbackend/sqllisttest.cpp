// Listing every object of an SQL job: each kind is read for the whole job in a fixed number of
// statements, so a job ten times the size costs the server no more statements.

#include "document/sqlbackend/sqlbackendtest.h"
#include "document/sqlbackend/sqllistedjob.h"

#include "document/details/familydata.h"
#include "document/details/folderdata.h"
#include "document/details/itemrecord.h"
#include "document/images/imagerecord.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

namespace sqlbackendtest {
namespace {

// Keeps the order of the list, so two back ends that return the same ids in a different order give
// different texts.
QString Joined(const std::vector<CObjectID>& ids)
{
    QStringList texts;
    for (const CObjectID& id : ids)
        texts << id;
    return texts.join(u',');
}

// A set runs in sorted order, so the text does not depend on the order in which the rows were
// read.
QString Joined(const std::set<QString>& texts)
{
    return QStringList(texts.begin(), texts.end()).join(u',');
}

// What the views show of each kind of object, as text.
QString DescribeSubject(CTheDocumentSQL& backEnd, const CObjectID& subject)
{
    const CItemRecord record = backEnd.GetSubjectRecord(subject);
    return QStringList{record.SubjectKey, backEnd.GetSubjectHomeFolder(subject),
                       Joined(backEnd.ListSubjectFolders(subject)), Joined(backEnd.GetFamiliesOfSubject(subject))}
        .join(u';');
}

// Reaches into each part that comes from a table of its own: the extra fields by their count, the
// marks by the head, the views by key and scale, the faces by one measure. A part missing from one
// way of reading changes the text.
QString DescribeImage(CTheDocumentSQL& backEnd, const CObjectID& image)
{
    const ImageRecord record = backEnd.GetImageRecord(image);
    QStringList texts{record.ImageKey, record.FilePath, QString::number(record.Flags),
                      QString::number(record.ExtraFields.GetCount()), QString::number(record.Marks.Head.Value),
                      QString::number(record.FaceList.size()), backEnd.GetImageBackground(image),
                      backEnd.GetImageMask(image), QString::number(backEnd.GetImageType(image))};
    for (auto view = record.Views.begin(); view != record.Views.end(); ++view)
        texts << view.key() << QString::number(view.value().Scale);
    for (const Face& face : record.FaceList)
        texts << QString::number(face.captureCY);
    return texts.join(u';');
}

QString DescribeFolder(CTheDocumentSQL& backEnd, const CObjectID& folder)
{
    const CFolderData record = backEnd.GetFolderInfo(folder);
    return QStringList{record.FolderKey, record.Name, backEnd.GetFolderParent(folder),
                       Joined(backEnd.GetChildFolders(folder)), Joined(backEnd.GetFolderTags(folder)),
                       backEnd.GetFolderGroup(folder)}
        .join(u';');
}

QString DescribeFamily(CTheDocumentSQL& backEnd, const CObjectID& family)
{
    const CFamilyData record = backEnd.GetFamilyInfo(family);
    return QStringList{record.FamilyKey, record.Name, Joined(backEnd.GetFamilyMembers(family)),
                       backEnd.GetFamilyHomeFolder(family), Joined(backEnd.GetFamilyFolders(family)),
                       Joined(backEnd.GetFamilyTags(family))}
        .join(u';');
}

class SqlListTest : public SqlBackEndTest {
protected:
    struct Counts {
        std::int64_t executions = 0;
        std::int64_t questions = 0;
    };

    // The statements the back end sends while a job of so many images is read through.
    Counts CountReading(int images)
    {
        // The size is part of the name and the code, so the two jobs of one test stay apart.
        const std::int32_t job = AddJob("List " + std::to_string(images), "L" + std::to_string(images));
        sqllisted::FillJob(Connection(), job, sqllisted::ShapeOf(images));
        // A new back end for each size, so nothing it holds from an earlier job can save
        // statements.
        const auto backEnd = MakeBackEnd();
        backEnd->OpenAs(job, QStringLiteral("List"));
        // Taken after OpenAs, so the cost of opening is left out. Whatever reading the counters
        // costs is the same for both sizes and does not disturb the comparison.
        Counts before{SessionStatus("Com_stmt_execute"), SessionStatus("Questions")};
        // Guards against a reading that returns nothing and so looks cheap.
        EXPECT_GT(sqllisted::ReadEveryObject(*backEnd), 0);
        Counts after{SessionStatus("Com_stmt_execute"), SessionStatus("Questions")};
        return Counts{after.executions - before.executions, after.questions - before.questions};
    }
};

TEST_F(SqlListTest, ReadingEveryObjectTakesAsManyStatementsForAJobTenTimesTheSize)
{
    // 40 images come with 10 subjects and 400 with 100, so a single statement sent per subject
    // would already make a difference of 90.
    const Counts small = CountReading(40);
    const Counts larger = CountReading(400);
    // The first counter covers executions of prepared statements; the second also takes in
    // statements sent as plain text.
    EXPECT_EQ(small.executions, larger.executions);
    EXPECT_EQ(small.questions, larger.questions);
}

// A back end with another job open reads each object of the job alone: what the job's read in
// bulk gives must be the same.
TEST_F(SqlListTest, EveryObjectReadsTheSameInTheJobsReadAsReadAlone)
{
    const std::int32_t job = AddJob("Bulk", "B1");
    sqllisted::FillJob(Connection(), job, sqllisted::ShapeOf(80));
    // This back end has the filled job open, so it may answer from what it read for the whole job.
    const auto bulk = MakeBackEnd();
    bulk->OpenAs(job, QStringLiteral("Bulk"));
    const auto alone = MakeBackEnd();
    alone->OpenAs(AddJob("Other", "O1"), QStringLiteral("Other"));
    using Describe = QString (*)(CTheDocumentSQL&, const CObjectID&);
    // The images come in another list type and are copied below into a vector, so that all four
    // kinds fit one table of ids and describing function.
    const ImageIdList images = bulk->GetAllImages();
    const std::pair<std::vector<CObjectID>, Describe> kinds[] = {
        {bulk->GetSubjects(), DescribeSubject},
        {std::vector<CObjectID>(images.begin(), images.end()), DescribeImage},
        {bulk->GetFolders(), DescribeFolder},
        {bulk->GetFamilies(), DescribeFamily},
    };
    for (const auto& [ids, describe] : kinds) {
        // With no ids the inner loop would compare nothing and the test would pass.
        ASSERT_FALSE(ids.empty());
        // Ids belong to the database and not to the open job, so both back ends can be asked for
        // the same one.
        for (const CObjectID& id : ids)
            EXPECT_EQ(describe(*bulk, id), describe(*alone, id)) << id.toStdString();
    }
}

} // namespace
} // namespace sqlbackendtest
