// The texts a printer plug-in reads from the job while it prints, from a job file and from an
// SQL job of the test server: its key and title, the product fields of the pages and the
// templates it registered.
#include "bmpdumptestsupport.h"
#include "printoutputtestsupport.h"

#include "../../render/testbackends.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "document/thedocument.h"
#include "oleauto/takebstr.h"
#include "platform/registry/temporarysettings.h"
#include "print/output/printtobmpdump.h"
#include "print/pagecache/printpagecache.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace printtest {
namespace {

// Runs the test once for each document kind. The SQL fixture is the base in both cases, but its
// SetUp is called only for the SQL kind, so the job file case does not go through it.
class BmpDumpJobTexts
    : public sqlbackendtest::SqlBackEndTest
    , public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        if (Sql()) {
            SqlBackEndTest::SetUp();
            // A skip or a fatal failure ends only the base's function, so it has to be passed on
            // here. m_registration is then still null, which is what TearDown goes by.
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        PrintThroughRecordingPlugIn(m_folder.path());
        m_registration = rendertest::RegisterTestBackEnd(GetParam(), Server());
        m_document = std::make_unique<CTheDocument>(GetParam());
        // An SQL job is created by its bare name, a job file by a path in the temporary folder.
        // Both have to yield the title "Spring" that the test expects.
        const QString path = Sql() ? QStringLiteral("Spring") : m_folder.filePath(QStringLiteral("Spring.qzh"));
        ASSERT_TRUE(m_document->NewJob(path, 0, {}, false));
    }
    void TearDown() override
    {
        if (!m_registration)
            return SqlBackEndTest::TearDown();
        // The job is closed and the document destroyed before its back end's registration goes.
        // Revoking the plug-in then resets the script, which also drops an info source it may
        // still hold.
        m_document->CloseJob();
        m_document.reset();
        m_registration.reset();
        RevokeRecordingPlugIn();
        GetPrintPageCache().Clear();
        if (Sql())
            SqlBackEndTest::TearDown();
    }

    bool Sql() const { return GetParam() == kSqlBackEnd; }

    // Asks the source the plug-in kept from SetInfoSource, so it may be called only after a Begin
    // has handed one over and before the script lets go of it. The result code is checked here,
    // the text is left to the caller.
    static QString FieldValue(const char16_t* fieldTemplate, HRESULT expected)
    {
        BSTR value = nullptr;
        EXPECT_EQ(Script().source->GetFieldValue(oleauto::ScopedBstr(fieldTemplate), &value), expected);
        return oleauto::TakeBstr(value);
    }

    // Members are destroyed in reverse order: the document before the registration, and both
    // before the folder that holds the job file.
    TemporarySettingsFolder m_settingsFolder;
    PrintSettingsScope m_settings;
    MessageCapture m_messages;
    QTemporaryDir m_folder;
    std::unique_ptr<BackEndRegistration> m_registration;
    std::unique_ptr<CTheDocument> m_document;
};

TEST_P(BmpDumpJobTexts, HoldTheJobsAndThePagesTextsWhileTheJobRuns)
{
    // Set before Begin, because the plug-in registers its templates at the moment it receives the
    // info source.
    Script().templates = QStringList{QStringLiteral("For @Who")};
    PhotoPage first(QStringLiteral("First"));
    first.fields = {{QStringLiteral("Who"), QStringLiteral("Ann")},
                    {QStringLiteral("product:name"), QStringLiteral("Class print")},
                    {QStringLiteral("product:key"), QStringLiteral("K1")}};
    PhotoPage second(QStringLiteral("Second"));
    second.fields = {{QStringLiteral("Who"), QStringLiteral("Bo")}};

    CPrintToBmpDump backEnd(m_document.get());
    ASSERT_TRUE(backEnd.Begin(nullptr, 2));
    // Before the first image the templates answer without their fields.
    EXPECT_EQ(FieldValue(u"For @Who", S_OK), QStringLiteral("For "));
    ASSERT_TRUE(backEnd.PrintPage(first, 1, -1));
    ASSERT_TRUE(backEnd.PrintPage(second, 1, -1));
    ASSERT_TRUE(backEnd.End(true));

    // GetImagePath notes one value per template and call, so one template and one image on each of
    // two pages make two entries.
    EXPECT_EQ(Script().templateValues, (std::vector<QString>{QStringLiteral("For Ann"), QStringLiteral("For Bo")}));
    // Each row below holds the numbers 0, 1, 8, 9 and 10: job key, job title, product key, product
    // code and product name. The product key is not carried over to the second page, unlike the
    // name.
    const QString key = m_document->GetJobKey();
    const QString title = m_document->GetJobTitle();
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(title, QStringLiteral("Spring"));
    // The second page has no product of its own, so the name of the first stays.
    EXPECT_EQ(Script().numbered,
              (std::vector<std::vector<QString>>{{key, title, QStringLiteral("K1"), QStringLiteral("[group]"),
                                                  QStringLiteral("Class print")},
                                                 {key, title, QString(), QStringLiteral("[group]"),
                                                  QStringLiteral("Class print")}}));
    // The script still holds the source after End. A template then gives an empty text with S_OK,
    // while a numbered value reports S_FALSE.
    EXPECT_EQ(FieldValue(u"For @Who", S_OK), QString());
    BSTR value = nullptr;
    EXPECT_EQ(Script().source->GetValue(0, &value), S_FALSE);
    SysFreeString(value);

    // The next job of the same print command finds the template registered again.
    ASSERT_TRUE(backEnd.Begin(nullptr, 1));
    EXPECT_EQ(FieldValue(u"For @Who", S_OK), QStringLiteral("For "));
    EXPECT_TRUE(backEnd.End(true));
    // The script is static and would keep this reference until TearDown, past the life of backEnd,
    // which is local to the test.
    Script().source.Reset();
}

INSTANTIATE_TEST_SUITE_P(BackEnds, BmpDumpJobTexts, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
                         [](const ::testing::TestParamInfo<DocumentKind>& info) {
                             return info.param == kSqlBackEnd ? std::string("SqlJob") : std::string("JobFile");
                         });

} // namespace
} // namespace printtest
