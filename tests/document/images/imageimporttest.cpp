// Images imported into the group set of a job file and of an SQL job by the import placement:
// where each arrival lands, how the placement moves on, and what a failure leaves.

#include "com/classregistry.h"
#include "com/multiinterfaceobject.h"
#include "document/images/imageimportplacement.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfileimagefixture.h"
#include "document/sqlbackend/sqlimagejob.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Mode = ImageImportPlacement::Mode;

// The argument order is mode, reverse, position; the tables below pass -1 as the position wherever
// the mode is kToEnd.
ImageImportPlacement Placement(std::int32_t mode, bool reverse, std::int32_t position)
{
    ImageImportPlacement placement;
    placement.mode = mode;
    placement.reverse = reverse;
    placement.position = position;
    return placement;
}

// There is no separate count of arrivals: the length of finalPlaces says how many images are
// imported. finalCount is then existing plus arrivals, less the images replaced, so 3 existing and
// 2 arrivals with one replacement give 4.
struct ImportCase {
    const char* name;
    int existing;
    ImageImportPlacement placement;
    // Where each arrival stands in the set once all arrived, 0-based.
    std::vector<int> finalPlaces;
    int finalCount;
    ImageImportPlacement after;
};

// GoogleTest finds this by the argument's type and prints the case by its name in messages instead
// of dumping its bytes.
void PrintTo(const ImportCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the first case the first arrival takes place 2 of 3 and the placement turns to kToEnd with
// position -1, so the second lands at 3. With a reversed insert the position stays 1, so the
// second arrival pushes the first on to 2, which gives {2, 1}. A reversed append puts each arrival
// at 0, so the first of three ends at 2.
const ImportCase kImportCases[] = {
    {"ReplaceOnTheLastReplacesItThenAppends", 3, Placement(Mode::kReplace, false, 2), {2, 3}, 4,
     Placement(Mode::kToEnd, false, -1)},
    {"ReplaceInReverseFromTheFirstReplacesItThenAppends", 3, Placement(Mode::kReplace, true, 0), {0, 3}, 4,
     Placement(Mode::kToEnd, false, -1)},
    {"InsertFromTwoPutsArrivalsInOrder", 4, Placement(Mode::kInsert, false, 2), {2, 3, 4}, 7,
     Placement(Mode::kInsert, false, 5)},
    {"InsertInReverseKeepsThePosition", 3, Placement(Mode::kInsert, true, 1), {2, 1}, 5,
     Placement(Mode::kInsert, true, 1)},
    {"AppendInReversePutsEachFirst", 2, Placement(Mode::kToEnd, true, -1), {2, 1, 0}, 5,
     Placement(Mode::kToEnd, true, -1)},
    {"AppendGoesToTheEnd", 1, Placement(Mode::kToEnd, false, -1), {1, 2}, 3, Placement(Mode::kToEnd, false, -1)},
};

// The tests call this inside EXPECT_TRUE. EXPECT_EQ compares within GoogleTest's own templates,
// where an operator from this unnamed namespace is not found for a type declared outside it.
bool operator==(const ImageImportPlacement& left, const ImageImportPlacement& right)
{
    return left.mode == right.mode && left.reverse == right.reverse && left.position == right.position;
}

// A job file whose document works through the fixture's back end.
class JobFileImport : public JobFileImages {
protected:
    JobFileImport()
    {
        sqlbackendtest::EnsureApplication();
        // The back end is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete a member.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    }
    // Detaches the document before the fixture's members go, so that it does not keep pointing at
    // a back end that is being destroyed.
    ~JobFileImport() override { document.SetImpl(nullptr); }

    CTheDocument& Doc() { return document; }
    void AddExisting() { Insert(kGroupImages); }
};

class SqlImport : public sqlbackendtest::SqlImageJob {
protected:
    void SetUp() override
    {
        // The base opens the job first. The engine and the placement are shared by the whole
        // process, so both are put into a known state here before each test.
        SqlImageJob::SetUp();
        qyvImage::RegisterImagingEngine();
        GetImageImportPlacement() = ImageImportPlacement();
    }
    CTheDocument& Doc() { return Document(); }
    // Rows are numbered 1, 2, 3 and so on, as the counter is raised before use, which gives the
    // existing images a definite order for the arrivals to be placed against.
    void AddExisting() { AddImageRow(",Type,Number", ",-1," + std::to_string(++m_number)); }

private:
    int m_number = 0;
};

// Holds the checks once for both back ends; Job supplies Doc() and AddExisting(). Since Job is a
// template parameter, its members have to be reached through this->. Only tests defined with
// TEST_P may call GetParam(), which is why the case is handed to RunImportCase as an argument.
template <class Job>
class ImageImport : public Job, public ::testing::WithParamInterface<ImportCase> {
protected:
    // The placement outlives the fixture, and an import moves it on, so it is reset here even when
    // a test has failed; otherwise the next test would start from it.
    ~ImageImport() override { GetImageImportPlacement() = ImageImportPlacement(); }

    CObjectID Import(std::uint8_t flags = 0)
    {
        const ImageBitmap bitmap = TestBitmap(qRgb(20, 200, 90));
        return this->Doc().ImportImage(7, bitmap.Get(), QStringLiteral("/shots/new.jpg"), nullptr, QString(), flags,
                                       nullptr);
    }

    void RunImportCase(const ImportCase& c)
    {
        for (int i = 0; i < c.existing; ++i)
            this->AddExisting();
        GetImageImportPlacement() = c.placement;
        std::vector<CObjectID> arrivals;
        for (std::size_t i = 0; i < c.finalPlaces.size(); ++i)
            arrivals.push_back(this->Import());

        // Places are looked at only after the last arrival, because a later one can shift an
        // earlier one: finalPlaces holds the places at the end, not those at the time of landing.
        const ImageIdList images = this->Doc().GetImages(kGroupImages);
        // A wrong count ends the run here, before places are looked up in a list of unexpected
        // length.
        ASSERT_EQ(images.size(), c.finalCount);
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            EXPECT_FALSE(arrivals[i].isEmpty());
            EXPECT_EQ(images.value(c.finalPlaces[i]), arrivals[i]) << "arrival " << i;
        }
        EXPECT_TRUE(GetImageImportPlacement() == c.after);
    }

    void RunFailingImport()
    {
        for (int i = 0; i < 3; ++i)
            this->AddExisting();
        // Position 9 does not exist among three images, so there is nothing to replace and the
        // import has to throw.
        const ImageImportPlacement beyond = Placement(Mode::kReplace, false, 9);
        GetImageImportPlacement() = beyond;
        EXPECT_ANY_THROW(this->Import());
        // The placement may move on only after a successful import, so a failed one leaves mode,
        // direction and position as they were, and the set keeps its three images.
        EXPECT_TRUE(GetImageImportPlacement() == beyond);
        EXPECT_EQ(this->Doc().GetImageCount(kGroupImages), 3);
    }
};

using JobFileImageImport = ImageImport<JobFileImport>;
using SqlImageImport = ImageImport<SqlImport>;

TEST_P(JobFileImageImport, LandsWhereThePlacementSays)
{
    RunImportCase(GetParam());
}

TEST_P(SqlImageImport, LandsWhereThePlacementSays)
{
    RunImportCase(GetParam());
}

// The case name becomes part of the test name, so names in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Placements, JobFileImageImport, ::testing::ValuesIn(kImportCases),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Placements, SqlImageImport, ::testing::ValuesIn(kImportCases),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// Separate suites for tests that take no case: they inherit the parameter interface through
// ImageImport but must not call GetParam().
class JobFileImportFailure : public ImageImport<JobFileImport> {};
class SqlImportFailure : public ImageImport<SqlImport> {};

TEST_F(JobFileImportFailure, AFailingBackEndLeavesThePlacement)
{
    RunFailingImport();
}

TEST_F(SqlImportFailure, AFailingBackEndLeavesThePlacement)
{
    RunFailingImport();
}

// A photograph-sized picture, larger than the job file's thumbnail budget, read from JPEG
// bytes as the import reads its files.
QByteArray LargeJpeg()
{
    QImage picture(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // Red grows to the right and green downwards, so a wrongly turned or flipped thumbnail
        // differs in its pixels; blue wraps round every 256 steps along the diagonal.
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x * 255 / 1200, y * 255 / 900, (x + y) % 256);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "jpeg", 90);
    return bytes;
}

// The same settings go to the draft maker and to the import, since the two thumbnails can only
// match if both are made from equal settings.
struct DraftCase {
    const char* name;
    ImageColorSettings settings;
    Mode mode;
};

void PrintTo(const DraftCase& c, std::ostream* os)
{
    *os << c.name;
}

ImageColorSettings Settings(std::int32_t rotation, bool flip, bool sharpen)
{
    ImageColorSettings settings;
    settings.rotation = rotation;
    settings.flipHorizontal = flip;
    settings.sharpen.on = sharpen;
    return settings;
}

const DraftCase kDraftCases[] = {
    {"Plain", Settings(0, false, false), Mode::kToEnd},
    {"TurnedAndFlipped", Settings(1, true, false), Mode::kToEnd},
    {"Sharpened", Settings(0, false, true), Mode::kToEnd},
    {"ReplacingAnImage", Settings(3, false, false), Mode::kReplace},
};

class JobFileImportDraft : public JobFileImport, public ::testing::WithParamInterface<DraftCase> {
protected:
    ~JobFileImportDraft() override { GetImageImportPlacement() = ImageImportPlacement(); }

    // The stored thumbnail of an image imported from the bytes, made by the job itself or
    // beforehand by its draft maker.
    QImage StoredDraft(const QByteArray& bytes, bool madeBefore)
    {
        const DraftCase& c = GetParam();
        // The test calls this twice on one job, so the last place is worked out anew each time,
        // after the image to be replaced was added. On the first call the set holds one image and
        // the position is 0.
        if (c.mode == Mode::kReplace) {
            AddExisting();
            GetImageImportPlacement() = Placement(Mode::kReplace, false, Doc().GetImageCount(kGroupImages) - 1);
        }
        const ComPtr<qyvImage::IBitmapPersist> bitmap = LoadBitmapFromBytes(bytes);
        const ImageBitmap image(bitmap.Get());
        ImageBitmap draft;
        // Without this step the draft stays empty and the job has to make the thumbnail itself.
        if (madeBefore) {
            const ImageDraftMaker make = Doc().GetImportDraftMaker();
            EXPECT_TRUE(make);
            draft = make(image, c.settings);
            EXPECT_TRUE(draft);
        }
        const CObjectID id =
            Doc().ImportImageAt(0, image.Get(), QStringLiteral("/shots/big.jpg"), kKeepsOwnFile, &c.settings, draft);
        EXPECT_FALSE(id.isEmpty());
        return PixelsOf(backEnd.ReadImageBitmap(id, false));
    }
};

TEST_P(JobFileImportDraft, AThumbnailMadeBeforehandIsTheOneTheJobMakes)
{
    const QByteArray bytes = LargeJpeg();
    const QImage own = StoredDraft(bytes, false);
    const QImage made = StoredDraft(bytes, true);
    ASSERT_FALSE(own.isNull());
    // Fewer pixels than the 1,080,000 of the picture show that the stored draft really was
    // reduced; the comparison below would otherwise say nothing about how thumbnails are made.
    EXPECT_LT(own.width() * own.height(), 1200 * 900);
    EXPECT_EQ(made.size(), own.size());
    EXPECT_TRUE(made == own);
}

INSTANTIATE_TEST_SUITE_P(Settings, JobFileImportDraft, ::testing::ValuesIn(kDraftCases),
                         [](const ::testing::TestParamInfo<DraftCase>& info) { return std::string(info.param.name); });

// An object of the engine's class that answers none of the image interfaces.
class BareObject final : public MultiInterfaceObject<IUnknown> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // Any interface but IUnknown is refused with the out pointer already null, as COM
        // requires.
        if (!(riid == IID_IUnknown))
            return E_NOINTERFACE;
        *ppv = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
};

HRESULT MakeBareObject(REFIID riid, void** ppv)
{
    auto* object = new BareObject;
    const HRESULT hr = object->QueryInterface(riid, ppv);
    // Gives up the factory's own reference. After a successful query the caller's reference keeps
    // the object; after a refused one nothing holds it any more.
    object->Release();
    return hr;
}

TEST_F(JobFileImportFailure, AnEngineWithoutTheImageInterfacesImportsNothing)
{
    AddExisting();
    const ImageBitmap bitmap = TestBitmap(qRgb(1, 2, 3));
    const ImageBitmap additional = TestBitmap(qRgb(4, 5, 6));
    // Replaces the factory for the whole process, so both bitmaps are made before this line, with
    // the real engine still in place.
    RegisterClassFactory(qyvImage::CLSID_Image, &MakeBareObject);
    CObjectID imported;
    EXPECT_NO_THROW(imported = Doc().ImportImage(1, bitmap.Get(), QStringLiteral("/a.jpg"), additional.Get(),
                                                 QString(), 0, nullptr));
    // Put back before the results are checked. EXPECT_NO_THROW catches an exception from the
    // import, so this line is reached even then and later tests get the real engine.
    qyvImage::RegisterImagingEngine();
    EXPECT_TRUE(imported.isEmpty());
    EXPECT_EQ(Doc().GetImageCount(kGroupImages), 1);
}

} // namespace
