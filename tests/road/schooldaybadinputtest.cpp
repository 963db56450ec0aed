// Bad input on a group day's road, on a job file and on an SQL job: what the user is told, and
// that the job, read again, holds what it held before.
#include "schooldayroad.h"

#include "document/thedocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using namespace schooldayroad;

template <class Job>
class SchoolDayBadInput : public SchoolDayRoad<Job> {
protected:
    void SetUp() override
    {
        SchoolDayRoad<Job>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        this->Walk().ImportClassList(this->Files().classList);
        ASSERT_TRUE(this->Walk().messages.isEmpty()) << this->Walk().messages.join(u'\n').toStdString();
    }

    // A folder of its own holding the files given by name and content.
    QString FolderWith(const QString& name, const QByteArray& bytes)
    {
        const QString folder = QDir(this->output.path()).filePath(QStringLiteral("in"));
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return folder;
    }
};

TYPED_TEST_SUITE(SchoolDayBadInput, RoadJobs, RoadJobNames);

// A class list written with another delimiter than the setup's is refused as a whole, naming
// the file, before any subject or class is made of it.
TYPED_TEST(SchoolDayBadInput, AClassListOfAnotherShapeIsRefused)
{
    Road& road = this->Walk();
    const QString before = road.Snapshot();
    QFile list(this->Files().classList);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QString folder = this->FolderWith(QStringLiteral("semicolons.csv"), list.readAll().replace(',', ';'));
    const QString file = QDir(folder).filePath(QStringLiteral("semicolons.csv"));
    road.ImportClassList(file);
    ASSERT_EQ(road.messages.size(), 1) << road.messages.join(u'\n').toStdString();
    EXPECT_TRUE(road.messages.front().contains(file)) << road.messages.front().toStdString();
    this->Reopen();
    EXPECT_EQ(road.Snapshot(), before);
}

// A file that is no picture is passed over without a question; the result says nothing came in
// and the run's end names the file it skipped.
TYPED_TEST(SchoolDayBadInput, APhotoThatDoesNotDecodeIsLeftOut)
{
    Road& road = this->Walk();
    const QString before = road.Snapshot();
    const QString folder = this->FolderWith(QStringLiteral("Class 01.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not a picture", 20));
    EXPECT_EQ(road.ImportGroupPhotos(folder), QStringLiteral("Finished, 0 imported"));
    ASSERT_EQ(road.messages.size(), 1) << road.messages.join(u'\n').toStdString();
    EXPECT_TRUE(road.messages.front().contains(QDir(folder).filePath(QStringLiteral("Class 01.jpg"))))
        << road.messages.front().toStdString();
    EXPECT_TRUE(road.messages.front().contains(QStringLiteral("skipped"))) << road.messages.front().toStdString();
    this->Reopen();
    EXPECT_EQ(road.Snapshot(), before);
}

// A barcode naming a folder the job lacks makes that folder for the photo, as the import is
// meant to; the classes keep their pages as they were.
TYPED_TEST(SchoolDayBadInput, ABarcodeNamingNoClassLeavesTheClassesAlone)
{
    Road& road = this->Walk();
    const QString before = road.Snapshot();
    QFile photo(this->Files().classes.front().groupPhoto);
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    QByteArray bytes = photo.readAll();
    const QByteArray known = this->Files().classes.front().barcode.toLatin1();
    const int at = bytes.indexOf(known);
    ASSERT_GE(at, 0);
    bytes.replace(at, known.size(), QByteArray("/%FClass 99"));
    const QString folder = this->FolderWith(QStringLiteral("stray.jpg"), bytes);
    EXPECT_EQ(road.ImportGroupPhotos(folder), QStringLiteral("Finished, 1 imported"));
    this->Reopen();
    EXPECT_EQ(road.Snapshot(), before + QStringLiteral("Class 99: stray.jpg\n"));
}

// A PDF folder that cannot be made ends the run with a message and no file; the job is as it was.
TYPED_TEST(SchoolDayBadInput, APrintFolderThatCannotBeWrittenIsReported)
{
    Road& road = this->Walk();
    EXPECT_EQ(road.ImportGroupPhotos(this->Files().groupPhotoFolder),
              QStringLiteral("Finished, %1 imported").arg(this->Files().classes.size()));
    road.UseTemplateOnEveryPage(this->Files().templateFolder, this->Files().templateName);
    const QString before = road.Snapshot();
    // A folder inside a file: no user, root included, can make it.
    const QString file = QDir(this->output.path()).filePath(QStringLiteral("plain"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_TRUE(road.PrintEveryPage(file + QStringLiteral("/pdf")).isEmpty());
    ASSERT_EQ(road.messages.size(), 1) << road.messages.join(u'\n').toStdString();
    EXPECT_TRUE(road.messages.front().contains(file)) << road.messages.front().toStdString();
    this->Reopen();
    EXPECT_EQ(road.Snapshot(), before);
}

} // namespace
