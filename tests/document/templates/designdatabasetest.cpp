// Templates kept as blobs in a database table on the test server: found by a bound key,
// whatever quotes it holds, and opened read-only.
#include "platform/designengine/designenginetestsupport.h"

#include "document/sql/testdatabase.h"
#include "document/templates/designfile.h"
#include "document/templates/designkinds.h"
#include "foundation/errors/myexception.h"
#include "storage/storagetypes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using sql::Value;

class DesignDatabaseTest : public sqltest::DatabaseTest {
protected:
    static void SetUpTestSuite() { designenginetest::RegisterEngines(); }

    void SetUp() override
    {
        // The base may skip the test or fail fatally, yet control comes back here either way, so
        // both are checked before the connection is used.
        sqltest::DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The backquotes are needed: the table's name holds a space and Key is a reserved word.
        CreateScratchTable("`Template Blobs`", "`Key` VARCHAR(64), `Data` LONGBLOB");
        auto insert = Connection().Prepare("INSERT INTO `Template Blobs` (`Key`, `Data`) VALUES (?, ?)", 2);
        insert->BindValue(0, Value::FromString(kKey));
        insert->BindValue(1, Value::FromBlob(TemplateBytes()));
        insert->Execute();
    }

    // A group template as its file holds it.
    QByteArray TemplateBytes()
    {
        // Declared first and so destroyed last: the file is read and closed before the folder
        // goes.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("t.qxw"));
        const std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(4);
        design->New();
        design->m_description = QStringLiteral("from the database");
        EXPECT_TRUE(design->SaveTo(DesignSource::File(path)));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    DesignSource SourceFor(const QString& key)
    {
        // The fixture owns the connection; the source only borrows it.
        const std::shared_ptr<sql::Server> connection(&Connection(), [](sql::Server*) {});
        // The condition carries a placeholder and the key travels beside it as a value, so no
        // quote in the key needs escaping.
        return DesignSource::Database(connection, QStringLiteral("Template Blobs"), QStringLiteral("`Key` = ?"),
                                      {Value::FromString(key)}, QStringLiteral("Data"));
    }

    static inline const QString kKey = QStringLiteral("O'Brien's \"group\"");
};

TEST_F(DesignDatabaseTest, AKeyWithQuotesFindsItsRowAndTheTemplateOpensReadOnly)
{
    const std::unique_ptr<CDesignTemplate> design = OpenDesignTemplate(SourceFor(kKey), true, true);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->m_description, QStringLiteral("from the database"));
    EXPECT_TRUE(design->GetPage(false));
    // The storage is asked for between acquiring and releasing it, and the two calls must stay
    // paired.
    design->AcquireStorage();
    STATSTG stat{};
    ASSERT_EQ(design->GetStorage()->Stat(&stat, STATFLAG_NONAME), S_OK);
    // STGM_READ is 0, so a read-only mode shows up as the read-write bit being absent.
    EXPECT_EQ(stat.grfMode & STGM_READWRITE, 0u);
    design->ReleaseStorage();
    EXPECT_EQ(ReadDesignHeaderFromSource(SourceFor(kKey)).kind, 4);
}

// Inherits the table with its one row, so a condition that came out true by mistake would find
// something to open.
class DesignDatabaseMissTest : public DesignDatabaseTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DesignDatabaseMissTest, FindsNoRow)
{
    try {
        // Pasted into the statement, the second key would read `Key` = 'x' OR '1'='1' and match
        // the stored row; bound, it equals no key. A missing row raises even with both flags
        // false.
        OpenDesignStorage(SourceFor(QString::fromUtf8(GetParam())), false, false);
        ADD_FAILURE() << "a storage opened";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), STG_E_FILENOTFOUND);
    }
}

// A key that would change the statement if it were pasted into it stays a value.
INSTANTIATE_TEST_SUITE_P(Keys, DesignDatabaseMissTest, ::testing::Values("absent", "x' OR '1'='1"),
                         [](const auto& info) { return info.index == 0 ? std::string("Absent") : std::string("QuotedCondition"); });

} // namespace
