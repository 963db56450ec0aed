// A group page's versions printed to one file through the printer back end: the file is a
// sound PDF of a page per version, showing the group's photograph and its names.
#include "groups/groupsjobs.h"
#include "support/grouppages/grouppagesupport.h"
#include "printercapture.h"
#include "printertestsupport.h"

#include "document/templates/designcataloguesupport.h"
#include "document/templates/designcatalogues.h"
#include "document/templates/designs.h"
#include "foundation/files/imagepaths.h"
#include "platform/designengine/designenginetestsupport.h"
#include "print/output/printto.h"
#include "print/output/printtoprinter.h"
#include "support/cupstestserver.h"
#include "support/filechoiceanswers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace printtest {
namespace {

// The share of the rectangle's pixels the test holds true.
double Share(const QImage& page, const QRect& area, const std::function<bool(QRgb)>& test)
{
    // QRect's bottom and right are the last row and column inside it, hence the <= in both loops:
    // a width of 10 from 0 runs over x = 0 to 9. The area must lie within the page and must not be
    // empty, as its size is the divisor.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(page.pixel(x, y)) ? 1 : 0;
    return double(count) / (area.width() * area.height());
}

class GroupPagePrint : public JobFileGroups {};

TEST_P(GroupPagePrint, ToAFile)
{
    // Declares server, whose queue the settings scope needs, so it has to come first. The scope
    // then lasts for the whole check.
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    PrinterSettingsScope scope(server.queue);
    GetParam().check(*job);
}

std::vector<GroupsCase> PrintCases()
{
    return {
        {"TwoVersionsGiveTwoPagesWithThePhotoAndTheNames",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                // The templates of the job's own folder only.
                const QStringList applicationFolders = GetImagePaths(ImagePathKind::Designs, kApplicationPaths);
                // Emptied so that "Class" can be found only among the templates saved below. The
                // former list is put back after printing.
                SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {});
                designenginetest::RegisterEngines();
                DesignsChangeCounter changes;
                QTemporaryDir templates;
                // The file's base name, "Class", is the name by which both versions refer to this
                // template.
                ASSERT_TRUE(SaveGroupTemplate(templates.filePath(QStringLiteral("Class.qxw")), qyvImage::kUnitInches, 8.0, 10.0));
                // Both pages get this object as a plain pointer. It is declared before them and
                // therefore destroyed after them.
                const std::unique_ptr<CDesigns> designs = CreateDesigns();
                designs->SetJobSource(templates.path());

                QImage photo(300, 200, QImage::Format_RGB32);
                // A plain strong red that the pixel test further down can recognise. Its limits of
                // 180, 80 and 80 leave room around 220, 20 and 20 for the colours to shift on the
                // way through the printer and the PDF.
                photo.fill(qRgb(220, 20, 20));
                const CObjectID page = AddPage(document, job.folderA, QString(), {InsertGroupPhoto(document, photo)});
                CGroupNames names;
                const std::int32_t front = names.AddRow(QStringLiteral("Front"), 0);
                names.AddName(front, CGroupNames::NAME(job.ann, QString(), QString()));
                document.SetGroupNames(page, names);
                // Both are versions of the same page with the same template, so the photograph and
                // the names have to appear on both sheets.
                CataloguedGroupPage first(document, {page, AddVersion(document, page, "A", "Class")}, designs.get());
                CataloguedGroupPage second(document, {page, AddVersion(document, page, "B", "Class")}, designs.get());

                QTemporaryDir output;
                const QString path = output.filePath(QStringLiteral("groups.prn"));
                GetPrintSettings().toFile = 1;
                // A coarse resolution keeps the captured pages small.
                GetPrintSettings().printDpi = 100;
                // One answer for one question: printing to a file asks for the path through a file
                // dialog message, and the presenter takes the reply from this queue. A message of
                // another kind fails the test.
                std::deque<QString> answers{path};
                const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
                    EXPECT_TRUE(message.fileDialog) << message.text.toStdString();
                    return testsupport::AnswerFromQueue(message, answers);
                });
                // Create is given only the document, so the print settings have to be in place
                // before it.
                std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(&document);
                ASSERT_TRUE(backEnd);
                EXPECT_TRUE(backEnd->Begin(nullptr, 2));
                EXPECT_TRUE(backEnd->PrintPage(first, 1, -1));
                EXPECT_TRUE(backEnd->PrintPage(second, 1, -1));
                EXPECT_TRUE(backEnd->End(true));
                // The presenter refers to local variables of this function and must not stay
                // installed after it returns.
                SetMessagePresenter(previous);
                SetImagePaths(ImagePathKind::Designs, kApplicationPaths, applicationFolders);

                EXPECT_TRUE(QpdfChecks(path));
                const PdfFacts facts = ReadPdfFacts(path);
                EXPECT_EQ(facts.title, QStringLiteral("groups - Brevanto"));
                EXPECT_EQ(facts.pageSizes.size(), 2u);
                const std::vector<QImage> pages = RenderPdfPages(path, 30);
                // Stops here on a wrong count, as the loop below would pass without checking
                // anything if there were no pages.
                ASSERT_EQ(pages.size(), 2u);
                for (const QImage& sheet : pages) {
                    const QRect top(0, 0, sheet.width(), sheet.height() / 2);
                    // Starts at the halved height and is just as high, so it stays within the
                    // image for odd heights too: of 301 rows the halves take 0 to 149 and 150 to
                    // 299, and the last row is left out.
                    const QRect bottom(0, sheet.height() / 2, sheet.width(), sheet.height() / 2);
                    EXPECT_GT(Share(sheet, top, [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80; }), 0.1)
                        << "the photograph";
                    // Lettering covers little of the sheet, so a very small share is enough: of
                    // 100,000 pixels, more than 50 have to be dark.
                    EXPECT_GT(Share(sheet, bottom, [](QRgb p) { return qGray(p) < 128; }), 0.0005) << "the names";
                }
            }},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupPagePrint, ::testing::ValuesIn(PrintCases()), GroupsCaseName);

} // namespace
} // namespace printtest
