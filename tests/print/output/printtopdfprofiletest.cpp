// The colour profiles a job keeps for its image sets travel with its PDF, once for each
// distinct profile, over a job file and over an SQL job of the test server.
#include "render/testbackends.h"
#include "render/testprofiles.h"
#include "document/sqlbackend/sqlbackendtest.h"

#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "imaging/engine.h"
#include "platform/registry/temporarysettings.h"
#include "print/output/printtopdf.h"
#include "print/pdf/pdffilechecks.h"
#include "document/printsettings/printsettings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Both kinds of back end share this fixture, so the SQL base class is present in the job file's
// runs too, but its SetUp runs just for the SQL kind.
class PdfProfiles
    : public sqlbackendtest::SqlBackEndTest
    , public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        if (Sql()) {
            SqlBackEndTest::SetUp();
            // A skip or fatal failure in the base returns from the base's SetUp alone, so it has
            // to be asked for here. Leaving now keeps m_registration empty, which TearDown reads
            // as a set-up that stopped early.
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        sqlbackendtest::EnsureApplication();
        qyvImage::RegisterImagingEngine();
        // Messages are answered with Ok instead of waiting for a user. The presenter that was in
        // place is kept for TearDown.
        m_presenter = SetMessagePresenter([](const UserMessage&) { return QMessageBox::Ok; });
        m_registration = rendertest::RegisterTestBackEnd(GetParam(), Server());
        m_document = std::make_unique<CTheDocument>(GetParam());
        CPrintSettings& settings = GetPrintSettings();
        m_savedFolder = settings.folderPdf;
        settings.outputKind = PrintOutputKind::PdfFile;
        settings.folderPdf = m_output.path();
        settings.filenameUse = 2;
    }

    void TearDown() override
    {
        // Without a registration the settings and the presenter were not changed, so there is
        // nothing of this class to put back.
        if (!m_registration)
            return SqlBackEndTest::TearDown();
        GetPrintSettings().folderPdf = m_savedFolder;
        // The document goes before the registration of its back end, the reverse of the order in
        // SetUp.
        m_document.reset();
        m_registration.reset();
        SetMessagePresenter(m_presenter);
        if (Sql())
            SqlBackEndTest::TearDown();
    }

    bool Sql() const { return GetParam() == kSqlBackEnd; }

    // The document takes a profile by path, so the bytes pass through a file that each call
    // overwrites. A failed ASSERT leaves just this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void StoreProfile(std::int32_t imageSet, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(QStringLiteral("proof.icc"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes to disk before the document reads the file.
        file.close();
        ASSERT_TRUE(m_document->SetImageColorProfileFile(path, imageSet));
        // The value reported for an image set that has a profile of its own.
        ASSERT_EQ(m_document->GetImageColorSpace(imageSet), -2);
    }

    std::unique_ptr<CTheDocument> m_document;
    QTemporaryDir m_folder;
    QTemporaryDir m_output;

private:
    TemporarySettingsFolder m_settingsFolder;
    MessagePresenter m_presenter;
    std::unique_ptr<BackEndRegistration> m_registration;
    QString m_savedFolder;
};

TEST_P(PdfProfiles, EqualProfilesOfBothSetsAreEmbeddedOnce)
{
    // An SQL job is known by its name, a job file by its path.
    const QString job = Sql() ? QStringLiteral("Spring") : m_folder.filePath(QStringLiteral("spring.qzh"));
    ASSERT_TRUE(m_document->NewJob(job, 0, {}, false));
    const QByteArray profile = rendertest::SrgbProfileBytes([](cmsHPROFILE) {});
    ASSERT_NO_FATAL_FAILURE(StoreProfile(-2, profile));
    ASSERT_NO_FATAL_FAILURE(StoreProfile(-1, profile));

    CPdf pdf(m_document.get());
    // No page is added: the profile objects asserted below are in the file without one.
    pdf.Begin();
    const QString path = pdf.Finish(true);
    const QByteArray file = pdftest::FileBytes(path);
    EXPECT_EQ(file.count("[ /ICCBased "), 1);
    EXPECT_EQ(pdftest::ObjectText(file, 1), QByteArray("[ /ICCBased 2 0 R ]"));
    // The stream holds the profile's bytes as they are, with no filter, so its Length equals the
    // size of the profile.
    EXPECT_TRUE(pdftest::ObjectText(file, 2).startsWith(
        "<<\r\n\t/N 3\r\n\t/Alternate /DeviceRGB\r\n\t/Length " + QByteArray::number(profile.size()) + "\r\n>>\r\nstream\r\n"
        + profile));
    pdftest::ExpectQpdfAccepts(path);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, PdfProfiles, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
    [](const auto& info) { return std::string(info.param == kSqlBackEnd ? "Sql" : "JobFile"); });

} // namespace
