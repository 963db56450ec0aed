// Several group pages printed in one run through the print command: each output kind gives
// every page its own picture, the one the page gets when it is printed alone; copies of a
// page and two pages that draw the same still share one picture.
#include "groups/groupsjobs.h"
#include "print/tofile/printjobfilereading.h"
#include "support/grouppages/grouppagesupport.h"

#include "designengine/designpage.h"
#include "document/groupnames/groupnames.h"
#include "document/groups/groupversions.h"
#include "document/templates/designcataloguesupport.h"
#include "document/templates/designs.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "imaging/interfaces.h"
#include "imaging/units.h"
#include "platform/designengine/designenginetestsupport.h"
#include "print/command/printgroups.h"
#include "print/output/printabort.h"
#include "print/output/printoutputtestsupport.h"
#include "print/pagecache/printpagecache.h"
#include "print/pdf/pdffilechecks.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kDpi = 20;

// What a run leaves, one picture for each page in print order: the PDF's pages as a renderer
// outside the program draws them, the bitmap files, or the print-job file's page records (the
// preview and the stored design, which must both be the page's own).
struct PageOutput {
    QImage picture;
    // The design a print-job file stores for the page, opened and drawn.
    QImage design;

    bool operator==(const PageOutput& other) const { return picture == other.picture && design == other.design; }
};

struct OutputKindCase {
    const char* name;
    PrintOutputKind kind;
    // Whether each copy of a page is a page of the output (PDF pages, copy files) or the
    // page's record counts its copies (the print-job file).
    bool copiesArePages;
    // How many pictures the run made for the pages it printed; -1 where the output keeps no
    // count of them.
    std::function<int(const QString& folder)> pictures;
};

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QString OnlyFile(const QString& folder)
{
    const QStringList files = FilesIn(folder);
    EXPECT_EQ(files.size(), 1) << files.join(u',').toStdString();
    return files.size() == 1 ? QDir(folder).filePath(files.front()) : QString();
}

// A page record of the print-job file's designs (its schema word, then the page's stored
// form) opened as a page and drawn, as a reader of the file draws it.
QImage DrawnDesign(const QByteArray& record)
{
    ComPtr<IElementData> data;
    EXPECT_EQ(CoCreateInstance(CLSID_DesignPage, nullptr, CLSCTX_ALL, IID_IElementData,
                  reinterpret_cast<void**>(data.ReleaseAndGetAddressOf())),
        S_OK);
    if (!data || FAILED(data->LoadData(record.mid(2))))
        return {};
    return designenginetest::Drawn(designenginetest::ElementOf(data.Get()).Get(), 80, 60, 0);
}

std::vector<PageOutput> ReadOutput(PrintOutputKind kind, const QString& folder)
{
    std::vector<PageOutput> pages;
    if (kind == PrintOutputKind::BitmapFile) {
        // Sequential names: the run's order (fewer than ten pages).
        for (const QString& name : FilesIn(folder))
            pages.push_back({QImage(QDir(folder).filePath(name)), QImage()});
        return pages;
    }
    const QString path = OnlyFile(folder);
    if (path.isEmpty())
        return pages;
    if (kind == PrintOutputKind::PdfFile) {
        pdftest::ExpectQpdfAccepts(path);
        int exitCode = 0;
        const QString info = pdftest::RunTool(QStringLiteral("pdfinfo"), {path}, exitCode);
        const int count = info.section(QStringLiteral("Pages:"), 1).trimmed().section(u'\n', 0, 0).toInt();
        for (int number = 1; number <= count; ++number)
            pages.push_back({pdftest::RenderPage(path, number, kDpi), QImage()});
        return pages;
    }
    const ComPtr<IStorage> root = tofiletest::Open(path);
    if (!root)
        return pages;
    const ComPtr<IStorage> bitmaps = tofiletest::Storage(root.Get(), u"@Bitmaps");
    const ComPtr<IStorage> images = tofiletest::Storage(root.Get(), u"@Images");
    for (int number = 0;; ++number) {
        const QString name = QStringLiteral("Page%1").arg(number);
        const ComPtr<IStream> preview = tofiletest::Stream(bitmaps.Get(), reinterpret_cast<const char16_t*>(name.utf16()));
        const ComPtr<IStream> design = tofiletest::Stream(images.Get(), reinterpret_cast<const char16_t*>(name.utf16()));
        if (!preview || !design)
            break;
        pages.push_back({QImage::fromData(tofiletest::Bytes(preview.Get())), DrawnDesign(tofiletest::Bytes(design.Get()))});
    }
    return pages;
}

// Three classes, each with its photo and its names, and a fourth page that draws what the
// first draws; all on one template, printed through the print command with the real back ends.
class ClassPages {
public:
    ClassPages(NamingJob& job, const OutputKindCase& output)
        : m_job(job)
        , m_output(output)
    {
        CTheDocument& document = job.document;
        designenginetest::RegisterEngines();
        EXPECT_TRUE(SaveGroupTemplate(m_templates.filePath(QStringLiteral("Class.qxw")), qyvImage::kUnitInches, 4.0, 3.0));
        document.GetDesigns()->SetJobSource(m_templates.path());
        const CObjectID cy = job.AddSubject(job.folderC, {{"First", QStringLiteral("Cy")}, {"Last", QStringLiteral("Moor")}});
        threeA = Page(job.folderA, QStringLiteral("3A"), Qt::red, job.ann);
        threeB = Page(job.folderB, QStringLiteral("3B"), Qt::green, job.bo);
        fourC = Page(job.folderC, QStringLiteral("4C"), Qt::blue, cy);
        twin = Page(document.CreateFolder(CObjectID(), QStringLiteral("Twin"), DetailValues()), QStringLiteral("Twin"),
            Qt::red, job.ann);

        PrintAbortFlag() = false;
        m_colour = GetColorManagementSettings();
        GetColorManagementSettings().Enabled = false;
        CPrintSettings& settings = GetPrintSettings();
        settings.outputKind = output.kind;
        settings.folderPdf = m_folder.path();
        settings.folderBitmap = m_folder.path();
        settings.folderJobFile = m_folder.path();
        settings.pdfDpi = kDpi;
        settings.bitmapDpi = kDpi;
        settings.bitmapFormat = qyvImage::kFormatLossless;
        settings.filenameExt = QStringLiteral("png");
        settings.filenamePrefix.clear();
        settings.filenameSuffix.clear();
        settings.filenameUse = 2;
        settings.copyFiles = true;
        settings.rerenderCopies = false;
        settings.cutMarksOn = false;
        settings.printCutter = false;
        settings.useDrafts = false;
        settings.batchPrint = 0;
        settings.mirror = false;
        settings.bitmapRotation = 0;
        settings.lutId.clear();
    }
    ~ClassPages()
    {
        GetColorManagementSettings() = m_colour;
        PrintAbortFlag() = false;
    }

    // The pages of one run, from a fresh output folder and an empty page cache, so that
    // every picture is drawn in this run.
    std::vector<PageOutput> Print(const PrintSelection& selection)
    {
        for (const QString& name : FilesIn(m_folder.path()))
            QFile::remove(m_folder.filePath(name));
        GetPrintPageCache().Clear();
        GetPrintSettings().nextNumber = 1;
        PrintChosenGroups(m_job.document, selection, &m_mainWindow);
        return ReadOutput(m_output.kind, m_folder.path());
    }

    int Pictures() const { return m_output.pictures(m_folder.path()); }

    CObjectID threeA;
    CObjectID threeB;
    CObjectID fourC;
    CObjectID twin;

private:
    CObjectID Page(const CObjectID& folder, const QString& name, QColor colour, const CObjectID& subject)
    {
        CTheDocument& document = m_job.document;
        document.RenameFolder(folder, name);
        QImage photo(60, 40, QImage::Format_RGB32);
        photo.fill(colour);
        const CObjectID page = AddPage(document, folder, QString(), {InsertGroupPhoto(document, photo)});
        CGroupVersions versions = document.GetGroupVersions(page);
        versions.Default.PageLayout = QStringLiteral("Class");
        document.SetGroupVersions(page, versions);
        CGroupNames names;
        const std::int32_t front = names.AddRow(QStringLiteral("Front"), 0);
        names.AddName(front, CGroupNames::NAME(subject, QString(), QString()));
        document.SetGroupNames(page, names);
        return page;
    }

    // The catalogues read their folders only while the program's folder watchers run.
    DesignsChangeCounter m_watchers{false};
    NamingJob& m_job;
    const OutputKindCase& m_output;
    printtest::PrintSettingsScope m_settings;
    ColorManagementSettings m_colour;
    QTemporaryDir m_templates;
    QTemporaryDir m_folder;
    QWidget m_mainWindow;
};

// Each output kind runs on a job of its own, in a job file and in an SQL job.
using JobFileDistinctPages = JobFileGroups;
using SqlDistinctPages = SqlGroups;

std::vector<OutputKindCase> OutputKinds()
{
    return {
        {"Pdf", PrintOutputKind::PdfFile, true,
            [](const QString& folder) { return int(pdftest::FileBytes(OnlyFile(folder)).count("/Subtype /Image")); }},
        {"BitmapFiles", PrintOutputKind::BitmapFile, true,
            [](const QString&) { return int(GetPrintPageCache().TotalCost()); }},
        {"PrintJobFile", PrintOutputKind::PrintJobFile, false, [](const QString&) { return -1; }},
    };
}

std::vector<GroupsCase> DistinctCases()
{
    std::vector<GroupsCase> cases;
    static const std::vector<OutputKindCase> kinds = OutputKinds();
    for (const OutputKindCase& output : kinds) {
        cases.push_back({output.name, [&output](NamingJob& job) {
            ClassPages classes(job, output);
            // The print command's order is the titles'.
            const std::vector<CObjectID> order{classes.threeA, classes.threeB, classes.fourC, classes.twin};
            std::vector<PageOutput> alone;
            for (const CObjectID& page : order) {
                const std::vector<PageOutput> printed = classes.Print({{page, {{QString(), 1}}}});
                ASSERT_EQ(printed.size(), 1u);
                ASSERT_FALSE(printed.front().picture.isNull());
                alone.push_back(printed.front());
            }
            for (std::size_t i = 0; i < 3; ++i) {
                for (std::size_t j = i + 1; j < 3; ++j) {
                    EXPECT_NE(alone[i].picture, alone[j].picture) << "classes " << i << " and " << j << " printed alone";
                    if (!alone[i].design.isNull()) {
                        EXPECT_NE(alone[i].design, alone[j].design) << "the designs of classes " << i << " and " << j;
                    }
                }
            }
            EXPECT_EQ(alone[3].picture, alone[0].picture) << "the twin draws what 3A draws";

            const std::vector<PageOutput> together = classes.Print({{classes.threeA, {{QString(), 2}}},
                {classes.threeB, {{QString(), 1}}}, {classes.fourC, {{QString(), 1}}}, {classes.twin, {{QString(), 1}}}});
            std::vector<PageOutput> expected;
            for (std::size_t i = 0; i < order.size(); ++i)
                for (int copy = 0; copy < (i == 0 && output.copiesArePages ? 2 : 1); ++copy)
                    expected.push_back(alone[i]);
            ASSERT_EQ(together.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_TRUE(together[i] == expected[i]) << "page " << i << " of the run";
            // The copies of 3A and the twin drawing what 3A draws share 3A's picture.
            if (const int pictures = classes.Pictures(); pictures >= 0) {
                EXPECT_EQ(pictures, 3);
            }
        }});
    }
    return cases;
}

TEST_P(JobFileDistinctPages, EveryPageIsItsOwn)
{
    GetParam().check(*job);
}

TEST_P(SqlDistinctPages, EveryPageIsItsOwn)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Outputs, JobFileDistinctPages, ::testing::ValuesIn(DistinctCases()), GroupsCaseName);
INSTANTIATE_TEST_SUITE_P(Outputs, SqlDistinctPages, ::testing::ValuesIn(DistinctCases()), GroupsCaseName);

} // namespace
