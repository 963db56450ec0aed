// The colour section of a print-job file over a job file and over an SQL job of the test
// server: the job's spaces of its individual and group images, with the profiles the job
// keeps, and the settings' space for a job that gives its images none.
#include "printjobfilereading.h"
#include "tofiletestsupport.h"

#include "../../render/testbackends.h"

#include "designengine/designengine.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/archive/archivestream.h"
#include "platform/registry/temporarysettings.h"
#include "print/output/printtoscript.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace tofiletest {
namespace {

// The same value as kProfile below: in the entries only the position tells an image set from a
// space.
constexpr std::int32_t kIndividual = -2;
constexpr std::int32_t kGroup = -1;
constexpr std::int32_t kProfile = -2;
// The profiles the job keeps: one size for each set, so that the entries tell them apart.
constexpr int kIndividualProfileBytes = 700;
constexpr int kGroupProfileBytes = 900;

// One choice of spaces for the two image sets, where 0 leaves a set without one, and the colour
// section it must lead to.
struct SectionCase {
    const char* name;
    std::int32_t individual;
    std::int32_t group;
    // A flat list: the image set, its space and, after kProfile alone, the profile's length. So
    // -2, -2, 700, -1, 2 is two entries, the individual set with a profile of 700 bytes and the
    // group set with space 2.
    std::vector<std::int32_t> entries;
};

// Runs every case over both kinds of document. The base fixture's set-up and tear-down are used
// for the SQL kind, and the rest is common to both.
class PrintJobSection
    : public sqlbackendtest::SqlBackEndTest
    , public ::testing::WithParamInterface<std::tuple<DocumentKind, SectionCase>> {
protected:
    void SetUp() override
    {
        if (Sql()) {
            SqlBackEndTest::SetUp();
            // A skip or a fatal failure in the base only returns from the base's own SetUp, so it
            // has to be asked for here before going on.
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        sqlbackendtest::EnsureApplication();
        designenginetest::RegisterEngines();
        // Kept whole, since the test changes BitmapSpace in the shared settings.
        m_colour = GetColorManagementSettings();
        m_registration = rendertest::RegisterTestBackEnd(Kind(), Server());
        m_document = std::make_unique<CTheDocument>(Kind());
        CPrintSettings& settings = GetPrintSettings();
        settings.outputKind = PrintOutputKind::PrintJobFile;
        settings.folderJobFile = m_files.filePath(QStringLiteral("out"));
        settings.printCutter = false;
    }
    void TearDown() override
    {
        // Without a registration SetUp returned early, so the colour settings were never saved and
        // must not be written back.
        if (!m_registration)
            return SqlBackEndTest::TearDown();
        // The document goes before the registration of its back end. Left to the destructor the
        // order would be the reverse, as m_registration is declared after m_document.
        m_document.reset();
        m_registration.reset();
        GetColorManagementSettings() = m_colour;
        if (Sql())
            SqlBackEndTest::TearDown();
    }

    DocumentKind Kind() const { return std::get<0>(GetParam()); }
    const SectionCase& Case() const { return std::get<1>(GetParam()); }
    bool Sql() const { return Kind() == kSqlBackEnd; }

    // The set's space, or a profile of bytes kept in the job.
    void SetSpace(std::int32_t space, std::int32_t imageSet, int bytes)
    {
        if (space == 0)
            return;
        if (space != kProfile) {
            ASSERT_TRUE(m_document->SetImageColorSpace(space, imageSet));
            return;
        }
        // Sets -2 and -1 give set2.icc and set1.icc, filled with the bytes 0x42 and 0x41, so the
        // two profiles differ in name and content as well as in size.
        const QString path = m_files.filePath(QStringLiteral("set%1.icc").arg(-imageSet));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, char(0x40 - imageSet)));
        // Closing flushes the bytes to disk before the document is given the path.
        file.close();
        ASSERT_TRUE(m_document->SetImageColorProfileFile(path, imageSet));
    }

    std::unique_ptr<CTheDocument> m_document;
    QTemporaryDir m_files;

private:
    TemporarySettingsFolder m_settingsFolder;
    printtest::PrintSettingsScope m_printSettings;
    ColorManagementSettings m_colour;
    std::unique_ptr<BackEndRegistration> m_registration;
};

TEST_P(PrintJobSection, NamesTheJobsSpacesWithTheirProfiles)
{
    // A new job whose images have no space until the case gives them one.
    GetColorManagementSettings().BitmapSpace = 0;
    // The SQL job is named by a bare title, the job file by a path in the temporary folder.
    ASSERT_TRUE(m_document->NewJob(Sql() ? QStringLiteral("Spring") : m_files.filePath(QStringLiteral("spring.qzh")), 0,
                                   {}, false));
    // An ASSERT inside SetSpace leaves only that helper; the wrapper makes its failure end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(SetSpace(Case().individual, kIndividual, kIndividualProfileBytes));
    ASSERT_NO_FATAL_FAILURE(SetSpace(Case().group, kGroup, kGroupProfileBytes));
    // The settings' space stands only for a job without spaces.
    GetColorManagementSettings().BitmapSpace = 5;

    CPrintToScript backEnd(m_document.get(), true);
    ColourPage page(QStringLiteral("Class 1"), Qt::red);
    ASSERT_TRUE(backEnd.Begin(nullptr, 1));
    ASSERT_TRUE(backEnd.PrintPage(page, 1, -1));
    const QString path = backEnd.GetPath();
    ASSERT_TRUE(backEnd.End(true));

    // The file is read back only after End has succeeded, and it is opened for exclusive use.
    const ComPtr<IStorage> root = Open(path);
    ASSERT_TRUE(root);
    const ComPtr<IStream> headerStream = Stream(root.Get(), u"@Header");
    ASSERT_TRUE(headerStream);
    ArchiveStream header(headerStream.Get());
    EXPECT_EQ(ReadHeaderStart(header, m_document->GetJobTitle()), Case().entries);
    // Read straight after the colour section: had a profile's length not matched its bytes, this
    // value would come from the wrong place.
    EXPECT_EQ(U32(header), 1u);
}

// Seven cases over two back ends. The set is written as 0 when at most one set has a space, and by
// its own number only when both have one. NoSpaces gives 0, 5, the 5 being the settings' space put
// in after the job was made.
INSTANTIATE_TEST_SUITE_P(
    BackEnds, PrintJobSection,
    ::testing::Combine(::testing::Values(kJobFileBackEnd, kSqlBackEnd),
                       ::testing::Values(SectionCase{"NoSpaces", 0, 0, {0, 5}},
                                         SectionCase{"IndividualOnly", 3, 0, {0, 3}},
                                         SectionCase{"IndividualProfileOnly", kProfile, 0,
                                                     {0, kProfile, kIndividualProfileBytes}},
                                         SectionCase{"GroupOnly", 0, 4, {0, 4}},
                                         SectionCase{"GroupProfileOnly", 0, kProfile, {0, kProfile, kGroupProfileBytes}},
                                         SectionCase{"Both",
                                                     kProfile,
                                                     2,
                                                     {kIndividual, kProfile, kIndividualProfileBytes, kGroup, 2}},
                                         SectionCase{"BothProfiles",
                                                     kProfile,
                                                     kProfile,
                                                     {kIndividual, kProfile, kIndividualProfileBytes, kGroup, kProfile,
                                                      kGroupProfileBytes}})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == kSqlBackEnd ? "Sql" : "JobFile") + std::get<1>(info.param).name;
    });

} // namespace
} // namespace tofiletest
