// The graphics of an SQL job on the test server: one row and one full copy per picture, the
// full picture read from the auxiliary store (a file or the MySQL tables) or else from the
// source file, vector drawings through the row and the store, the ids of what is handed out,
// and what is read of a key before and after it is added.

#include "document/graphicid.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/graphics/graphic.h"
#include "foundation/testpictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

namespace {

// A picture larger than the row keeps for display, so that the full one can be told apart.
constexpr int kFullWidth = 600;
// Only the width is compared, through WidthOf. The height just has to make a valid picture.
constexpr int kFullHeight = 400;

// The lengths count the terminating zero: "graphic/" has 8 characters and 9 bytes are taken, and
// the next two take 17 for 16 and 14 for 13. The zero byte is part of the prefix that goes into
// the id, so without it the expected ids would not match.
const QByteArray kRecordPrefix("graphic/", 9);
const QByteArray kAuxiliaryPrefix("sql/graphic/aux/", 17);
const QByteArray kSourcePrefix("graphic/file/", 14);

// Gives 0 for a vector drawing or an empty graphic. A check that a width is below the full one
// would pass for these too, so the tests look at the kind first.
std::int32_t WidthOf(const CGraphic& graphic)
{
    std::int32_t width = 0;
    if (graphic.GetBitmap())
        graphic.GetBitmap()->GetWidth(&width);
    return width;
}

// A job whose auxiliary store is a file (with the parameter) or the MySQL tables.
class SqlGraphicsTest : public sqlbackendtest::SqlBackEndTest {
protected:
    // The plain tests run on the MySQL tables; the file store is chosen by OpenJob's parameter.
    void SetUp() override { OpenJob(false); }

    // Runs the base's SetUp itself, so a SetUp override in a derived class has to call OpenJob
    // alone and not the base as well.
    void OpenJob(bool auxiliaryFile)
    {
        SqlBackEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Comes before the back end is made and before a test builds its first picture.
        testpictures::RegisterEngines();
        ASSERT_TRUE(folder.isValid());
        backEnd = MakeBackEnd();
        backEnd->OpenAs(AddJob("Spring", "ABCDEFGH"), QStringLiteral("Spring"));
        // A name and a path make the store a file in the temporary folder, while two empty strings
        // choose the MySQL tables. A failure here is fatal, as the tests need the store.
        ASSERT_TRUE(auxiliaryFile ? backEnd->CreateAuxiliaryStore(QStringLiteral("Spring"),
                                        folder.filePath(QStringLiteral("Spring.auxiliary")), 0)
                                  : backEnd->CreateAuxiliaryStore(QString(), QString(), 0));
    }

    // The graphic starts with an empty id, so an id found on a graphic read back was given by the
    // back end.
    CGraphic Picture(QRgb color, std::int32_t maskColor = CGraphic::kNoColor)
    {
        return CGraphic(testpictures::Solid(color, kFullWidth, kFullHeight).Get(), maskColor, GraphicId{});
    }

    // Writes a real PNG of the full size and returns its path for use as a source. The check is an
    // EXPECT because gtest's ASSERT macros return without a value and do not compile in a function
    // that has a result.
    QString WritePicture(const QString& name, QRgb color)
    {
        QImage picture(kFullWidth, kFullHeight, QImage::Format_RGB32);
        picture.fill(color);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    // The first column of the statement's row in the job's auxiliary store, as text.
    std::string AuxiliaryScalar(const std::string& statement)
    {
        const auto store = backEnd->OpenAuxiliary(false, false);
        EXPECT_TRUE(store);
        // A failed EXPECT does not stop the function, so the null store has to be caught here
        // before it is used.
        if (!store)
            return std::string();
        return FirstColumn(*store->Prepare(statement)->Execute());
    }

    std::string Scalar(const std::string& statement) { return FirstColumn(*Run(statement)); }

    // Keeps three outcomes apart: no row at all, a NULL, and a value. A query that finds nothing
    // thus cannot pass for one that finds an empty text.
    static std::string FirstColumn(sql::Result& result)
    {
        if (!result.Next())
            return "no row";
        sql::Value value;
        result.GetColumn(0, &value);
        return value.IsNull() ? "NULL" : value.ToStdString();
    }

    std::unique_ptr<sqlbackendtest::OpenedSqlBackEnd> backEnd;
    QTemporaryDir folder;
};

// --- One row and one full copy per picture ----------------------------------------------------

class TheSamePictureTwice : public SqlGraphicsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { OpenJob(GetParam()); }
};

// Blue is added twice and green once. Two rows, two full copies and an equal key for both blue
// adds show that the key follows from the picture.
TEST_P(TheSamePictureTwice, LeavesOneRowOneFullCopyAndOneKey)
{
    const QString first = backEnd->AddGraphic(Picture(qRgb(0, 0, 255)), QString());
    const QString second = backEnd->AddGraphic(Picture(qRgb(0, 0, 255)), QString());
    const QString other = backEnd->AddGraphic(Picture(qRgb(0, 255, 0)), QString());

    ASSERT_EQ(first, second);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Graphics"), "2");
    EXPECT_EQ(AuxiliaryScalar("SELECT COUNT(*) FROM Graphics"), "2") << "one full copy per graphic";
    // The keys come back in ascending order. Which of the two is smaller is not known beforehand,
    // so the expected list is sorted with min and max.
    EXPECT_EQ(backEnd->GetGraphicKeys(), (QList<QString>{std::min(first, other), std::max(first, other)}));
}

INSTANTIATE_TEST_SUITE_P(Stores, TheSamePictureTwice, ::testing::Values(true, false),
    [](const auto& info) { return std::string(info.param ? "AuxiliaryFile" : "MySqlTables"); });

TEST_F(SqlGraphicsTest, TheSourceAndKeysReadBackTheLastSource)
{
    // The source is handed back as it was given, and the second add of the same picture replaces
    // it in place of making a second row.
    const QString key = backEnd->AddGraphic(Picture(qRgb(0, 0, 255)), QStringLiteral("C:\\Pictures\\First.png"));
    backEnd->AddGraphic(Picture(qRgb(0, 0, 255)), QStringLiteral("Second.jpg"));

    EXPECT_EQ(backEnd->GetGraphicSource(key), QStringLiteral("Second.jpg"));
    EXPECT_EQ(backEnd->GetGraphicKeys(), QList<QString>{key});
}

TEST_F(SqlGraphicsTest, KeysThatDifferByCaseAloneAreTwoGraphics)
{
    // Selecting from Jobs fills in the id of the one job that the fixture added, so each statement
    // inserts one row.
    Run("INSERT INTO Graphics (GraphicKey,JobID,Source) SELECT 'abcdefghijklmnopqrstuv',JobID,'lower.png' FROM Jobs");
    Run("INSERT INTO Graphics (GraphicKey,JobID,Source) SELECT 'ABCDEFGHIJKLMNOPQRSTUV',JobID,'upper.png' FROM Jobs");

    // MySQL's usual collations ignore case. With one of these on the key column the two keys would
    // clash or each lookup could find the other's row.
    EXPECT_EQ(backEnd->GetGraphicSource(QStringLiteral("abcdefghijklmnopqrstuv")), QStringLiteral("lower.png"));
    EXPECT_EQ(backEnd->GetGraphicSource(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV")), QStringLiteral("upper.png"));
}

// --- The full picture -------------------------------------------------------------------------

TEST_F(SqlGraphicsTest, WithoutSourceTheFullPictureComesFromTheAuxiliaryStore)
{
    // The mask colour is 0, a valid colour that a test for zero would take for none. It has to
    // survive in the row and in the store. The empty source sends the full copy to the store.
    const QString key = backEnd->AddGraphic(Picture(qRgb(255, 0, 0), 0), QString());

    const CGraphicEntry shown = backEnd->GetGraphic(key, false);
    const CGraphicEntry full = backEnd->GetGraphic(key, true);

    EXPECT_EQ(shown.Graphic.GetKind(), CGraphic::Bitmap);
    EXPECT_LT(WidthOf(shown.Graphic), kFullWidth) << "the row keeps a reduced copy";
    EXPECT_EQ(shown.Graphic.GetTransparentColor(), 0) << "0 is a colour; only -1 means none";
    // The two forms share the key but not the prefix, so the reduced and the full picture have
    // different ids and can be told apart by them.
    EXPECT_EQ(CGraphic(shown.Graphic).GetId(), MakeGraphicId(kRecordPrefix, key));
    EXPECT_EQ(full.Graphic.GetKind(), CGraphic::Bitmap);
    EXPECT_EQ(WidthOf(full.Graphic), kFullWidth);
    EXPECT_EQ(full.Graphic.GetTransparentColor(), 0);
    EXPECT_EQ(CGraphic(full.Graphic).GetId(), MakeGraphicId(kAuxiliaryPrefix, key));
}

TEST_F(SqlGraphicsTest, WithSourceTheFullPictureComesFromTheFileWhileItIsThere)
{
    const QString path = WritePicture(QStringLiteral("logo.png"), qRgb(0, 128, 0));
    const QString key = backEnd->AddGraphic(Picture(qRgb(0, 128, 0)), path);
    // The source file exists, so the full picture can be read from there and no copy is stored.
    ASSERT_EQ(AuxiliaryScalar("SELECT COUNT(*) FROM Graphics"), "0") << "nothing reaches the auxiliary store";

    const CGraphicEntry full = backEnd->GetGraphic(key, true);
    EXPECT_EQ(full.Name, path);
    EXPECT_EQ(WidthOf(full.Graphic), kFullWidth);
    // The id of a picture read from its source is built on the path and not on the key.
    EXPECT_EQ(CGraphic(full.Graphic).GetId(), MakeGraphicId(kSourcePrefix, path));
    EXPECT_EQ(backEnd->GetGraphicSourcePath(key), path);

    // A job read anew finds the file gone.
    ASSERT_TRUE(QFile::remove(path));
    // The full picture was already read above. Without clearing, the answer could still come from
    // memory and hide that the file is gone.
    backEnd->ClearEntityCaches();
    EXPECT_EQ(backEnd->GetGraphic(key, true).Graphic.GetKind(), CGraphic::Empty)
        << "no fall back to the reduced copy";
    EXPECT_EQ(backEnd->GetGraphic(key, false).Graphic.GetKind(), CGraphic::Bitmap);
    // The path is given while the file exists. Once it is gone the result is empty, though the row
    // is still there.
    EXPECT_EQ(backEnd->GetGraphicSourcePath(key), QString());
}

TEST_F(SqlGraphicsTest, AVectorDrawingGoesThroughTheRowAndTheStore)
{
    // The length is given so that the array does not depend on a terminating zero: 4 bytes and 16
    // characters make 20. The space after the last escape also ends it, as a hex digit there would
    // be read as part of it.
    const QByteArray bytes("\xd7\xcd\xc6\x9a stored metafile", 20);
    const QString key = backEnd->AddGraphic(CGraphic(testpictures::Drawing(bytes).Get(), GraphicId{}), QString());

    // The first 1 says that the row has no bitmap, the second that its vector column equals the 20
    // bytes, written here in hex.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS(',',Bitmap IS NULL,Vector=" + std::string("x'd7cdc69a2073746f726564206d65746166696c65'")
                     + ") FROM Graphics"),
        "1,1");
    EXPECT_EQ(AuxiliaryScalar("SELECT Vector FROM Graphics"), bytes.toStdString());
    // A drawing is not reduced for display, so both forms have to give the same bytes and differ
    // in the id alone.
    for (const bool withBitmaps : {false, true}) {
        const CGraphicEntry entry = backEnd->GetGraphic(key, withBitmaps);
        ASSERT_EQ(entry.Graphic.GetKind(), CGraphic::Vector) << withBitmaps;
        EXPECT_EQ(testpictures::SavedDrawing(entry.Graphic.GetVector()), bytes) << withBitmaps;
        EXPECT_EQ(CGraphic(entry.Graphic).GetId(), MakeGraphicId(withBitmaps ? kAuxiliaryPrefix : kRecordPrefix, key));
    }
}

// --- Keys that the job does not hold, and keys read before they were added -------------------

TEST_F(SqlGraphicsTest, AnUnknownKeyIsAFileGraphic)
{
    const QString path = WritePicture(QStringLiteral("plain.png"), qRgb(9, 9, 9));

    // The text has 22 characters, like a key, but is neither a key of the job nor a file. The
    // result is an empty graphic and no exception.
    EXPECT_EQ(backEnd->GetGraphic(QStringLiteral("NoSuchKeyNoSuchKeyNoSu"), true).Graphic.GetKind(), CGraphic::Empty);
    const CGraphicEntry file = backEnd->GetGraphic(path, false);
    EXPECT_EQ(file.Graphic.GetKind(), CGraphic::Bitmap);
    EXPECT_EQ(file.Path, path);
    // A file asked for by its path gets the prefix of a row's picture and the path in place of the
    // key. The source prefix belongs to full pictures.
    EXPECT_EQ(CGraphic(file.Graphic).GetId(), MakeGraphicId(kRecordPrefix, path));
}

TEST_F(SqlGraphicsTest, AGraphicAskedForBeforeItWasAddedIsReadAnew)
{
    const CGraphic picture = Picture(qRgb(40, 50, 60));
    const QString key = backEnd->AddGraphic(picture, QStringLiteral("First.png"));
    // Forget the row, ask for the key while the job has none, then add it again.
    Run("DELETE FROM Graphics");
    // The DELETE went past the back end, so what it read of the key has to be forgotten before the
    // next two lines can find nothing.
    backEnd->ClearEntityCaches();
    ASSERT_EQ(backEnd->GetGraphicSource(key), QString());
    ASSERT_EQ(backEnd->GetGraphic(key, false).Graphic.GetKind(), CGraphic::Empty);

    // The two questions above may have left a remembered "nothing" for this key. The add has to
    // drop it, or the new row would stay unseen.
    backEnd->AddGraphic(picture, QStringLiteral("Second.png"));

    EXPECT_EQ(backEnd->GetGraphicSource(key), QStringLiteral("Second.png"));
    EXPECT_EQ(backEnd->GetGraphic(key, false).Graphic.GetKind(), CGraphic::Bitmap);
}

TEST_F(SqlGraphicsTest, AddingAgainReplacesWhatWasReadOfTheKey)
{
    const CGraphic picture = Picture(qRgb(40, 50, 60));
    const QString key = backEnd->AddGraphic(picture, QStringLiteral("First.png"));
    // Both forms are read first, so that the second add has to replace each of them. Refreshing
    // one alone would leave First.png in the other.
    ASSERT_EQ(backEnd->GetGraphic(key, false).Name, QStringLiteral("First.png"));
    ASSERT_EQ(backEnd->GetGraphic(key, true).Name, QStringLiteral("First.png"));

    backEnd->AddGraphic(picture, QStringLiteral("Second.png"));

    EXPECT_EQ(backEnd->GetGraphic(key, false).Name, QStringLiteral("Second.png"));
    EXPECT_EQ(backEnd->GetGraphic(key, true).Name, QStringLiteral("Second.png"));
}

TEST_F(SqlGraphicsTest, RemovingAGraphicKeepsItsRowAndKey)
{
    const QString key = backEnd->AddGraphic(Picture(qRgb(1, 2, 3)), QString());

    // The call neither deletes the row nor hides the key, so the picture can still be shown
    // afterwards.
    backEnd->RemoveGraphic(key);

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Graphics"), "1");
    EXPECT_EQ(backEnd->GetGraphicKeys(), QList<QString>{key});
    EXPECT_EQ(backEnd->GetGraphic(key, false).Graphic.GetKind(), CGraphic::Bitmap);
}

} // namespace
