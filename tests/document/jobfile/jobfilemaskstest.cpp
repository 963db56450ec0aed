// The masks of a job file: the "@Masks" storage with its table, its image links and one
// bitmap element per mask.
#include "jobfileimagefixture.h"

#include "document/images/imagemaskcase.h"
#include "document/images/imagesets.h"
#include "document/subjects/bitmapblock.h"
#include "foundation/failureof.h"
#include "foundation/testpictures.h"

#include <QSize>
#include <QtEndian>

#include <functional>
#include <string>
#include <vector>

namespace {

using testfailure::FailureOf;

// Checks the life of a mask in a job file: adding a picture yields an id, an image is linked to
// that id, and a save keeps the masks that images still use. Reading a mask gives either its small
// draft or the full bitmap, turned as the caller or the image's orientation asks. Some tests look
// at the stored streams themselves: they close the job, read or change the file's streams, then
// open it again.
const QString kList = QStringLiteral("@Masks/@List");
const QString kLinks = QStringLiteral("@Masks/@Links");

// Gives the path under which a mask's bitmap appears among the file's streams. The id has to pass
// through MakeElementName first, because the element's name is derived from it.
QString ElementOf(const QString& mask)
{
    return QStringLiteral("@Masks/") + MakeElementName(mask);
}

class JobFileMasks : public JobFileImages {
protected:
    // The member pictures below are created before this body runs, the tests after it.
    JobFileMasks() { testpictures::RegisterEngines(); }

    // Looks into the root storage directly, so it finds an element whether or not the table names
    // it. A missing "@Masks" storage counts as no element. The storage and stream are opened
    // exclusively and released on return, which leaves them free for the back end to open.
    bool HasElement(const QString& mask)
    {
        ComPtr<IStorage> storage;
        if (FAILED(backEnd.GetRootStorage()->OpenStorage(u"@Masks", STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                                          storage.ReleaseAndGetAddressOf())))
            return false;
        ComPtr<IStream> stream;
        // The name is a temporary that lives until the end of this statement, so its UTF-16
        // pointer stays valid for the call.
        return SUCCEEDED(storage->OpenStream(reinterpret_cast<const char16_t*>(MakeElementName(mask).utf16()),
                                             STGM_SHARE_EXCLUSIVE | STGM_READ, stream.ReleaseAndGetAddressOf()));
    }

    // A saved job whose one mask, used by one image, was stored with the given streams changed.
    CObjectID SavedMaskWithStreams(const std::function<void(FileStreams&, const CObjectID&)>& change)
    {
        const CObjectID image = Insert(kGroupImages);
        const CObjectID mask = backEnd.AddMask(wide.Get(), QStringLiteral("wide.png"));
        // Without this link the save would drop the mask as unused, and the streams handed to the
        // change would not contain it.
        backEnd.GetMaskLinks().SetOwner(image, mask);
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. The job
        // has to be closed before its file is read and rewritten, and it stays closed: the caller
        // opens it.
        EXPECT_TRUE(backEnd.Save());
        EXPECT_TRUE(backEnd.CloseJob());
        FileStreams streams = ReadFileStreams(path);
        change(streams, mask);
        WriteFileStreams(path, streams);
        return mask;
    }

    // Not square, so that a quarter turn shows.
    const ComPtr<qyvImage::IImage> wide = testpictures::Solid(qRgb(0, 0, 255), 40, 30);
    // Differs from the first picture in colour and size, so that it becomes a second mask.
    const ComPtr<qyvImage::IImage> other = testpictures::Solid(qRgb(0, 255, 0), 20, 10);
};

TEST_F(JobFileMasks, OnePictureAddedTwiceGivesOneMaskThatKeepsItsFirstCode)
{
    backEnd.SetModified(false);
    const CObjectID id = backEnd.AddMask(wide.Get(), QStringLiteral("first.png"));
    EXPECT_EQ(id.size(), 22);
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_TRUE(HasElement(id));
    backEnd.SetModified(false);
    // The same picture leads to the same id, so nothing is stored, the job stays unmodified and
    // the second code is discarded.
    EXPECT_EQ(backEnd.AddMask(wide.Get(), QStringLiteral("second.png")), id);
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(backEnd.GetMaskCode(id), QStringLiteral("first.png"));
    EXPECT_EQ(backEnd.GetMasks(), std::vector<CObjectID>{id});
}

TEST_F(JobFileMasks, MasksAreListedByIdAndAForeignIdHasNoCodeOrBitmap)
{
    // The codes run against the order of adding, but neither decides the listing. The ids are not
    // known beforehand, so the expected order is worked out by comparing them.
    const CObjectID a = backEnd.AddMask(wide.Get(), QStringLiteral("z.png"));
    const CObjectID b = backEnd.AddMask(other.Get(), QStringLiteral("a.png"));
    EXPECT_EQ(backEnd.GetMasks(), (a < b ? std::vector<CObjectID>{a, b} : std::vector<CObjectID>{b, a}));
    // Has 22 characters like a real id, so it is its absence from the table that counts and not
    // its length.
    const CObjectID foreign = QStringLiteral("NoSuchMaskKey123456789");
    EXPECT_EQ(backEnd.GetMaskCode(foreign), QString());
    EXPECT_FALSE(backEnd.GetMaskBitmap(foreign, 0, false));
    // An element the table does not name gives no bitmap either.
    backEnd.RemoveMask(a);
    EXPECT_FALSE(backEnd.GetMaskBitmap(a, 0, false));
    EXPECT_EQ(backEnd.GetMasks(), std::vector<CObjectID>{b});
}

TEST_F(JobFileMasks, TheDraftAtOrientationOneIsTurnedAndAtZeroIsNot)
{
    const CObjectID id = backEnd.AddMask(wide.Get(), QStringLiteral("wide.png"));
    // The second argument is the orientation, the third chooses the full mask over the draft. A
    // quarter turn swaps 40 x 30 into 30 x 40.
    EXPECT_EQ(testpictures::SizeOf(backEnd.GetMaskBitmap(id, 1, false).Get()), QSize(30, 40));
    EXPECT_EQ(testpictures::SizeOf(backEnd.GetMaskBitmap(id, 0, false).Get()), QSize(40, 30));
    EXPECT_EQ(testpictures::SizeOf(backEnd.GetMaskBitmap(id, 1, true).Get()), QSize(30, 40));
    // The second answer is the cached one.
    EXPECT_EQ(backEnd.GetMaskBitmap(id, 1, false).Get(), backEnd.GetMaskBitmap(id, 1, false).Get());
}

TEST_F(JobFileMasks, MasksLinksAndElementsRoundTripThroughSaveAndReopen)
{
    const CObjectID image = Insert(kGroupImages);
    const CObjectID id = backEnd.AddMask(wide.Get(), QStringLiteral("wide.png"));
    backEnd.GetMaskLinks().SetOwner(image, id);
    SaveAndReopen();
    EXPECT_EQ(backEnd.GetMasks(), std::vector<CObjectID>{id});
    EXPECT_EQ(backEnd.GetMaskCode(id), QStringLiteral("wide.png"));
    EXPECT_EQ(backEnd.GetMaskLinks().GetOwner(image), id);
    EXPECT_EQ(testpictures::SizeOf(backEnd.GetMaskBitmap(id, 0, true).Get()), QSize(40, 30));
    ASSERT_TRUE(backEnd.CloseJob());
    const FileStreams first = ReadFileStreams(path);
    EXPECT_EQ(first.at(kLinks), OneLinkLinksStream(image, id));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // Nothing was changed since opening, so the job is marked by hand to have the save write its
    // streams again. They must then equal the first ones byte for byte.
    backEnd.SetModified();
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const FileStreams second = ReadFileStreams(path);
    for (const QString& name : {kList, kLinks, ElementOf(id)})
        EXPECT_EQ(second.at(name), first.at(name)) << name.toStdString();
}

TEST_F(JobFileMasks, ASaveDropsUnusedMasksAndTheLinksOfRemovedImages)
{
    const CObjectID kept = Insert(kGroupImages);
    const CObjectID removed = Insert(kGroupImages);
    const CObjectID used = backEnd.AddMask(wide.Get(), QStringLiteral("used.png"));
    const CObjectID unused = backEnd.AddMask(other.Get(), QStringLiteral("unused.png"));
    backEnd.GetMaskLinks().SetOwner(kept, used);
    // "gone" is not an image of the job. The save has to drop this link first; otherwise it would
    // count as a use and keep the mask.
    backEnd.GetMaskLinks().SetOwner(QStringLiteral("gone"), unused);
    // Reading the bitmap beforehand shows that having been loaded does not keep an unused mask in
    // the job.
    backEnd.GetMaskBitmap(unused, 0, false);
    backEnd.RemoveImages({removed});
    SaveAndReopen();
    EXPECT_EQ(backEnd.GetMasks(), std::vector<CObjectID>{used});
    EXPECT_FALSE(backEnd.GetMaskLinks().HasOwner(QStringLiteral("gone")));
    EXPECT_FALSE(HasElement(unused));
    EXPECT_TRUE(HasElement(used));
}

TEST_F(JobFileMasks, AReadOnlyJobRefusesAMaskAndKeepsNothing)
{
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.OpenJob(path, CTheDocumentQZH::kOpenReadOnly));
    // The failed call must leave no trace: no entry in the table and no modified mark.
    EXPECT_NE(FailureOf([&] { backEnd.AddMask(wide.Get(), QStringLiteral("wide.png")); }), S_OK);
    EXPECT_TRUE(backEnd.GetMasks().empty());
    EXPECT_FALSE(backEnd.IsModified());
}

TEST_F(JobFileMasks, AFullLengthOfZeroGivesADraftAndNoFullMask)
{
    const CObjectID id = SavedMaskWithStreams([](FileStreams& streams, const CObjectID& mask) {
        QByteArray& element = streams[ElementOf(mask)];
        // The draft's length is a little-endian 32-bit number at offset 2 and the draft follows at
        // 6. With a draft of 100 bytes the element is cut to 106, and the four zero bytes then
        // stand as a full length of 0.
        const auto draftLength = qFromLittleEndian<std::uint32_t>(element.constData() + 2);
        element.truncate(6 + static_cast<int>(draftLength));
        element.append(QByteArray(4, '\0'));
    });
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(testpictures::SizeOf(backEnd.GetMaskBitmap(id, 0, false).Get()), QSize(40, 30));
    EXPECT_FALSE(backEnd.GetMaskBitmap(id, 0, true));
}

// The loading test uses the stream as a prefix of the names to erase, the version test as one
// exact name.
struct MissingPart {
    const char* name;
    QString stream;
};

class JobFileMasksWithout : public JobFileMasks, public ::testing::WithParamInterface<MissingPart> {};

TEST_P(JobFileMasksWithout, TheJobLoadsWithoutThePart)
{
    const QString missing = GetParam().stream;
    SavedMaskWithStreams([&](FileStreams& streams, const CObjectID&) {
        // Erasing returns the next position, so the iterator advances by itself just when the
        // entry stays. The prefix "@Masks/" also takes the bitmap elements, whereas a full name
        // takes that one stream.
        for (auto at = streams.begin(); at != streams.end();)
            at = at->first.startsWith(missing) ? streams.erase(at) : std::next(at);
    });
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // What is left of the storage still loads.
    EXPECT_EQ(backEnd.GetMasks().empty(), missing != kLinks);
    // The parts load independently: without the list the links are still there, without the links
    // the mask is still listed, and without the storage both are empty.
    EXPECT_EQ(backEnd.GetMaskLinks().Owners().empty(), missing != kList);
}

INSTANTIATE_TEST_SUITE_P(Parts, JobFileMasksWithout,
    ::testing::Values(MissingPart{"Storage", QStringLiteral("@Masks/")}, MissingPart{"List", kList},
                      MissingPart{"Links", kLinks}),
    [](const auto& info) { return std::string(info.param.name); });

class JobFileMasksSchema : public JobFileMasks, public ::testing::WithParamInterface<MissingPart> {};

TEST_P(JobFileMasksSchema, AVersionTwoWordIsRefused)
{
    const QString stream = GetParam().stream;
    // Changes one byte and leaves the rest as saved, so the refusal must come from that byte. A
    // stream that is missing is tolerated, one with this version is not.
    SavedMaskWithStreams([&](FileStreams& streams, const CObjectID&) { streams[stream][1] = '\x02'; });
    EXPECT_ANY_THROW(backEnd.OpenJob(path, 0));
}

INSTANTIATE_TEST_SUITE_P(Streams, JobFileMasksSchema,
    ::testing::Values(MissingPart{"List", kList}, MissingPart{"Links", kLinks}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The mask of an image --------------------------------------------------------------------

class JobFileImageMask : public JobFileMasks, public ::testing::WithParamInterface<ImageMaskCase> {};

TEST_P(JobFileImageMask, IsTheLinkedMaskTurnedByTheImageWhileItIsOn)
{
    const ImageMaskCase& c = GetParam();
    const CObjectID image = Insert(kGroupImages);
    const CObjectID mask = backEnd.AddMask(wide.Get(), QStringLiteral("wide.png"));
    if (c.linked)
        backEnd.SetImageMask(image, mask);
    backEnd.SetImageMaskOn(image, c.maskOn);
    // The orientation is set on the image's record after the mask was linked, so the turn has to
    // be applied when the bitmap is fetched.
    backEnd.ChangeImageRecord(image).Orientation = 1;
    EXPECT_EQ(testpictures::SizeOf(backEnd.GetImageMaskBitmap(image, c.kind).Get()), c.size);
}

// Kind 0 is the draft and 1 the full mask. A mask that is switched off or not linked gives no
// bitmap, whose size counts as 0 x 0.
INSTANTIATE_TEST_SUITE_P(Cases, JobFileImageMask,
    ::testing::Values(ImageMaskCase{"DraftTurned", true, true, 0, QSize(30, 40)},
                      ImageMaskCase{"FullTurned", true, true, 1, QSize(30, 40)},
                      ImageMaskCase{"MaskOff", false, true, 0, QSize(0, 0)},
                      ImageMaskCase{"NoMask", true, false, 0, QSize(0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

struct DuplicateMaskCase {
    const char* name;
    bool maskOn;
};

class JobFileDuplicateMask : public JobFileMasks, public ::testing::WithParamInterface<DuplicateMaskCase> {};

// With the mask on, the copy gets both the link and the switch. With it off, the copy gets
// neither, although the source is still linked.
TEST_P(JobFileDuplicateMask, ACopyTakesTheMaskOnlyWhileItIsOnAndKeepsItAlone)
{
    const bool on = GetParam().maskOn;
    const CObjectID image = Insert(kGroupImages);
    const CObjectID mask = backEnd.AddMask(wide.Get(), QStringLiteral("wide.png"));
    backEnd.SetImageMask(image, mask);
    backEnd.SetImageMaskOn(image, on);

    const CObjectID copy = backEnd.DuplicateImage(image, 0);

    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(backEnd.GetImageMask(copy), on ? mask : CObjectID());
    EXPECT_EQ(backEnd.IsImageMaskOn(copy), on);
    // With the source image gone, only the copy's link can keep the mask through a save.
    backEnd.RemoveImages({image});
    SaveAndReopen();
    // In the "off" case no image uses the mask once the source is removed, so the save drops it
    // and the list is empty.
    EXPECT_EQ(backEnd.GetMasks(), on ? std::vector<CObjectID>{mask} : std::vector<CObjectID>{});
    EXPECT_EQ(testpictures::SizeOf(backEnd.GetImageMaskBitmap(copy, 0).Get()), on ? QSize(40, 30) : QSize(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, JobFileDuplicateMask,
    ::testing::Values(DuplicateMaskCase{"MaskOn", true}, DuplicateMaskCase{"MaskOff", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
