// The height indicators of a job of the job database: their JobSettings rows, the heights
// they give one-letter heights, and a change that fails part-way.

#include "document/sqlbackend/sqlbackendtest.h"
#include "document/subjects/subjectevents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

namespace {

class SqlHeights : public sqlbackendtest::SqlDocumentTest {
protected:
    void SetUp() override
    {
        SqlDocumentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        job = AddJob("Spring", "HEIGHTS1");
        BackEnd().OpenAs(job, QStringLiteral("Spring"));
    }

    // The job's indicator rows as "key=value" joined by ",", in key order.
    std::string Rows()
    {
        const sql::Value value = Run("SELECT GROUP_CONCAT(CONCAT(KeyName,'=',TextValue) ORDER BY KeyName) FROM "
                                     "JobSettings WHERE KeyName LIKE 'Indicator%' AND JobID="
                                     + std::to_string(job))
                                     ->ScalarValue(false);
        return value.IsNull() ? std::string() : value.ToStdString();
    }

    int ChangeEvents() const
    {
        return static_cast<int>(std::count(log.entries.begin(), log.entries.end(),
                                           typeid(HeightSettingsChangeEvent).name()));
    }

    std::int32_t job = 0;
    const HeightSettings atoK{u'A', QStringLiteral("150"), u'K', QStringLiteral("170")};
};

TEST_F(SqlHeights, OneLetterHeightsLieOnTheLineThroughTheIndicators)
{
    Document().SetHeightSettings(atoK);

    EXPECT_EQ(Rows(), "IndicatorCode1=A,IndicatorCode2=K,IndicatorHeight1=150,IndicatorHeight2=170");
    EXPECT_EQ(ChangeEvents(), 1);
    EXPECT_EQ(Document().HeightFromText(QStringLiteral("A")), 150);
    EXPECT_EQ(Document().HeightFromText(QStringLiteral("F")), 150 + 5 * 20 / 10);
    EXPECT_EQ(Document().HeightFromText(QStringLiteral("K")), 170);
    EXPECT_EQ(Document().HeightFromText(QStringLiteral("P")), 150 + 15 * 20 / 10);
}

TEST_F(SqlHeights, ClearingACodeDeletesItsRow)
{
    Document().SetHeightSettings(atoK);
    HeightSettings cleared = atoK;
    cleared.Code2 = 0;
    Document().SetHeightSettings(cleared);

    EXPECT_EQ(Rows(), "IndicatorCode1=A,IndicatorHeight1=150,IndicatorHeight2=170");
    const HeightSettings read = Document().GetHeightSettings();
    EXPECT_EQ(read.Code1, u'A');
    EXPECT_EQ(read.Code2, 0);
    EXPECT_EQ(read.Height2, QStringLiteral("170"));
    EXPECT_EQ(Document().HeightFromText(QStringLiteral("F")), 0) << "a letter is then read as a plain height";
}

TEST_F(SqlHeights, AFailureAfterTheSecondRowLeavesRowsAndAnswersAsBefore)
{
    Document().SetHeightSettings(atoK);
    ASSERT_EQ(Document().HeightFromText(QStringLiteral("F")), 160);
    Run("CREATE TRIGGER FailingIndicator BEFORE INSERT ON JobSettings FOR EACH ROW "
        "IF NEW.KeyName='IndicatorCode2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='injected failure'; END IF");

    EXPECT_ANY_THROW(Document().SetHeightSettings(
        HeightSettings{u'B', QStringLiteral("160"), u'L', QStringLiteral("180")}));

    EXPECT_EQ(Rows(), "IndicatorCode1=A,IndicatorCode2=K,IndicatorHeight1=150,IndicatorHeight2=170");
    EXPECT_EQ(ChangeEvents(), 1) << "the failed change fires nothing";
    const HeightSettings read = Document().GetHeightSettings();
    EXPECT_EQ(read.Code1, u'A');
    EXPECT_EQ(read.Height1, QStringLiteral("150"));
    EXPECT_EQ(Document().HeightFromText(QStringLiteral("F")), 160);
}

TEST_F(SqlHeights, AJobWithoutRowsHasNoIndicators)
{
    const HeightSettings read = Document().GetHeightSettings();
    EXPECT_EQ(read.Code1, 0);
    EXPECT_EQ(read.Code2, 0);
    EXPECT_TRUE(read.Height1.isEmpty());
    EXPECT_TRUE(read.Height2.isEmpty());
}

} // namespace
