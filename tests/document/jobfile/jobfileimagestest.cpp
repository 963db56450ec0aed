// The images of a job file: where their records and bitmaps lie in the file, their numbers
// and their lifecycle.
#include "jobfileimagefixture.h"

#include "../testbackends.h"
#include "com/errorinfo.h"
#include "document/details/detailsvalues.h"
#include "document/documentbitmaps.h"
#include "document/images/imageevents.h"
#include "document/images/imageimportplacement.h"
#include "document/images/imagesets.h"
#include "document/images/imagesliststream.h"
#include "document/jobfile/jobfilebitmapstream.h"
#include "document/jobfile/jobfileimagepaths.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/failureof.h"
#include "imaging/engine.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Puts images into job files through CTheDocumentQZH and checks the result from two sides: through
// the document's getters, often after reopening the job, and as raw streams of the saved and
// closed file. The raw checks rest on one path scheme, the set's storage, then a dash with the
// image's id, then the draft or final bitmap, which this helper and the next one build. Bitmap
// headers, numbering and the search for an image's file are driven by tables whose rows hold the
// input and the exact outcome. The last test fills records in both sets and compares their stored
// bytes and pixels across a save.
QString DraftOf(const CObjectID& image, const char* set = "@Images-Individual")
{
    return QString::fromLatin1(set) + QStringLiteral("/-") + image + QStringLiteral("/@Bitmap-Draft");
}

// The full bitmap's stream. An image that keeps its own file has no such stream, only the draft.
QString FinalOf(const CObjectID& image, const char* set = "@Images-Individual")
{
    return QString::fromLatin1(set) + QStringLiteral("/-") + image + QStringLiteral("/@Bitmap-Final");
}

TEST_F(JobFileImages, AnIndividualImageLiesInItsSetsStorageWithItsBitmaps)
{
    const CObjectID stored = Insert(kIndividualImages);
    const CObjectID ownFile = Insert(kIndividualImages, -1, kKeepsOwnFile);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());

    const FileStreams streams = ReadFileStreams(path);
    EXPECT_EQ(stored.size(), 22);
    ASSERT_TRUE(streams.count(DraftOf(stored)));
    // Bytes 6 and 7 are the version, low byte first, so 00 01 reads as 0x0100. The length 8 is
    // passed because the header contains zero bytes, at which a plain C string would end.
    EXPECT_TRUE(streams.at(DraftOf(stored)).startsWith(QByteArray("\x3C\x71\x79\x76\x3E\x00\x00\x01", 8)));
    EXPECT_TRUE(streams.count(FinalOf(stored)));
    EXPECT_TRUE(streams.count(DraftOf(ownFile)));
    EXPECT_FALSE(streams.count(FinalOf(ownFile)));
    // The back end's word, then the list's schema, two reserved words and the count.
    EXPECT_TRUE(streams.at(QStringLiteral("@Images-Individual/@List"))
                    .startsWith(QByteArray("\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00", 16)));
}

// A set without images gets no storage at all, so reading has to take a missing storage as an
// empty set and not as a failure.
TEST_F(JobFileImages, AJobOfGroupImagesOnlyHasNoIndividualStorage)
{
    Insert(kGroupImages);
    SaveAndReopen();
    EXPECT_EQ(backEnd.GetImageCount(kIndividualImages), 0);
    EXPECT_EQ(backEnd.GetImageCount(kGroupImages), 1);
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_FALSE(RootElements(path).contains(QStringLiteral("@Images-Individual")));
    EXPECT_TRUE(RootElements(path).contains(QStringLiteral("@Images-Group")));
}

// A job whose header carries the complemented check word pads its bitmap streams, and keeps
// doing so once it has been saved again.
TEST_F(JobFileImages, AJobWithTheAlternativeCheckWordKeepsItsPadByte)
{
    const CObjectID plain = Insert(kIndividualImages);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    FileStreams streams = ReadFileStreams(path);
    // Kept as the reference: the padded job below gets the same default bitmap, so the two streams
    // may differ by the pad byte only.
    const QByteArray plainDraft = streams.at(DraftOf(plain));

    const QString padded = PathOf(QStringLiteral("padded.qzh"));
    QByteArray header = StreamOf(path, QStringLiteral("@Header"));
    // Bytes 24 and 25 hold the check word. FF in both makes it 0xFFFF, the value that is read back
    // as CheckWord after the save.
    header[24] = '\xFF';
    header[25] = '\xFF';
    // A file with nothing but a header is enough to be opened as a job. It starts without images,
    // so the bitmap streams found in it later were written under the changed check word.
    WriteFileStreams(padded, {{QStringLiteral("@Header"), header}});
    ASSERT_TRUE(backEnd.OpenJob(padded, 0));
    EXPECT_TRUE(backEnd.HasBitmapPadByte());
    const CObjectID image = Insert(kIndividualImages);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());

    EXPECT_EQ(HeaderOf(StreamOf(padded, QStringLiteral("@Header"))).CheckWord, 0xFFFF);
    const QByteArray paddedDraft = StreamOf(padded, DraftOf(image));
    // The pad is one zero byte right after the 8 bytes of the header. What stands at index 8 of
    // the plain stream therefore stands at index 9 here, and the rest must be identical.
    EXPECT_EQ(paddedDraft.size(), plainDraft.size() + 1);
    EXPECT_EQ(paddedDraft.mid(8, 1), QByteArray(1, '\0'));
    EXPECT_EQ(paddedDraft.mid(9), plainDraft.mid(8));

    ASSERT_TRUE(backEnd.OpenJob(padded, 0));
    EXPECT_TRUE(backEnd.HasBitmapPadByte());
    // Reading has to skip the pad byte again. The colour is the one Insert uses when it is given
    // none.
    EXPECT_EQ(PixelsOf(backEnd.ReadImageBitmap(image, false)), PixelsOf(TestBitmap(qRgb(0, 128, 255))));
    ASSERT_TRUE(backEnd.CloseJob());
    // Opening an ordinary job with the same document must take back the padding, or its streams
    // would be read one byte too far on.
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_FALSE(backEnd.HasBitmapPadByte());
}

struct BitmapStreamCase {
    const char* name;
    // Written over bytes 6 and 7 of a stream that is otherwise correct.
    std::uint16_t version;
    bool padded;   // the stream has the pad byte
    bool readPad;  // the reader expects it
    HRESULT expected;
};

// GoogleTest uses this to print the parameter; without it the struct would be shown as raw bytes.
void PrintTo(const BitmapStreamCase& c, std::ostream* os) { *os << c.name; }

class JobFileBitmapStream : public ::testing::TestWithParam<BitmapStreamCase> {};

TEST_P(JobFileBitmapStream, ReadsOnlyItsOwnHeader)
{
    // This suite does not build on the job fixture, so it registers the imaging engine itself
    // before a bitmap is written or read.
    qyvImage::RegisterImagingEngine();
    QByteArray bytes;
    {
        // The inner scope releases the sink before the bytes are patched, so the writing stream is
        // done with the buffer by then.
        ComPtr<CBytes_IStream> sink;
        sink.Attach(new CBytes_IStream(&bytes));
        jobfile::WriteBitmapStream(sink.Get(), TestBitmap(qRgb(1, 2, 3)).Get(), GetParam().padded);
    }
    // For 0x01FF this puts FF into byte 6 and 01 into byte 7. The reader accepts it because only
    // byte 7 counts, while 0x0200 has 02 there and is refused.
    bytes[6] = static_cast<char>(GetParam().version & 0xFF);
    bytes[7] = static_cast<char>(GetParam().version >> 8);
    ComPtr<CBytes_IStream> source;
    source.Attach(new CBytes_IStream(&bytes));
    HRESULT result = S_OK;
    // Two unrelated exception types can arrive here. Both are reduced to their HRESULT so that a
    // row can name one expected code, with S_OK standing for no exception.
    try {
        EXPECT_TRUE(jobfile::ReadBitmapStream(source.Get(), GetParam().readPad));
    } catch (const CMyException& error) {
        result = error.GetHResult();
    } catch (const ComError& error) {
        result = error.Error();
    }
    EXPECT_EQ(result, GetParam().expected);
}

// A padded stream read without the pad carries the right version and so passes the header check.
// It fails only afterwards, when the image data appears to begin with the pad byte, which is why
// that row expects another code than a wrong version does.
INSTANTIATE_TEST_SUITE_P(
    Headers, JobFileBitmapStream,
    ::testing::Values(BitmapStreamCase{"Ordinary", 0x0100, false, false, S_OK},
                      BitmapStreamCase{"OnlyTheHighByteCounts", 0x01FF, false, false, S_OK},
                      BitmapStreamCase{"AnotherVersion", 0x0200, false, false, E_FAIL},
                      BitmapStreamCase{"Padded", 0x0100, true, true, S_OK},
                      BitmapStreamCase{"PaddedReadWithoutThePad", 0x0100, true, false, E_CANNOT_OPEN_IMAGE_FILE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileImages, AnImageWithoutABitmapIsBlankAndIsNotDuplicated)
{
    NewImageData data;
    data.FilePath = QStringLiteral("missing.jpg");
    // Neither a bitmap nor an existing file is given, yet the image is inserted and gets an id.
    const CObjectID blank = backEnd.InsertImage(kGroupImages, -1, data, 0, ImageColorSettings());
    const CObjectID image = Insert(kGroupImages);

    EXPECT_TRUE(backEnd.IsBlankImage(blank));
    EXPECT_FALSE(backEnd.IsBlankImage(image));
    events.types.clear();
    // Refusing to duplicate is reported by an empty id, not by a failure, and nothing is
    // announced.
    EXPECT_TRUE(backEnd.DuplicateImage(blank, 0).isEmpty());
    EXPECT_TRUE(events.types.empty());
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // The blank image remains in its set, but no bitmap stream is written for it, not even a
    // draft.
    EXPECT_FALSE(ReadFileStreams(path).count(DraftOf(blank, "@Images-Group")));
}

TEST_F(JobFileImages, ADuplicateKeepsTheSourcesWayOfHoldingItsBitmap)
{
    const CObjectID stored = Insert(kGroupImages);
    const CObjectID ownFile = Insert(kGroupImages, -1, kKeepsOwnFile);
    const CObjectID storedCopy = backEnd.DuplicateImage(stored, 0);
    const CObjectID ownFileCopy = backEnd.DuplicateImage(ownFile, 0);

    EXPECT_EQ(Numbers(kGroupImages), (std::vector<std::int32_t>{1, 2, 3, 4}));
    // Each copy lands right behind its source. The first copy takes number 2 and pushes ownFile
    // from 2 to 3, so the second copy becomes number 4 and the numbers run on without a gap.
    EXPECT_EQ(backEnd.GetImages(kGroupImages), (ImageIdList{stored, storedCopy, ownFile, ownFileCopy}));
    EXPECT_TRUE(backEnd.IsImageDuplicate(storedCopy));
    EXPECT_FALSE(backEnd.HasImageFile(storedCopy));
    EXPECT_EQ(backEnd.GetImageRecord(storedCopy).Flags & ImageRecord::kHasColorSettings, 0);
    // A copy of an image that reads its own file goes on reading that file; a copy of a stored
    // image has a bitmap in the job instead.
    EXPECT_TRUE(backEnd.HasImageFile(ownFileCopy));
    EXPECT_EQ(PixelsOf(backEnd.ReadImageBitmap(storedCopy, true)), PixelsOf(backEnd.ReadImageBitmap(stored, true)));
}

TEST_F(JobFileImages, ARemovedImageLeavesBothFolderLinksAndItsMaskAndBackgroundLinks)
{
    const CObjectID image = Insert(kGroupImages);
    // Two separate links: the image lies in folder A, and folder B has it as the folder's own
    // image. Removing the image must end both. The ids name nothing in the job, which the links
    // accept.
    backEnd.SetImageFolder(image, CObjectID("A"));
    backEnd.SetFolderImage(CObjectID("B"), image);
    backEnd.GetBackgroundMap().SetOwner(image, CObjectID("K"));
    backEnd.GetMaskLinks().SetOwner(image, CObjectID("M"));
    ASSERT_EQ(backEnd.GetFolderImages(CObjectID("A")), ImageIdList{image});

    backEnd.RemoveImages({image});

    EXPECT_TRUE(backEnd.GetFolderImages(CObjectID("A")).isEmpty());
    EXPECT_TRUE(backEnd.GetFolderImage(CObjectID("B")).isEmpty());
    EXPECT_TRUE(backEnd.GetImageFolder(image).isEmpty());
    EXPECT_FALSE(backEnd.GetBackgroundMap().HasOwner(image));
    EXPECT_FALSE(backEnd.GetMaskLinks().HasOwner(image));
}

TEST_F(JobFileImages, ReadingDropsImageLinksOfMissingFoldersAndOfMissingImages)
{
    const CObjectID kept = Insert(kIndividualImages);
    const CObjectID orphan = Insert(kIndividualImages);
    const CObjectID folder = backEnd.CreateFolder(CObjectID(), QStringLiteral("Room"), DetailValues());
    backEnd.SetImageFolder(kept, folder);
    // Neither the missing image "ghost" nor the missing folder "gone" is refused when the link is
    // set. Such links are sorted out when the job is read.
    backEnd.SetImageFolder(CObjectID("ghost"), folder);
    backEnd.SetImageFolder(orphan, CObjectID("gone"));

    SaveAndReopen();

    EXPECT_EQ(backEnd.GetFolderImages(folder), ImageIdList{kept});
    EXPECT_EQ(backEnd.GetImageFolder(kept), folder);
    EXPECT_TRUE(backEnd.GetImageFolder(orphan).isEmpty());
    // The folder "gone" must not even remain as an owner with no members.
    EXPECT_EQ(backEnd.GetImageFolderLinks().Owners(), std::vector<CObjectID>{folder});
}

TEST_F(JobFileImages, RemovingWithAnUnknownIdRemovesNothing)
{
    const CObjectID first = Insert(kGroupImages);
    const CObjectID second = Insert(kGroupImages);
    // The unknown id stands in the middle. If ids were checked one by one while removing, the
    // first image would be lost before the failure, so all of them have to be checked beforehand.
    const ImageIdList images{first, CObjectID("unknown"), second};
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.RemoveImages(images); }), E_INVALIDARG);
    EXPECT_EQ(backEnd.GetImages(kGroupImages), (ImageIdList{first, second}));
}

TEST_F(JobFileImages, AFolderTakesAnImageFromTheFolderThatHadIt)
{
    const CObjectID x = Insert(kGroupImages);
    const CObjectID y = Insert(kGroupImages);
    backEnd.SetFolderImage(CObjectID("B"), x);
    backEnd.SetFolderImage(CObjectID("A"), y);
    std::vector<CObjectID> announced;
    // Notes the images of folder events in the order they arrive and passes over other events.
    struct Sink : EventSink {
        std::vector<CObjectID>* images;
        bool OnEvent(EventSource*, Event& event) override
        {
            if (auto* folder = dynamic_cast<ImageForFolderEvent*>(&event))
                images->push_back(folder->ImageID);
            return true;
        }
    } sink;
    sink.images = &announced;
    // Connected after the two links above are made, so only the next call is recorded, and
    // disconnected again because the document outlives this local sink.
    document.Connect(&sink);
    backEnd.SetFolderImage(CObjectID("A"), x);
    document.Disconnect(&sink);

    // Folder A had y and folder B had x. Giving x to A first announces y, which is displaced, and
    // then x; no further event is raised for folder B, although it ends up without an image.
    EXPECT_EQ(announced, (std::vector<CObjectID>{y, x}));
    EXPECT_EQ(backEnd.GetFolderImage(CObjectID("A")), x);
    EXPECT_TRUE(backEnd.GetFolderImage(CObjectID("B")).isEmpty());
    EXPECT_EQ(backEnd.GetImageFolderLink(x), CObjectID("A"));
}

TEST_F(JobFileImages, TheGlobalIdOfAShortIdIsItsDigest)
{
    const CObjectID image = Insert(kGroupImages, -1, 0, CObjectID("12"));
    // Compared with a literal, so a change in how the digest is made or written shows up here. The
    // search by global id must accept the same form.
    EXPECT_EQ(backEnd.GetImageGid(image), "wgrU12_pd1mqJ6DJm_9nEA");
    EXPECT_EQ(backEnd.FindImageByGid("wgrU12_pd1mqJ6DJm_9nEA"), image);
}

TEST_F(JobFileImages, CopyingFromAnotherKindOfJobChangesNothing)
{
    TestSqlBackEnd other(&document);
    // A source of another kind is turned down with an empty id, without a failure and without
    // marking this job.
    EXPECT_TRUE(backEnd.CopyImageFromJobFile(-1, other, CObjectID("x"), false).isEmpty());
    EXPECT_EQ(backEnd.GetImageCount(kGroupImages), 0);
    EXPECT_FALSE(backEnd.IsModified());
}

TEST_F(JobFileImages, CopyingFromAnotherJobFileBringsTheBitmaps)
{
    const QString otherPath = PathOf(QStringLiteral("other.qzh"));
    CTheDocument otherDocument{0};
    CTheDocumentQZH other{otherDocument};
    ASSERT_TRUE(other.NewJob(otherPath, 0, {}, false));
    NewImageData data;
    data.Bitmap = TestBitmap(qRgb(9, 99, 199));
    const CObjectID image = other.InsertImage(kIndividualImages, -1, data, 0, ImageColorSettings());
    const CObjectID first = Insert(kIndividualImages);

    // The copy keeps the id it had in the other job, and position 0 places it before the image
    // that is already here.
    EXPECT_EQ(backEnd.CopyImageFromJobFile(0, other, image, true), image);
    EXPECT_EQ(backEnd.GetImages(kIndividualImages), (ImageIdList{image, first}));
    // Although the ids are equal, the keys must differ, so a key must not be carried over from one
    // job to another.
    EXPECT_NE(backEnd.GetImageKey(image), other.GetImageKey(image));
    EXPECT_EQ(PixelsOf(backEnd.ReadImageBitmap(image, true)), PixelsOf(data.Bitmap));
    ASSERT_TRUE(other.CloseJob());
}

TEST_F(JobFileImages, RewritingABitmapReplacesTheStreamsWhole)
{
    const CObjectID image = Insert(kGroupImages, -1, 0, CObjectID(), qRgb(10, 10, 10));
    const ImageBitmap edited = TestBitmap(qRgb(90, 90, 90));
    // Here the bitmap is to be held in the job, so the one edited bitmap replaces both the full
    // stream and the draft.
    backEnd.RewriteImageBitmaps(image, false, ImageColorSettings(), edited);
    EXPECT_EQ(PixelsOf(backEnd.ReadImageBitmap(image, true)), PixelsOf(edited));
    EXPECT_EQ(PixelsOf(backEnd.ReadImageBitmap(image, false)), PixelsOf(edited));

    // An image that reads its own file keeps only the draft.
    backEnd.RewriteImageBitmaps(image, true, ImageColorSettings(), TestBitmap(qRgb(1, 1, 1)));
    EXPECT_FALSE(backEnd.ReadImageBitmap(image, true)) << "the full bitmap's stream is gone";
    // The draft can be written by itself and replaces the one that the rewrite above made.
    backEnd.WriteDraftBitmap(image, edited, kGroupImages);
    EXPECT_EQ(PixelsOf(backEnd.ReadImageBitmap(image, false)), PixelsOf(edited));
}

TEST_F(JobFileImages, ClearingThePathsKeepsTheFileNames)
{
    const CObjectID image = Insert(kGroupImages, -1, kKeepsOwnFile);
    backEnd.ClearImagePaths();
    EXPECT_EQ(backEnd.GetImagePathFilename(image), QStringLiteral("shot.jpg"));
    // The search works on the file name alone and ignores case: "SHOT.JPG" finds "shot.jpg" even
    // though the folder part is gone.
    EXPECT_EQ(backEnd.FindImageByName(QStringLiteral("SHOT.JPG"), kGroupImages), ImageIdList{image});
}

// --- Numbering ---------------------------------------------------------------------------

struct NumberingCase {
    const char* name;
    int images;         // inserted first, numbered 1 to n
    bool fixedNumbers;  // the individual set keeps its numbers
    std::vector<int> fixed; // the numbers given with fixed numbers
    // Acts on the job given the ids made; then the list holds the images given by the index
    // of their id among those made first (-1 for one the action made), with their numbers.
    std::function<void(CTheDocumentQZH&, std::vector<CObjectID>&)> act;
    std::vector<int> expectedOrder;
    std::vector<std::int32_t> expectedNumbers;
    // Pointers, because std::type_info cannot be copied. The test compares the objects they point
    // to and not the addresses, since equal types need not share one address.
    std::vector<const std::type_info*> expectedEvents;
    // The import position set just before the action and the one expected after it. Rows that
    // leave both at -1 expect the action not to touch it.
    int importPositionBefore = -1;
    int importPositionAfter = -1;
};

void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

NewImageData NewData()
{
    NewImageData data;
    data.Bitmap = TestBitmap(qRgb(40, 50, 60));
    return data;
}

class JobFileNumbering : public JobFileImages, public ::testing::WithParamInterface<NumberingCase> {};

// A job whose individual set keeps the numbers its images are given.
class FixedNumbersJob : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;
    // Only the individual set is switched to fixed numbers; for the group set the answer is false.
    bool HasIndexedImages(std::int32_t imageSet) override { return imageSet == kIndividualImages; }
};

TEST_P(JobFileNumbering, KeepsTheNumbers)
{
    const NumberingCase& c = GetParam();
    CTheDocumentQZH* job = &backEnd;
    std::unique_ptr<FixedNumbersJob> fixedJob;
    if (c.fixedNumbers) {
        // A second job on the same document, so its events reach the recorder the fixture already
        // has.
        fixedJob = std::make_unique<FixedNumbersJob>(document);
        ASSERT_TRUE(fixedJob->NewJob(PathOf(QStringLiteral("fixed.qzh")), 0, {}, false));
        job = fixedJob.get();
    }
    std::vector<CObjectID> ids;
    for (int i = 0; i < (c.fixedNumbers ? static_cast<int>(c.fixed.size()) : c.images); ++i) {
        // With fixed numbers the image is given its number when it is made, so 1, 5, 9 leaves gaps
        // from the start. Otherwise the images are appended and numbered from 1.
        ids.push_back(c.fixedNumbers ? job->SetImageAtNumber(kIndividualImages, c.fixed[static_cast<std::size_t>(i)],
                                                             NewData(), 0, ImageColorSettings())
                                     : Insert(kIndividualImages));
    }
    // The placement is shared state outside the job, so it is set for each row and does not depend
    // on what an earlier test left in it.
    GetImageImportPlacement().position = c.importPositionBefore;
    // Drops the events of making the images, so that the row lists only those of its action.
    events.types.clear();
    c.act(*job, ids);

    std::vector<int> order;
    std::vector<std::int32_t> numbers;
    for (const CObjectID& image : job->GetImages(kIndividualImages)) {
        const auto found = std::find(ids.begin(), ids.end(), image);
        // Turns ids, which are new in each run, into positions that a row can state. An image made
        // by the action is not among the ids and becomes -1.
        order.push_back(found == ids.end() ? -1 : static_cast<int>(found - ids.begin()));
        numbers.push_back(job->GetImageNumber(image));
    }
    EXPECT_EQ(order, c.expectedOrder);
    EXPECT_EQ(numbers, c.expectedNumbers);
    // Has to stop the test when the counts differ, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(events.types.size(), c.expectedEvents.size());
    for (std::size_t i = 0; i < events.types.size(); ++i)
        EXPECT_EQ(*events.types[i], *c.expectedEvents[i]) << i;
    EXPECT_EQ(GetImageImportPlacement().position, c.importPositionAfter);
    if (fixedJob) {
        EXPECT_TRUE(fixedJob->CloseJob());
    }
}

// The objects that typeid refers to live until the program ends, so the rows may keep their
// addresses.
const std::type_info& kAdded = typeid(ImageAddedEvent);
const std::type_info& kReplaced = typeid(ImageReplacedEvent);
const std::type_info& kRemoving = typeid(ImageRemovingEvent);
const std::type_info& kRemoved = typeid(ImageRemovedEvent);
const std::type_info& kChanged = typeid(ImageChangedEvent);

// Closing up announces each image whose number changed. With four images, removing number 2 turns
// 3 and 4 into 2 and 3, hence two changed events. When 2 and 4 of eight are removed, both removals
// are announced first and the renumbering follows once: 3, 5, 6, 7, 8 become 2 to 6, five events.
// With fixed numbers nothing closes up, so only the removal is announced.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobFileNumbering,
    ::testing::Values(
        NumberingCase{"InsertingFirstMovesTheOthersUp", 3, false, {},
                      [](CTheDocumentQZH& job, std::vector<CObjectID>&) {
                          // The three others go from 1, 2, 3 to 2, 3, 4, yet only the added image
                          // is announced. Renumbering brings its own events on removal but not on
                          // insertion.
                          job.InsertImage(kIndividualImages, 0, NewData(), 0, ImageColorSettings());
                      },
                      {-1, 0, 1, 2}, {1, 2, 3, 4}, {&kAdded}},
        NumberingCase{"AppendingRenumbersNothing", 2, false, {},
                      [](CTheDocumentQZH& job, std::vector<CObjectID>&) {
                          job.InsertImage(kIndividualImages, -1, NewData(), 0, ImageColorSettings());
                      },
                      {0, 1, -1}, {1, 2, 3}, {&kAdded}},
        NumberingCase{"RemovingClosesUp", 4, false, {},
                      [](CTheDocumentQZH& job, std::vector<CObjectID>& ids) { job.RemoveImages({ids[1]}); },
                      {0, 2, 3}, {1, 2, 3}, {&kRemoving, &kRemoved, &kChanged, &kChanged}},
        NumberingCase{"RemovingBeforeTheImportPositionMovesItBack", 8, false, {},
                      [](CTheDocumentQZH& job, std::vector<CObjectID>& ids) { job.RemoveImages({ids[1], ids[3]}); },
                      {0, 2, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6},
                      {&kRemoving, &kRemoved, &kRemoving, &kRemoved, &kChanged, &kChanged, &kChanged, &kChanged,
                       &kChanged},
                      6, 1},
        NumberingCase{"FixedNumbersLeaveGaps", 0, true, {1, 5, 9},
                      [](CTheDocumentQZH& job, std::vector<CObjectID>& ids) { job.RemoveImages({ids[1]}); },
                      {0, 2}, {1, 9}, {&kRemoving, &kRemoved}},
        NumberingCase{"AFreeFixedNumberTakesANewImage", 0, true, {1, 9},
                      [](CTheDocumentQZH& job, std::vector<CObjectID>&) {
                          // Number 5 is free, so a new image appears between 1 and 9; the list is
                          // ordered by number and not by when an image was made.
                          job.SetImageAtNumber(kIndividualImages, 5, NewData(), 0, ImageColorSettings());
                      },
                      {0, -1, 1}, {1, 5, 9}, {&kAdded}},
        NumberingCase{"ATakenFixedNumberGetsNewPixels", 0, true, {1, 9},
                      [](CTheDocumentQZH& job, std::vector<CObjectID>&) {
                          // Number 9 is taken, so its image stays with the same id and number and
                          // is announced as replaced, not as removed and added.
                          job.SetImageAtNumber(kIndividualImages, 9, NewData(), 0, ImageColorSettings());
                      },
                      {0, 1}, {1, 9}, {&kReplaced}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Finding the image's file ---------------------------------------------------------------

struct PathCase {
    const char* name;
    const char* stored;
    std::vector<const char*> searchFolders;
    // The full list in the order of trying; an earlier entry wins when several of the files exist.
    std::vector<const char*> candidates;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class JobFileImagePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(JobFileImagePaths, TriesThePlacesInOrder)
{
    QStringList folders;
    for (const char* folder : GetParam().searchFolders)
        folders.append(QString::fromLatin1(folder));
    QStringList expected;
    for (const char* candidate : GetParam().candidates)
        expected.append(QString::fromLatin1(candidate));
    // Job folder and job name are the same for all rows, so "C:/jobs" and "camp" in the expected
    // paths come from here. No file has to exist, since only the list of candidates is built.
    EXPECT_EQ(jobfile::ImagePathCandidates(QString::fromLatin1(GetParam().stored), QStringLiteral("C:\\jobs"),
                                           QStringLiteral("camp"), folders),
              expected);
}

// The stored path comes first if it has a folder, then the search folders, then the job's folder
// and last the folder named after the job with "#images". "@+\pics" turns into camp/pics beneath
// the job's folder. A bare "a.jpg" is not tried as it stands, and an empty path gives no
// candidates even when there are search folders.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobFileImagePaths,
    ::testing::Values(
        PathCase{"AMovedFile", "D:\\photos\\a.jpg", {},
                 {"D:\\photos\\a.jpg", "C:/jobs/a.jpg", "C:/jobs/camp#images/a.jpg"}},
        PathCase{"AFolderNamedAfterTheJob", "D:\\photos\\a.jpg", {"@+\\pics"},
                 {"D:\\photos\\a.jpg", "C:/jobs/camp/pics/a.jpg", "C:/jobs/a.jpg", "C:/jobs/camp#images/a.jpg"}},
        PathCase{"ABareServerAndADriveRelativeFolderAreSkipped", "a.jpg", {"\\\\server", "C:pics", "E:\\x"},
                 {"E:/x/a.jpg", "C:/jobs/a.jpg", "C:/jobs/camp#images/a.jpg"}},
        PathCase{"NoPath", "", {"E:\\x"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JobFileImageFiles, TriesTheOtherExtensionsInBothCases)
{
    // The extension the file already has is not repeated. Each other one is tried in upper case
    // and then in lower case, and the folder part keeps its backslash while a forward slash joins
    // the name.
    EXPECT_EQ(jobfile::ImageFileAlternatives(QStringLiteral("D:\\p\\x.jpeg")),
              (QStringList{"D:\\p/x.PNG", "D:\\p/x.png", "D:\\p/x.JPG", "D:\\p/x.jpg"}));
}

TEST_F(JobFileImages, FindsAFileBesideTheJobWithAnotherExtension)
{
    ASSERT_TRUE(backEnd.Save());
    // An empty file is enough, because the search asks only whether a file is there and does not
    // read it.
    QFile file(folder.filePath(QStringLiteral("x.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The stored folder does not exist, so the name is looked for beside the job, and ".jpeg" has
    // to give way to ".png" there.
    EXPECT_EQ(backEnd.FindImageFile(QStringLiteral("D:\\gone\\x.jpeg")), folder.filePath(QStringLiteral("x.png")));
    EXPECT_TRUE(backEnd.FindImageFile(QStringLiteral("D:\\gone\\y.jpeg")).isEmpty());
}

// --- Both sets through a save --------------------------------------------------------------

void FillEveryField(ImageRecord& record)
{
    // Gives values to many parts of the record, nested ones included, so that a part lost on the
    // way through the file shows as a difference in StoredForm.
    record.Created = CreatedStamp{false, QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC), QStringLiteral("me")};
    record.Crop = ImageCropScale(0.1, -0.2, 1.25);
    record.Views.insert(CObjectID("v"), ImageCropScale(0.05, 0.0, 1.5));
    Face face;
    face.templateValue = QByteArray("t");
    face.leftEye = EyeEstimate{1, 0.5};
    record.FaceList = {face};
    record.NoFaceControls = false;
    record.Marks.Feet = MarkPosition{0.9, false};
    record.ColorCorrection.Contrast = 5;
    record.ChromaKey.isOn = true;
    record.Rotate = -12;
    // Added to the flags and not assigned, so that those set by the insertion stay.
    record.Flags |= ImageRecord::kIsTagged | ImageRecord::kMaskOn;
    record.AuxText = QStringLiteral("aux");
    record.MaskFilePath = QStringLiteral("m.png");
    record.Mask.Scale = 0.5;
    ImageColorSettings settings;
    settings.flipVertical = true;
    SetImageColorSettings(record, settings);
}

QByteArray StoredForm(const ImageRecord& record, bool groupSet)
{
    // Records are compared by the bytes WriteImageRecord makes of them, which spares a comparison
    // field by field. The form depends on the set, so both sides must be written with the same
    // groupSet. The returned array is a copy and outlives the archive.
    ArchiveMemory archive;
    WriteImageRecord(archive, record, groupSet);
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

TEST_F(JobFileImages, BothSetsComeBackEqualFromTheFile)
{
    std::map<CObjectID, std::pair<QByteArray, QImage>> written;
    for (const std::int32_t imageSet : {kIndividualImages, kGroupImages}) {
        for (const QRgb colour : {qRgb(200, 0, 0), qRgb(0, 200, 0)}) {
            const CObjectID image = Insert(imageSet, -1, 0, CObjectID(), colour);
            // Filled in place through the reference into the list, not through the document's
            // setters.
            ImageRecord& record = backEnd.GetImageList(imageSet).Get(image);
            FillEveryField(record);
            // Taken after the record is filled and before the save, so this is the state that the
            // file has to give back.
            written[image] = {StoredForm(record, imageSet == kGroupImages), PixelsOf(backEnd.ReadImageBitmap(image, true))};
        }
    }
    SaveAndReopen();

    ASSERT_EQ(backEnd.GetImageCount(kIndividualImages) + backEnd.GetImageCount(kGroupImages), 4);
    for (const auto& [image, stored] : written) {
        // The set is asked of the reopened job, not remembered, so an image that came back in the
        // wrong set would be written in another form and could not match by accident of lookup.
        const std::int32_t imageSet = backEnd.GetImageType(image);
        EXPECT_EQ(StoredForm(backEnd.GetImageRecord(image), imageSet == kGroupImages), stored.first);
        EXPECT_EQ(backEnd.GetImageRecord(image).Type, imageSet);
        EXPECT_EQ(PixelsOf(backEnd.ReadImageBitmap(image, true)), stored.second);
        // For the draft only the size is compared; equal pixels are asked of the full bitmap
        // alone.
        EXPECT_EQ(PixelsOf(backEnd.ReadImageBitmap(image, false)).size(), stored.second.size());
    }
    ASSERT_TRUE(backEnd.CloseJob());

    FileStreams seen;
    // A second reader goes over the same closed file and must find the same streams with the same
    // bytes, so the layout does not rest on one reader's view. The macro is needed because a fatal
    // failure inside the helper would only leave the helper.
    ASSERT_NO_FATAL_FAILURE(seen = OlefileStreams(path));
    EXPECT_EQ(seen, ReadFileStreams(path));
    for (const auto& [image, stored] : written) {
        // The set is told by where the draft lies. An image found in neither storage is taken for
        // a group image, and the check below then fails.
        const char* set = seen.count(DraftOf(image)) ? "@Images-Individual" : "@Images-Group";
        EXPECT_TRUE(seen.count(DraftOf(image, set)));
        EXPECT_TRUE(seen.count(FinalOf(image, set)));
    }
    EXPECT_TRUE(seen.count(QStringLiteral("@Images-Individual/@List")));
    EXPECT_TRUE(seen.count(QStringLiteral("@Images-Group/@List")));
}

} // namespace
