// The SQL back end's auxiliary bitmap store on the test server: making a job's store in a file
// or in the MySQL tables with the sizes of its image sets, attaching it, finding its file in
// the job's folders, and bitmaps that go through either store and back.

#include "document/documentbitmaps.h"
#include "document/sql/casename.h"
#include "document/sql/sqlmessagecapture.h"
#include "document/sqlbackend/auxiliarybitmaps.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/errors/myexception.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <string>

namespace {

using sql::Value;
using Sizes = CTheDocumentSQL::ImageSizeList;

// Gives each test a job named Spring, a back end opened on it and a temporary folder that is
// deleted with the fixture. No auxiliary store exists at the start; each test creates or attaches
// its own.
class AuxiliaryStoreOfAJob : public sqlbackendtest::SqlBackEndTest {
protected:
    void SetUp() override
    {
        SqlBackEndTest::SetUp();
        // Skipping or a fatal failure in the base SetUp only returns from that function, so
        // without this check the code below would run with no database or connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        job = AddJob("Spring", "ABCDEFGH");
        backEnd = MakeBackEnd();
        backEnd->OpenAs(job, QStringLiteral("Spring"));
    }

    // A sub-sample of the image set with its sizes (size, quality).
    void AddSubSample(int id, int imageSet, bool isDefault, const Sizes& sizes)
    {
        // The image set, -1 or -2 in these tests, is stored as the sub-sample's Type. This row
        // goes in before the sizes that refer to it.
        Run("INSERT INTO SubSamples (SubSampleID,Type,Description,IsDefault) VALUES (" + std::to_string(id) + ","
            + std::to_string(imageSet) + ",'s'," + (isDefault ? "1" : "0") + ")");
        for (const auto& [size, quality] : sizes)
            Run("INSERT INTO SubSampleSizes (SubSampleID,Size,Quality) VALUES (" + std::to_string(id) + ","
                + std::to_string(size) + "," + std::to_string(quality) + ")");
    }

    // The ImageSizes rows of the file, (type, size, quality) in order.
    static std::vector<std::array<int, 3>> FileSizes(const QString& path)
    {
        // Opens the file directly rather than through the back end, so the rows show what was
        // written and not what the back end remembers.
        auto store = OpenAuxiliaryFile(path, false, false);
        EXPECT_TRUE(store);
        std::vector<std::array<int, 3>> rows;
        // ASSERT_TRUE works only in functions returning void, so the failure is recorded with
        // EXPECT_TRUE and the function leaves by hand.
        if (!store)
            return rows;
        auto result = store->Connection().Query("SELECT Type,Size,Quality FROM ImageSizes ORDER BY Type,Size");
        while (result->Next()) {
            std::array<int, 3> row{};
            for (int column = 0; column < 3; ++column) {
                Value value;
                result->GetColumn(column, &value);
                row[column] = value.ToInt();
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::int32_t job = 0;
    std::unique_ptr<sqlbackendtest::OpenedSqlBackEnd> backEnd;
    QTemporaryDir folder;
};

TEST_F(AuxiliaryStoreOfAJob, ANewFileHoldsTheSizesOfBothImageSets)
{
    // Set -2 has sub-sample 2 as its default and set -1 has 3. The calls below pass 4, which
    // belongs to set -1 without being its default, so set -1 must take the sizes of 4 while set -2
    // falls back on 2. Sizes go in with the largest first and are expected with the smallest
    // first, which also checks the sorting.
    AddSubSample(1, -2, false, {{800, 5}});
    AddSubSample(2, -2, true, {{1600, 2}, {400, 8}});
    AddSubSample(3, -1, true, {{3000, 3}});
    AddSubSample(4, -1, false, {{2000, 4}, {500, 9}});
    EXPECT_FALSE(backEnd->UsesAuxiliary());
    EXPECT_FALSE(backEnd->OpenAuxiliary(false, false));

    // The folders of the path are made, and a file already there is replaced.
    const QString path = folder.filePath(QStringLiteral("Jobs/2024/Spring.auxiliary"));
    ASSERT_TRUE(backEnd->CreateAuxiliaryStore(QStringLiteral("Spring"), path, 4));
    {
        // Puts a marker row into the first file, to show later that the second creation did not
        // keep it. The scope closes the store before its file is replaced.
        auto store = backEnd->OpenAuxiliary(true, false);
        ASSERT_TRUE(store);
        store->Prepare("REPLACE INTO Masks (ExtMaskID,Filename,Image) VALUES(1,'m','x')")->Execute();
    }
    ASSERT_TRUE(backEnd->CreateAuxiliaryStore(QStringLiteral("Spring"), path, 4));

    EXPECT_TRUE(backEnd->UsesAuxiliary());
    EXPECT_EQ(backEnd->GetAuxiliaryImageSizes(-1), (Sizes{{500, 9}, {2000, 4}})) << "the chosen sub-sample";
    EXPECT_EQ(backEnd->GetAuxiliaryImageSizes(-2), (Sizes{{400, 8}, {1600, 2}})) << "the set's default";
    EXPECT_EQ(
        FileSizes(path), (std::vector<std::array<int, 3>>{{-2, 400, 8}, {-2, 1600, 2}, {-1, 500, 9}, {-1, 2000, 4}}));
    auto store = backEnd->OpenAuxiliary(false, false);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsFile());
    EXPECT_TRUE(store->Prepare("SELECT Image FROM Masks")->Execute()->ScalarValue(false).IsNull())
        << "the old file's bitmaps are gone";
}

// One way of marking the two sub-samples of set -2, with the sizes expected for it. When any is
// false no sub-samples are added and the two flags have no effect.
struct DefaultCase {
    const char* name;
    bool firstIsDefault;
    bool secondIsDefault;
    bool any;
    Sizes sizes;
};

class DefaultSubSample : public AuxiliaryStoreOfAJob, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultSubSample, IsTheMarkedOneElseTheLowestId)
{
    const DefaultCase& c = GetParam();
    if (c.any) {
        // Each sub-sample has a single size, so the result tells which one was picked: 700 means
        // id 7 and 900 means id 9. Sub-sample 5 has the lowest id and is marked, but belongs to
        // set -1, so a choice that ignored the set would give 500.
        AddSubSample(7, -2, c.firstIsDefault, {{700, 1}});
        AddSubSample(9, -2, c.secondIsDefault, {{900, 1}});
        AddSubSample(5, -1, true, {{500, 1}});
    }
    ASSERT_TRUE(
        backEnd->CreateAuxiliaryStore(QStringLiteral("Spring"), folder.filePath(QStringLiteral("a.auxiliary")), 0));
    EXPECT_EQ(backEnd->GetAuxiliaryImageSizes(-2), c.sizes);
}

// The case name becomes the last part of the test's name, so it must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultSubSample,
    ::testing::Values(DefaultCase{"Marked", false, true, true, {{900, 1}}},
        DefaultCase{"NoneMarked", false, false, true, {{700, 1}}}, DefaultCase{"NoSubSample", false, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuxiliaryStoreOfAJob, WithoutANameTheStoreIsTheMySqlTablesOfTheJob)
{
    AddSubSample(1, -2, true, {{400, 8}, {1600, 2}});
    AddSubSample(2, -1, true, {{3000, 3}});
    // The tables hold the sizes of all jobs together, told apart by JobID, so the counts are taken
    // per job.
    const std::string sizes = "SELECT COUNT(*) FROM "
        + Connection().QuoteIdentifier(GetAuxiliaryDbName(Database().Name())) + ".ImageSizes WHERE JobID=";
    // The server hands out the other job's id: a cluster steps ids by its node count.
    const std::int32_t otherJob = AddJob("Autumn", "BBBBBBBB");
    auto other = MakeBackEnd();
    other->OpenAs(otherJob, QStringLiteral("Autumn"));
    // The other job's store is made first, so that its rows are there to be lost if making this
    // job's store cleared too much.
    ASSERT_TRUE(other->CreateAuxiliaryStore(QString(), QString(), 0));

    ASSERT_TRUE(backEnd->CreateAuxiliaryStore(QString(), QString(), 0));
    ASSERT_TRUE(backEnd->CreateAuxiliaryStore(QString(), QString(), 0));
    // Two sizes of set -2 and one of set -1 make 3; a second creation that only added rows would
    // give 6. Sub-samples are not tied to a job, so the other job has 3 as well.
    EXPECT_EQ(Run(sizes + std::to_string(job))->ScalarValue(true).ToInt(), 3) << "made anew, not added to";
    EXPECT_EQ(Run(sizes + std::to_string(otherJob))->ScalarValue(true).ToInt(), 3) << "the other job's sizes stay";
    auto store = backEnd->OpenAuxiliary(true, false);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsFile());

    // A fresh back end has to read the sizes from the tables, whereas the one that made the store
    // might still hold them in memory.
    auto attaching = MakeBackEnd();
    attaching->OpenAs(job, QStringLiteral("Spring"));
    ASSERT_TRUE(attaching->AttachAuxiliaryStore(QString(), QString()));
    EXPECT_TRUE(attaching->UsesAuxiliary());
    EXPECT_EQ(attaching->GetAuxiliaryImageSizes(-2), (Sizes{{400, 8}, {1600, 2}}));
    EXPECT_EQ(attaching->GetAuxiliaryImageSizes(-1), (Sizes{{3000, 3}}));
}

TEST_F(AuxiliaryStoreOfAJob, AttachingOpensTheFileForReadingOnly)
{
    // Must exist before the first attempt to attach, because the count at the end covers the
    // messages of the whole test.
    sqltest::SqlMessageCapture messages;
    AddSubSample(1, -1, true, {{3000, 3}});
    const QString path = folder.filePath(QStringLiteral("Spring.auxiliary"));
    EXPECT_FALSE(backEnd->AttachAuxiliaryStore(QStringLiteral("Spring"), path));
    EXPECT_FALSE(backEnd->UsesAuxiliary());
    EXPECT_FALSE(QFileInfo::exists(path)) << "attaching makes no file";

    // A temporary back end makes the file and is gone after this statement, so backEnd itself has
    // only ever attached the store.
    ASSERT_TRUE(MakeBackEnd()->CreateAuxiliaryStore(QStringLiteral("Spring"), path, 0));
    ASSERT_TRUE(backEnd->AttachAuxiliaryStore(QStringLiteral("Spring"), path));
    EXPECT_EQ(backEnd->GetAuxiliaryImageSizes(-1), (Sizes{{3000, 3}}));
    // Set -2 has no sub-sample here, which gives an empty list and does not keep the store from
    // attaching.
    EXPECT_EQ(backEnd->GetAuxiliaryImageSizes(-2), Sizes());
    auto store = backEnd->OpenAuxiliary(false, false);
    ASSERT_TRUE(store);
    EXPECT_THROW(store->Prepare("DELETE FROM ImageSizes")->Execute(), sql::Sqlite::Error) << "read-only";
    EXPECT_EQ(messages.Texts().size(), 1u);
}

TEST_F(AuxiliaryStoreOfAJob, TheFileIsFoundInTheJobsFolders)
{
    // Put into a path unchanged, this description would turn account/../outside into the outside
    // folder, where a file of the right name is waiting.
    const std::int32_t season = Insert("INSERT INTO Seasons (Code,Description) VALUES ('S24','../outside')");
    const std::int32_t account = Insert("INSERT INTO Accounts (Code) VALUES ('A')");
    backEnd->OpenAs(job, QStringLiteral("Spring"), season, 0, account);
    const QString root = folder.path();
    for (const char* sub : {"empty", "Spring", "account", "outside"})
        ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(sub)));
    // Empty files are enough, as the search is tested only for the path it returns. Each temporary
    // QFile closes its file at the end of the statement.
    for (const char* sub : {"Spring", "account", "outside"})
        QFile(root + u'/' + QString::fromLatin1(sub) + QStringLiteral("/Spring.auxiliary")).open(QIODevice::WriteOnly);

    auto insert
        = Connection().Prepare("INSERT INTO Paths (Type,Path,Sequence,SeasonID,AccountID) VALUES (?,?,?,?,?)", 5);
    // A season or account of 0 means that the row belongs to none, which the last argument of
    // BindValue passes on. The parameters hide the outer variables of the same names.
    const auto addPath = [&](int type, const QString& path, int sequence, int season, int account) {
        insert->BindValue(0, Value::FromInt32(type));
        insert->BindValue(1, Value::FromString(path));
        insert->BindValue(2, Value::FromInt32(sequence));
        insert->BindValue(3, Value::FromInt32(season), season != 0);
        insert->BindValue(4, Value::FromInt32(account), account != 0);
        insert->Execute();
    };
    // A season's description that leads up stays one element of its folder.
    addPath(0, root + QStringLiteral("/account/@<Season>"), 0, season, 0);
    addPath(0, root + QStringLiteral("/empty"), 1, season, 0);
    addPath(0, root + QStringLiteral("/@+"), 2, season, 0);
    addPath(1, root + QStringLiteral("/outside"), 0, 0, 0);
    // The first row must not lead outside and the second names a folder without the file, so the
    // third, which resolves to the Spring folder, gives the answer. The row of type 1 names a
    // folder that does hold the file, yet must not be chosen.
    EXPECT_EQ(backEnd->FindAuxiliaryFile(QStringLiteral("Spring.auxiliary")),
        root + QStringLiteral("/Spring/Spring.auxiliary"));

    // Sequence 5 comes after the season's 0 to 2, so this folder can win only because account rows
    // go before season rows.
    addPath(0, root + QStringLiteral("/account"), 5, 0, account);
    EXPECT_EQ(backEnd->FindAuxiliaryFile(QStringLiteral("Spring.auxiliary")),
        root + QStringLiteral("/account/Spring.auxiliary"))
        << "the account's folders first";
    EXPECT_EQ(backEnd->FindAuxiliaryFile(QStringLiteral("Autumn.auxiliary")), QString());
}

// Attach takes over the reference the new object starts with; assigning the raw pointer would
// count a second one and leak the stream. The stream works on the caller's array, which must
// outlive it.
ComPtr<CBytes_IStream> StreamOver(QByteArray* bytes)
{
    ComPtr<CBytes_IStream> stream;
    stream.Attach(new CBytes_IStream(bytes));
    return stream;
}

QByteArray PngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

struct RoundTripCase {
    const char* name;
    bool file;
};

class BitmapRoundTrip : public AuxiliaryStoreOfAJob, public ::testing::WithParamInterface<RoundTripCase> {};

// Encodes a picture, stores the bytes as a blob, reads them back and decodes them. The bytes must
// match exactly, while the decoded picture is compared only by its width and height.
TEST_P(BitmapRoundTrip, GoesThroughTheStoreAndBack)
{
    qyvImage::RegisterImagingEngine();
    const QString path = GetParam().file ? folder.filePath(QStringLiteral("Spring.auxiliary")) : QString();
    ASSERT_TRUE(backEnd->CreateAuxiliaryStore(GetParam().file ? QStringLiteral("Spring") : QString(), path, 0));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    ComPtr<qyvImage::IBitmapPersist> bitmap = LoadBitmapFromBytes(PngOf(picture));
    ASSERT_TRUE(bitmap);

    QByteArray encoded;
    {
        // The scope releases the stream before the bytes written through it are used.
        const ComPtr<CBytes_IStream> sink = StreamOver(&encoded);
        ASSERT_TRUE(SaveBitmapToStream(ComPtr<qyvImage::IImage>(bitmap.Get()), *sink.Get(), 2));
    }
    ASSERT_FALSE(encoded.isEmpty());
    {
        // The writing store is closed at the end of this scope, and the bytes are read back
        // through a newly opened one.
        auto store = backEnd->OpenAuxiliary(true, false);
        ASSERT_TRUE(store);
        // SQLite and MySQL both understand REPLACE, so one statement serves both stores.
        auto replace = store->Prepare("REPLACE INTO Images(ExtImageID,Filename,Size,Quality,Image) VALUES(?,?,?,?,?)");
        replace->BindValue(0, Value::FromInt32(41));
        replace->BindValue(1, Value::FromString(QStringLiteral("IMG_0041.JPG")));
        replace->BindValue(2, Value::FromInt32(1600));
        replace->BindValue(3, Value::FromInt32(2));
        replace->BindValue(4, Value::FromBlob(encoded));
        replace->Execute();
    }
    auto store = backEnd->OpenAuxiliary(false, false);
    ASSERT_TRUE(store);
    // Picks the largest stored size within the limit: the row of 1600 fits under 2000, while a
    // limit of 1000 would find nothing.
    auto select = store->Prepare("SELECT Image FROM Images WHERE ExtImageID=? AND Size<=? ORDER BY Size DESC LIMIT 1");
    select->BindValue(0, Value::FromInt32(41));
    select->BindValue(1, Value::FromInt32(2000));
    QByteArray stored = QByteArray::fromStdString(select->Execute()->ScalarValue(true).ToStdString());
    EXPECT_EQ(stored, encoded);

    const ComPtr<CBytes_IStream> source = StreamOver(&stored);
    const ComPtr<qyvImage::IBitmapPersist> loaded = LoadBitmapFromStream(*source.Get());
    ASSERT_TRUE(loaded);
    // Starting from 0 makes a getter that sets nothing fail the comparison below.
    std::int32_t width = 0;
    std::int32_t height = 0;
    loaded->GetWidth(&width);
    loaded->GetHeight(&height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
}

INSTANTIATE_TEST_SUITE_P(Stores, BitmapRoundTrip,
    ::testing::Values(RoundTripCase{"AuxiliaryFile", true}, RoundTripCase{"MySqlTables", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AuxiliaryBitmaps, NoBytesOrNoPictureGiveNoBitmap)
{
    qyvImage::RegisterImagingEngine();
    QByteArray none;
    const ComPtr<CBytes_IStream> empty = StreamOver(&none);
    EXPECT_FALSE(LoadBitmapFromStream(*empty.Get()));
    QByteArray text("no picture");
    const ComPtr<CBytes_IStream> garbage = StreamOver(&text);
    EXPECT_FALSE(LoadBitmapFromStream(*garbage.Get()));
    // The stream serves only as a valid target here, so the missing image is what makes saving
    // fail.
    EXPECT_FALSE(SaveBitmapToStream(nullptr, *garbage.Get(), 2));
}

} // namespace
