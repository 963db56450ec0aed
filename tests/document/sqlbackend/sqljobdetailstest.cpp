// The job-level detail values of an SQL job: storing one value, the defaults a new job's
// fields start with, the graphics they name, and what a new, opened or frozen job's caches
// are left as.

#include "document/documentbitmaps.h"
#include "document/sqlbackend/sqllifecycletest.h"
#include "foundation/graphics/graphic.h"
#include "designengine/graphicelements.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>

namespace {

using sqllifecycletest::SqlLifecycleTest;

// Encodes a 6 by 4 picture filled with one colour, entirely in memory. Two calls with the same
// colour describe the same picture, which the tests that compare graphic keys rely on, and PNG is
// lossless, so different colours stay different.
QByteArray PngOf(const QColor& color)
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Fixture whose tests first describe fields with AddField and then create the job. The order
// matters, because the defaults are taken from the Fields rows that exist when NewJob runs.
class SqlJobDetailsTest : public SqlLifecycleTest {
protected:
    void SetUp() override
    {
        SqlLifecycleTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        qyvImage::RegisterImagingEngine();
        RegisterGraphicElements();
        ASSERT_TRUE(folder.isValid());
        season = Insert("INSERT INTO Seasons (Code) VALUES ('S')");
        // The two columns carry the names of the common fields the tests add, since a common
        // field's value is kept in the JobDetails column of its name. ROWS is a reserved word in
        // MySQL 8, hence the backticks.
        Run("ALTER TABLE JobDetails ADD COLUMN Venue TEXT NULL, ADD COLUMN `Rows` INT NULL");
    }

    // A job-level field: common (a JobDetails column) or of the season (a JobExtras row).
    void AddField(int id, const std::string& name, int type, const std::string& value, bool common)
    {
        // The id doubles as the sequence, an empty value becomes NULL and a common field gets no
        // season. AddField(3, "Count", 1, "7", false) inserts (3,1,3,'Count',1,'7',season). Name
        // and value are spliced in as they are, so they must not contain quotes.
        Run("INSERT INTO Fields (FieldID,FieldSet,Sequence,Name,Type,Value,SeasonID) VALUES (" + std::to_string(id)
            + ",1," + std::to_string(id) + ",'" + name + "'," + std::to_string(type) + ","
            + (value.empty() ? std::string("NULL") : "'" + value + "'") + "," + (common ? "NULL" : std::to_string(season))
            + ")");
    }

    void NewJob()
    {
        // A failed ASSERT here ends only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(
            BackEnd().NewJob(QStringLiteral("Spring"), 0, {{QStringLiteral("Season"), oleauto::Variant(season)}}, false));
    }

    std::string Job() { return std::to_string(BackEnd().JobId()); }

    QString WritePicture(const QString& name, const QColor& color)
    {
        // The file object is destroyed on return, which flushes and closes it, so the picture is
        // complete on disk before a caller hands the path to the back end.
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PngOf(color));
        return path;
    }

    // Builds the graphic without a transparent colour; the constructor that takes one is used
    // directly where the colour matters.
    CGraphic Picture(const QColor& color)
    {
        ComPtr<qyvImage::IBitmapPersist> bitmap = LoadBitmapFromBytes(PngOf(color));
        EXPECT_TRUE(bitmap);
        return CGraphic(bitmap.Get(), GraphicId{});
    }

    std::string AuxiliaryGraphics()
    {
        // The auxiliary store is a second database named after the first: for a database "jobs"
        // this gives `jobs_aux`.Graphics.
        return "`" + Database().Name().toStdString() + "_aux`.Graphics";
    }

    QTemporaryDir folder;
    // The season of the job's fields.
    std::int32_t season = 0;
};

TEST_F(SqlJobDetailsTest, ANewJobsFieldsStartWithTheirDefaults)
{
    const QString logo = WritePicture(QStringLiteral("logo.png"), Qt::red);
    AddField(1, "Venue", 0, "Hall", true);
    AddField(2, "Rows", 1, "12", true);
    AddField(3, "Count", 1, "7", false);
    AddField(4, "Logo", 6, logo.toStdString(), false);
    // This path names no existing file, and the next field's empty text is inserted as a NULL
    // default, so neither may produce a JobExtras row.
    AddField(5, "Missing", 6, "nowhere/none", false);
    AddField(6, "Plain", 0, "", false);

    NewJob();

    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',Venue,`Rows`) FROM JobDetails WHERE JobID=" + Job()), "Hall,12");
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(FieldID ORDER BY FieldID) FROM JobExtras WHERE JobID=" + Job()), "3,4")
        << "a picture that is not found and a field without default get no value";
    EXPECT_EQ(Scalar("SELECT IntegerValue FROM JobExtras WHERE FieldID=3"), "7");
    const std::string key = Scalar("SELECT TextValue FROM JobExtras WHERE FieldID=4");
    EXPECT_EQ(key.size(), 22u);
    // CONCAT_WS leaves out NULL arguments, so a missing name or source would shorten the text and
    // fail the comparison. The name is the file name without its extension, "logo" for logo.png.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',GraphicKey,Name,Source,Bitmap IS NOT NULL) FROM Graphics WHERE JobID="
                  + Job()),
        key + ",logo," + logo.toStdString() + ",1");
    // Values are looked up by the field id as text. For a picture field the value is the graphic's
    // key, not the path the default named.
    const DetailValues values = BackEnd().GetJobDetails();
    EXPECT_EQ(oleauto::ToQString(values.GetValue(QStringLiteral("4")).get().bstrVal), QString::fromStdString(key));
}

// The picture field comes with a readable file, so a Graphics row could be written before the
// JobExtras insert fails. Whatever was written by then must be gone afterwards, together with the
// job.
TEST_F(SqlJobDetailsTest, AFailingDefaultLeavesNoJobBehind)
{
    AddField(1, "Logo", 6, WritePicture(QStringLiteral("logo.png"), Qt::red).toStdString(), false);
    AddField(2, "Count", 1, "7", false);
    Run("CREATE TRIGGER FailingExtras BEFORE INSERT ON JobExtras FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='injected failure'");

    // Calls the back end directly, because the fixture's own NewJob asserts success.
    EXPECT_ANY_THROW(
        BackEnd().NewJob(QStringLiteral("Spring"), 0, {{QStringLiteral("Season"), oleauto::Variant(season)}}, false));

    EXPECT_FALSE(BackEnd().IsOpen());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Jobs"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Graphics"), 0);
}

// --- One value ------------------------------------------------------------------------------

struct ValueCase {
    const char* name;
    // Written to Fields.Type. In the cases below 0 and 6 end up in TextValue, 1 and 5 in
    // IntegerValue and 2 in FloatValue.
    int type;
    oleauto::Variant value;
    const char* stored; // the JobExtras columns that are not NULL, as "column=value"
};

class StoringAValue : public SqlJobDetailsTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(StoringAValue, GoesToTheColumnOfTheFieldsType)
{
    // Without a default the new job has no JobExtras row, so the row read below can only come from
    // SetJobDetailValue and the query needs no WHERE.
    AddField(1, "Value", GetParam().type, "", false);
    NewJob();

    BackEnd().SetJobDetailValue(QStringLiteral("1"), GetParam().value);

    // CONCAT is NULL as soon as one argument is NULL, and CONCAT_WS skips NULLs, so only filled
    // columns show up. A value stored in two columns would give two entries and fail.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',CONCAT('TextValue=',TextValue),CONCAT('IntegerValue=',IntegerValue),"
                     "CONCAT('FloatValue=',FloatValue),CONCAT('BlobValue=',BlobValue)) FROM JobExtras"),
        GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Types, StoringAValue,
    ::testing::Values(ValueCase{"Text", 0, oleauto::Variant(QStringLiteral("abc")), "TextValue=abc"},
        ValueCase{"Integer", 1, oleauto::Variant(std::int32_t{42}), "IntegerValue=42"},
        ValueCase{"Real", 2, oleauto::Variant(2.5), "FloatValue=2.5"},
        ValueCase{"YesNo", 5, oleauto::Variant(std::int32_t{1}), "IntegerValue=1"},
        ValueCase{"Graphic", 6, oleauto::Variant(QStringLiteral("KEY")), "TextValue=KEY"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlJobDetailsTest, AnEmptyValueDeletesTheRowAndAnUnknownFieldIsIgnored)
{
    AddField(1, "Count", 1, "7", false);
    NewJob();
    // Proves that the default made a row; without it the zero count at the end would say nothing
    // about deletion.
    ASSERT_EQ(Count("SELECT COUNT(*) FROM JobExtras"), 1);

    BackEnd().SetJobDetailValue(QStringLiteral("99"), oleauto::Variant(std::int32_t{5}));
    BackEnd().SetJobDetailValue(QStringLiteral("1"), oleauto::Variant());

    EXPECT_EQ(Count("SELECT COUNT(*) FROM JobExtras"), 0);
    EXPECT_EQ(BackEnd().GetJobDetails().GetValue(QStringLiteral("1")).vt(), VT_EMPTY);
}

TEST_F(SqlJobDetailsTest, TheValueAlreadyStoredIsNotWrittenAgain)
{
    AddField(1, "Venue", 0, "Hall", true);
    NewJob();
    // MySQL runs a BEFORE UPDATE trigger even when the new values equal the old ones, so the call
    // that does not throw cannot have updated the row. The call with "Barn" shows that the trigger
    // really fires.
    Run("CREATE TRIGGER NoRewrite BEFORE UPDATE ON JobDetails FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='written again'");

    EXPECT_NO_THROW(BackEnd().SetJobDetailValue(QStringLiteral("1"), oleauto::Variant(QStringLiteral("Hall"))));
    EXPECT_ANY_THROW(BackEnd().SetJobDetailValue(QStringLiteral("1"), oleauto::Variant(QStringLiteral("Barn"))));
}

// --- Graphics -------------------------------------------------------------------------------

TEST_F(SqlJobDetailsTest, TheSamePictureAddedTwiceKeepsOneRowWithTheLastSource)
{
    NewJob();
    const QString first = BackEnd().AddGraphic(Picture(Qt::blue), QStringLiteral("C:\\Pictures\\First.png"));
    const QString second = BackEnd().AddGraphic(Picture(Qt::blue), QStringLiteral("Second.jpg"));
    const QString other = BackEnd().AddGraphic(Picture(Qt::green), QStringLiteral("Other.png"));

    // The key depends on the picture and not on its source: two separately built blue graphics
    // share one key, so three additions leave two rows.
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',Name,Source) FROM Graphics WHERE GraphicKey='" + first.toStdString() + "'"),
        "Second,Second.jpg");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Graphics"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM " + AuxiliaryGraphics()), 0) << "graphics with a source stay in their files";
}

TEST_F(SqlJobDetailsTest, AGraphicWithoutSourceKeepsItsFullPictureInTheAuxiliaryStore)
{
    NewJob();
    const QString key = BackEnd().AddGraphic(Picture(Qt::blue), QString());

    // An empty result means that both columns are NULL; two empty strings would have given a
    // single comma.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',Name,Source) FROM Graphics"), "");
    // The leading comma of the expected text shows that Filename is an empty string, because a
    // NULL would have been skipped and left "1,1,1". The two tables are joined on GraphicID, so
    // both stores must use the same id.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',a.Filename,a.Bitmap IS NOT NULL,a.Vector IS NULL,a.Mask IS NULL) FROM "
                     + AuxiliaryGraphics() + " a JOIN Graphics g USING (GraphicID) WHERE g.GraphicKey='"
                     + key.toStdString() + "'"),
        ",1,1,1");
}

TEST_F(SqlJobDetailsTest, TheTransparentColourIsPartOfTheKey)
{
    NewJob();
    ComPtr<qyvImage::IBitmapPersist> bitmap = LoadBitmapFromBytes(PngOf(Qt::blue));
    const QString none = BackEnd().AddGraphic(CGraphic(bitmap.Get(), GraphicId{}), QStringLiteral("a.png"));
    // Pixels and source are the same in all three additions, so the transparent colour alone can
    // make the keys differ.
    const QString black = BackEnd().AddGraphic(CGraphic(bitmap.Get(), 0, GraphicId{}), QStringLiteral("a.png"));
    const QString white = BackEnd().AddGraphic(CGraphic(bitmap.Get(), 0xFFFFFF, GraphicId{}), QStringLiteral("a.png"));

    EXPECT_NE(none, black) << "0 is a colour; only -1 means none";
    EXPECT_NE(black, white);
    // GROUP_CONCAT drops NULLs, so IFNULL is needed to make the row without a colour visible.
    // 0xFFFFFF reads back as 16777215.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(IFNULL(MaskColor,'none') ORDER BY GraphicID) FROM Graphics"),
        "none,0,16777215");
}

} // namespace

// --- Cache state ------------------------------------------------------------------------------

namespace {

// A back end whose offer and order caches can be looked at and set current.
class CacheStateBackEnd final : public CTheDocumentSQL {
public:
    using CTheDocumentSQL::CTheDocumentSQL;

    // Puts every tracked cache into its current state, from which State gives just "offer";
    // anything a step makes stale then stands out.
    void MakeCurrent()
    {
        m_offer.Present = true;
        m_offerStale = m_orderKeysStale = m_orderCache.stale = m_orderItemIndexStale = false;
    }
    void Reset() { ResetJobState(); }
    // "offer" (present), then the stale caches: "offer stale", "order keys", "orders", "order
    // items".
    std::string State() const
    {
        std::string state = m_offer.Present ? "offer" : "none";
        // The flags are copied into pairs of the same type, which the braced list requires. With
        // only the order keys and orders stale, the result is "offer,order keys,orders".
        for (const auto& [stale, name] : {std::pair{m_offerStale, "offer stale"}, std::pair{m_orderKeysStale, "order keys"},
                 std::pair{m_orderCache.stale, "orders"}, std::pair{m_orderItemIndexStale, "order items"}})
            if (stale)
                state += std::string(",") + name;
        return state;
    }
};

struct CacheCase {
    const char* name;
    // A plain function pointer, so the lambdas of the cases must not capture anything.
    void (*step)(CacheStateBackEnd&);
    const char* state;
};

class CacheState : public sqlbackendtest::SqlBackEndTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(CacheState, AfterTheStep)
{
    sqlbackendtest::EnsureApplication();
    CacheStateBackEnd backEnd(Server(), nullptr);
    EXPECT_EQ(backEnd.State(), "none,offer stale,order keys,orders,order items") << "a new back end has read nothing";
    backEnd.MakeCurrent();

    GetParam().step(backEnd);

    EXPECT_EQ(backEnd.State(), GetParam().state);
}

// The state is read after the matching Unfreeze. Level 0 leaves everything current, level 1 makes
// the order keys and the orders stale but spares the offer and the order items, and a reset gives
// the same state as a new back end.
INSTANTIATE_TEST_SUITE_P(Steps, CacheState,
    ::testing::Values(
        CacheCase{"Freeze0",
            [](CacheStateBackEnd& b) {
                b.Freeze(0);
                b.Unfreeze(0);
            },
            "offer"},
        CacheCase{"Freeze1",
            [](CacheStateBackEnd& b) {
                b.Freeze(1);
                b.Unfreeze(1);
            },
            "offer,order keys,orders"},
        CacheCase{"Reset", [](CacheStateBackEnd& b) { b.Reset(); }, "none,offer stale,order keys,orders,order items"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
