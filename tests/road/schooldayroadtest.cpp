// A school's group day walked through the program's own commands on a job file and on an SQL
// job: the class list imported, the group photos imported from disk and placed on their
// classes' pages by the barcode in their EXIF data, the names found and recognised on every
// page, and every page printed to a PDF file of its own.
#include "schooldayroad.h"

#include "../print/pdf/pdffilechecks.h"

#include "document/thedocument.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <set>

namespace {

using namespace schooldayroad;

TYPED_TEST_SUITE(SchoolDayRoad, RoadJobs, RoadJobNames);

TYPED_TEST(SchoolDayRoad, EveryClassReachesItsPrintedPageWithItsNames)
{
    const schoolday::Files& files = this->Files();
    Road& road = this->Walk();
    road.ImportClassList(files.classList);
    ASSERT_TRUE(road.messages.isEmpty()) << road.messages.join(u'\n').toStdString();
    this->AddPortraits();
    EXPECT_EQ(road.ImportGroupPhotos(files.groupPhotoFolder), QStringLiteral("Finished, %1 imported").arg(files.classes.size()));
    ASSERT_TRUE(road.messages.isEmpty()) << road.messages.join(u'\n').toStdString();
    road.UseTemplateOnEveryPage(files.templateFolder, files.templateName);
    road.DetectNamesOnEveryPage(SharedEngine());
    EXPECT_EQ(road.messages, QStringList{"Detect and recognize done."});
    road.messages.clear();
    this->Reopen();

    // Every subject in its class, each photo on its class's page.
    for (const schoolday::Class& group : files.classes) {
        SCOPED_TRACE(group.name.toStdString());
        const CObjectID folder = road.FolderNamed(group.name);
        ASSERT_FALSE(folder.isEmpty());
        std::set<QString> ids;
        for (const CObjectID& subject : this->Doc().GetSubjectsInFolder(folder))
            ids.insert(road.IdOf(subject));
        std::set<QString> expected;
        for (int n : group.subjects)
            expected.insert(files.subjects[std::size_t(n)].id);
        EXPECT_EQ(ids, expected);
        EXPECT_EQ(road.PagePhotos(folder), QStringList{QFileInfo(group.groupPhoto).fileName()});
    }

    // Every face found and put in a row, and nine in ten of them named, at the program's default
    // likeness, with the subject who stands there. The photographs show fewer people than a
    // class has, so some subjects share a person in variants (mirrored, stretched, slanted),
    // which the recogniser tells apart less surely than it tells people apart.
    const NamingScore score = road.ScoreNames(files);
    EXPECT_EQ(score.faces, int(files.subjects.size()));
    EXPECT_GE(score.right * 10, score.faces * 9)
        << score.right << " of " << score.faces << " right, " << score.named - score.right << " wrong, "
        << score.faces - score.named << " unnamed";

    const QStringList pdfs = road.PrintEveryPage(this->output.path());
    EXPECT_TRUE(road.messages.isEmpty()) << road.messages.join(u'\n').toStdString();
    ASSERT_EQ(pdfs.size(), int(files.classes.size())) << pdfs.join(u' ').toStdString();
    // The run prints the pages in the order of their titles, and the files take numbers in turn.
    for (std::size_t c = 0; c < files.classes.size(); ++c) {
        const QString& pdf = pdfs[int(c)];
        SCOPED_TRACE(pdf.toStdString());
        pdftest::ExpectQpdfAccepts(pdf);
        const PrintedPage page = ReadPrintedPage(pdf);
        ASSERT_FALSE(page.picture.isNull()) << "pdftoppm renders the page";
        EXPECT_TRUE(page.Shows(files.school, files.layout.schoolName)) << page.Words();
        // Every name the page holds is printed in the names block; the text is read back from
        // the page's picture, and a name the reader misreads is not the program's fault.
        const QStringList names = road.NamesOnPage(files, files.classes[c]);
        ASSERT_FALSE(names.isEmpty());
        int shown = 0;
        for (const QString& name : names)
            shown += page.Shows(name, files.layout.names) ? 1 : 0;
        EXPECT_GE(shown * 10, int(names.size()) * 9) << shown << " of " << names.size() << "\n" << page.Words();
    }
}

} // namespace
