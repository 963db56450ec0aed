/*
 * Drives the image and face calls of CTheDocument against a back end held in memory, and checks
 * both what the document answers and what it asks for or stores. Each fixture case works on a
 * document with ImageJob set as its back end: a call goes through the document to the job, which
 * answers from plain fields the test has set and notes the request in others. Events travel the
 * other way, from the document to two connected recorders. The face cases add a fake engine and a
 * picture whose pixels tell their own position, so the region handed to detection and the mapping
 * back to image fractions can be checked by number. The face capture limits are shared by the
 * whole process, so the face fixture resets them before and after each case.
 */
#include "document/documentevents.h"
#include "document/images/facecapturelimits.h"
#include "document/images/faces.h"
#include "document/images/facetemplates.h"
#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "../testbackends.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A job of group images held in memory, counting what the document asks of it.
class ImageJob : public TestBackEnd {
public:
    using TestBackEnd::TestBackEnd;

    std::int32_t GetImageCount(std::int32_t imageSet) override
    {
        return imageSet == kGroupImages ? static_cast<std::int32_t>(images.size()) : 0;
    }
    bool ImageExists(const CObjectID& image) override
    {
        // Counted before the lookup, so a test can tell a "no" given by the document itself from
        // one that came from here.
        ++existsAsked;
        return images.contains(image);
    }
    CObjectID GetImageAtNumber(std::int32_t number, std::int32_t imageSet) override
    {
        // Numbers start at 1 and the list at 0. value() gives an empty id for an index outside the
        // list, so with two images the numbers 0 and 3 (indexes -1 and 2) are answered with an
        // empty id and need no range check here.
        return imageSet == kGroupImages ? images.value(number - 1) : CObjectID();
    }
    ImageIdList FindImageByName(const QString& name, std::int32_t imageSet) override
    {
        // The count() test comes first because at() throws for a name that is not in the map.
        return imageSet == kGroupImages && names.count(name) ? names.at(name) : ImageIdList();
    }
    ImageCropScale GetImageView(const CObjectID&, const CObjectID& view) override
    {
        // An empty view id stands for the image's own crop; any other id gets the view's crop. The
        // document combines the two in GetImageCropScaleForView.
        return view.isEmpty() ? own : inView;
    }
    QSize GetImageBitmapSize(const CObjectID&, bool processed) override
    {
        processedAsked = processed;
        return bitmapSize;
    }
    bool RotateImage(const CObjectID& image, std::int32_t quarterTurns) override
    {
        turns.emplace_back(image, quarterTurns);
        return true;
    }
    ImageBitmap GetImageBitmapOfKind(const CObjectID&, std::int32_t kind) override
    {
        kindsAsked.push_back(kind);
        return {};
    }
    QImage GetLargestCachedImage(const CObjectID&, bool oriented) override
    {
        largestOriented = oriented;
        return largest;
    }
    StoredImageFaces GetImageFaces(const CObjectID&) override { return {storedFaces, noFaceControls}; }
    void SetImageFaces(const CObjectID&, const ImageFaceList& faces) override
    {
        // Throws before anything is changed, so a failed store leaves the old faces, the flag and
        // the counter as they were.
        if (failStore)
            throw CMyException(E_FAIL, "SetImageFaces");
        ++facesStored;
        storedFaces = faces;
        // Any store clears the flag, even one of an empty list. That keeps "detection ran and
        // found nobody" apart from "detection never ran", a difference UpdateImageFaces depends
        // on.
        noFaceControls = false;
    }

    ImageIdList images;
    std::map<QString, ImageIdList> names;
    ImageCropScale own;
    ImageCropScale inView;
    QSize bitmapSize{0, 0};
    // Starts as true so that finding it false proves that the document asked, and asked for the
    // unprocessed size.
    bool processedAsked = true;
    int existsAsked = 0;
    std::vector<std::pair<CObjectID, std::int32_t>> turns;
    std::vector<std::int32_t> kindsAsked;
    QImage largest;
    bool largestOriented = false;
    ImageFaceList storedFaces;
    bool noFaceControls = true;
    bool failStore = false;
    int facesStored = 0;
};

// Keeps a copy of every selection request.
class SelectionRecorder : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // Events of other types pass by unnoted. The event is copied, so a test can read it after
        // the call that raised it has returned.
        if (const auto* select = dynamic_cast<const ImageSelectEvent*>(&event))
            selected.push_back(*select);
        return true;
    }

    std::vector<ImageSelectEvent> selected;
};

class DocumentImages : public BackEndTest {
protected:
    // The job is set before the sinks are connected, so whatever setting it may raise is not in
    // the recorders when a test starts.
    DocumentImages()
    {
        job->images = {CObjectID("11"), CObjectID("12")};
        document.SetImpl(job);
        document.Connect(&recorder);
        document.Connect(&selections);
    }
    // The sinks are declared after the document and so are destroyed before it; disconnecting here
    // keeps the document from holding pointers to sinks that are gone.
    ~DocumentImages() override
    {
        document.Disconnect(&selections);
        document.Disconnect(&recorder);
    }

    CTheDocument document{0};
    // Must stay below the document, whose address it takes; members are built in the order of
    // declaration.
    std::shared_ptr<ImageJob> job = std::make_shared<ImageJob>(&document);
    EventRecorder recorder;
    SelectionRecorder selections;
};

TEST_F(DocumentImages, AnEmptyIdIsNoImageWithoutAskingTheBackEnd)
{
    EXPECT_FALSE(document.ImageExists(CObjectID()));
    // Has to be checked before the next call, which does reach the back end and raises the
    // counter.
    EXPECT_EQ(job->existsAsked, 0);
    EXPECT_TRUE(document.ImageExists(CObjectID("12")));
}

TEST_F(DocumentImages, SelectingByNumberAsksTheViewsForTheGroupImage)
{
    EXPECT_TRUE(document.SelectImageByNumber(2));
    ASSERT_EQ(selections.selected.size(), 1u);
    // Mode 0 carries one image in ImageID; a selection by name uses mode 1 and carries its list in
    // ImageIDs.
    EXPECT_EQ(selections.selected[0].Mode, 0);
    EXPECT_EQ(selections.selected[0].ImageID, CObjectID("12"));
}

TEST_F(DocumentImages, SelectingANumberOutsideTheSetRaisesNothing)
{
    EXPECT_FALSE(document.SelectImageByNumber(0));
    EXPECT_FALSE(document.SelectImageByNumber(3));
    EXPECT_EQ(recorder.Count<ImageSelectEvent>(), 0);
}

TEST_F(DocumentImages, SelectingByNameRaisesTheListOrNothing)
{
    job->names[QStringLiteral("IMG_1.JPG")] = {CObjectID("11"), CObjectID("12")};
    EXPECT_EQ(document.SelectImageByName(QStringLiteral("none.jpg")), 0);
    EXPECT_EQ(recorder.Count<ImageSelectEvent>(), 0);
    // The answer is the number of images found under the name, yet one event carries them all.
    EXPECT_EQ(document.SelectImageByName(QStringLiteral("IMG_1.JPG")), 2);
    ASSERT_EQ(selections.selected.size(), 1u);
    EXPECT_EQ(selections.selected[0].Mode, 1);
    EXPECT_EQ(selections.selected[0].ImageIDs, job->names[QStringLiteral("IMG_1.JPG")]);
}

TEST_F(DocumentImages, TheOwnCropKeepsItsTrimAndAViewsCropHasNone)
{
    job->own = ImageCropScale(0.1, -0.2, 0.5);
    job->own.HasTrim = true;
    job->own.TrimX = 4;
    job->own.TrimY = 5;
    job->inView = ImageCropScale(0.05, 0.1, 1.5);

    EXPECT_EQ(document.GetImageCropScaleForView(CObjectID("11"), CObjectID()), job->own);
    // The offsets add up and the scales multiply: 0.1 + 0.05 = 0.15, -0.2 + 0.1 = -0.1 and 0.5 *
    // 1.5 = 0.75. The trim of the own crop, 4 by 5, is not carried over; the result has the trim
    // values 1 and 1 with HasTrim off.
    const ImageCropScale inView = document.GetImageCropScaleForView(CObjectID("11"), CObjectID("v"));
    EXPECT_DOUBLE_EQ(inView.CropX, 0.15);
    EXPECT_DOUBLE_EQ(inView.CropY, -0.1);
    EXPECT_DOUBLE_EQ(inView.Scale, 0.75);
    EXPECT_FALSE(inView.HasTrim);
    EXPECT_EQ(inView.TrimX, 1);
    EXPECT_EQ(inView.TrimY, 1);
}

TEST_F(DocumentImages, OnlyAnImageWiderThanHighIsLandscape)
{
    // The size is still 0 by 0 here, which counts as not landscape, just as a square does below.
    EXPECT_FALSE(document.IsImageLandscape(CObjectID("11")));
    EXPECT_FALSE(job->processedAsked);
    job->bitmapSize = QSize(300, 300);
    EXPECT_FALSE(document.IsImageLandscape(CObjectID("11")));
    job->bitmapSize = QSize(301, 300);
    EXPECT_TRUE(document.IsImageLandscape(CObjectID("11")));
}

TEST_F(DocumentImages, TheQuarterTurnsPassOneTwoAndThree)
{
    document.RotateImageLeft(CObjectID("11"));
    document.RotateImage180(CObjectID("11"));
    document.RotateImageRight(CObjectID("12"));
    // The turns are counted in the left direction, so a turn to the right is passed as three turns
    // to the left.
    const std::vector<std::pair<CObjectID, std::int32_t>> expected{
        {CObjectID("11"), 1}, {CObjectID("11"), 2}, {CObjectID("12"), 3}};
    EXPECT_EQ(job->turns, expected);
}

TEST_F(DocumentImages, ABitmapKindBeyondFourIsUnexpected)
{
    document.GetImageBitmapOfKind(CObjectID("11"), 4);
    // FAIL() returns from the test and throws nothing, so the handler below sees just what the
    // document threw.
    try {
        document.GetImageBitmapOfKind(CObjectID("11"), 5);
        FAIL() << "kind 5 was taken";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_UNEXPECTED);
    }
    EXPECT_THROW(document.GetImageBitmapOfKind(CObjectID("11"), -1), CMyException);
    // Kind 4 alone got through: 5 and -1 are refused before the back end is asked.
    EXPECT_EQ(job->kindsAsked, std::vector<std::int32_t>{4});
}

TEST(DocumentWithoutBackEnd, AnswersAsAJobWithoutImages)
{
    // No SetImpl call is made, so these answers come from a document that has no job at all: zero,
    // false, an empty list and the identity crop.
    CTheDocument document{0};
    EXPECT_EQ(document.GetImageCount(kGroupImages), 0);
    EXPECT_FALSE(document.SelectImageByNumber(1));
    EXPECT_TRUE(document.GetImages(kIndividualImages).isEmpty());
    EXPECT_TRUE(document.GetImageView(CObjectID("1"), CObjectID()).IsIdentity());
}

// --- Faces ---------------------------------------------------------------------------------

Face FaceAt(double x, double y, const char* faceTemplate)
{
    Face face;
    // The same type number that FakeFaces reports as its own.
    face.templateType = 2460234;
    face.templateValue = QByteArray(faceTemplate);
    face.captureX = x;
    face.captureY = y;
    // Width and height are the same for every face made here, so a FaceBox of 0.5 by 0.25 at the
    // face's x and y names exactly that face.
    face.captureCX = 0.5;
    face.captureCY = 0.25;
    face.landmarks.c = QPointF(0.2, 0.4);
    return face;
}

// A face engine that finds the faces it is given and remembers the image it was shown.
class FakeFaces : public Faces {
public:
    QString name() override { return QStringLiteral("fake"); }
    std::int32_t templateType() override { return 2460234; }
    QRect detectFace(const QImage&, const MinFaceSize&) override { return {}; }
    QList<QRect> detectFaceRects(const QImage&, const MinFaceSize&) override { return {}; }
    QList<Face> process(const QImage& image, const MinFaceSize& rule) override
    {
        // Stays a null image until process is called, so a test can also see that the engine was
        // not used.
        shown = image;
        ruleKind = rule.kind;
        ruleSize = rule.size;
        return found;
    }
    double verify(const QByteArray&, const QByteArray&) override { return 0.0; }
    QSharedPointer<TemplateIndex> createIndex() override { return {}; }
    FaceMatch search(TemplateIndex*, const QByteArray&, std::uint32_t) override { return {}; }

    ImageFaceList found;
    QImage shown;
    std::int32_t ruleKind = -1;
    double ruleSize = 0.0;
};

// The picture whose pixel (x, y) holds x in red and y in green, so a part shows where it was.
QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    return image;
}

class DocumentFaces : public DocumentImages {
protected:
    DocumentFaces()
    {
        job->largest = Gradient(200, 100);
        // The limits are one object reached through a reference, so a value set by one test would
        // otherwise be in force in the next.
        GetFaceCaptureLimits() = FaceCaptureLimits{};
    }
    ~DocumentFaces() override { GetFaceCaptureLimits() = FaceCaptureLimits{}; }

    FakeFaces engine;
};

TEST_F(DocumentFaces, StoredTemplatesAreEncipheredAndReadBackPlain)
{
    document.StoreImageFaces(CObjectID("11"), {FaceAt(0.5, 0.5, "plain template")});
    ASSERT_EQ(job->storedFaces.size(), 1);
    // The job sees the template in its enciphered form; decoding it with its type gives back the
    // bytes that were passed in.
    EXPECT_NE(job->storedFaces[0].templateValue, QByteArray("plain template"));
    EXPECT_EQ(DecodeFaceTemplate({job->storedFaces[0].templateType, job->storedFaces[0].templateValue}).value,
              QByteArray("plain template"));

    // Read through the document, the template is already plain, so callers must not decode it a
    // second time.
    const ImageFaceList read = document.GetImageFaces(CObjectID("11"));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].templateValue, QByteArray("plain template"));
    EXPECT_EQ(read[0].captureX, 0.5);
    EXPECT_TRUE(document.HasImageFaceData(CObjectID("11")));
}

// Pairs a limit with the angle it governs through pointers to members, so one test body serves
// pitch, yaw and roll.
struct AngleCase {
    const char* name;
    double FaceCaptureLimits::*limit;
    double Face::*angle;
};

// GoogleTest finds this by argument lookup and prints the name of the case instead of its bytes.
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

// The fixture chain already supplies the test base, so just the parameter interface is added;
// TestWithParam would bring in a second one.
class FaceAngleLimits : public DocumentFaces, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(FaceAngleLimits, AFaceAtOrOverTheLimitIsDroppedAndNoneWhenTheLimitIsOff)
{
    const AngleCase& c = GetParam();
    // The member access c.limit binds tighter than .*, so this sets the limit that the case points
    // to.
    GetFaceCaptureLimits().*c.limit = 0.1;
    Face under = FaceAt(0.1, 0.1, "under");
    // The size of the angle is what counts, not its sign. With a limit of 0.1, -0.09 is kept, 0.1
    // is dropped because reaching the limit is enough, and -0.2 is dropped.
    under.*c.angle = -0.09;
    Face at = FaceAt(0.2, 0.2, "at");
    at.*c.angle = 0.1;
    Face over = FaceAt(0.3, 0.3, "over");
    over.*c.angle = -0.2;

    document.StoreImageFaces(CObjectID("11"), {under, at, over});
    ASSERT_EQ(job->storedFaces.size(), 1);
    EXPECT_EQ(job->storedFaces[0].captureX, 0.1);

    // Zero and any negative limit tried here switch the check off. Each store replaces the list,
    // so the count is 3 both times and does not grow.
    for (const double off : {0.0, -1.0}) {
        GetFaceCaptureLimits().*c.limit = off;
        document.StoreImageFaces(CObjectID("11"), {under, at, over});
        EXPECT_EQ(job->storedFaces.size(), 3) << off;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Angles, FaceAngleLimits,
    ::testing::Values(AngleCase{"Pitch", &FaceCaptureLimits::maxPitch, &Face::pitch},
                      AngleCase{"Yaw", &FaceCaptureLimits::maxYaw, &Face::yaw},
                      AngleCase{"Roll", &FaceCaptureLimits::maxRoll, &Face::roll}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentFaces, TheIdentityCropDetectsOnTheWholeImageAndStoresTheFacesAsFound)
{
    engine.found = {FaceAt(0.25, 0.75, "t")};
    EXPECT_TRUE(document.DetectImageFaces(engine, CObjectID("11"), ImageCropScale()));
    EXPECT_EQ(engine.shown, job->largest);
    EXPECT_EQ(engine.ruleKind, 0);
    EXPECT_EQ(engine.ruleSize, 50.0);
    // The oriented picture is asked for, so the face positions refer to the image as it is turned
    // for display.
    EXPECT_TRUE(job->largestOriented);
    ASSERT_EQ(job->storedFaces.size(), 1);
    EXPECT_EQ(job->storedFaces[0].captureX, 0.25);
    EXPECT_EQ(job->storedFaces[0].captureY, 0.75);
}

TEST_F(DocumentFaces, ACropDetectsOnThePartItShowsAndMapsTheFacesBack)
{
    // Twice the size: the middle half of the image fills the frame.
    engine.found = {FaceAt(0.5, 0.5, "t")};
    // One third has no short decimal form, so the rounding of the mapped position to four places
    // shows in the result.
    engine.found[0].captureX = 1.0 / 3;
    EXPECT_TRUE(document.DetectImageFaces(engine, CObjectID("11"), ImageCropScale(0, 0, 2)));
    // At scale 2 the frame shows 100 by 50 of the 200 by 100 pixels, starting at (50, 25), which
    // is the colour of the first pixel below.
    ASSERT_EQ(engine.shown.size(), QSize(100, 50));
    EXPECT_EQ(engine.shown.pixel(0, 0), qRgb(50, 25, 0));

    ASSERT_EQ(job->storedFaces.size(), 1);
    const Face& stored = job->storedFaces[0];
    EXPECT_DOUBLE_EQ(stored.captureX, 0.4167); // (50 + 100 / 3) / 200, to 1e-4
    EXPECT_DOUBLE_EQ(stored.captureY, 0.5);
    // Sizes are scaled without the region's offset: 0.5 * 100 / 200 = 0.25, and in height 0.25 *
    // 50 / 100 = 0.125.
    EXPECT_DOUBLE_EQ(stored.captureCX, 0.25);
    EXPECT_DOUBLE_EQ(stored.captureCY, 0.125);
    // Landmarks are scaled like sizes, 0.2 * 100 / 200 = 0.1. Were the offset of 50 added as it is
    // for captureX, this would be 0.35.
    EXPECT_DOUBLE_EQ(stored.landmarks.c.x(), 0.1);
    EXPECT_DOUBLE_EQ(stored.landmarks.c.y(), 0.2);
}

TEST_F(DocumentFaces, AnOffsetCropTakesThePartThatStaysInTheFrame)
{
    engine.found = {FaceAt(0.5, 0.5, "t")};
    // Moved right by half the width: the left half of the image shows in the right half.
    EXPECT_TRUE(document.DetectImageFaces(engine, CObjectID("11"), ImageCropScale(0.5, 0, 1)));
    ASSERT_EQ(engine.shown.size(), QSize(100, 100));
    EXPECT_EQ(engine.shown.pixel(0, 0), qRgb(0, 0, 0));
    ASSERT_EQ(job->storedFaces.size(), 1);
    // The region starts at column 0 and is 100 wide, so the middle of it lies at 0.5 * 100 / 200 =
    // 0.25 of the whole image.
    EXPECT_DOUBLE_EQ(job->storedFaces[0].captureX, 0.25);
}

TEST_F(DocumentFaces, ARegionOutsideTheFrameStoresAnEmptyList)
{
    job->storedFaces = {FaceAt(0.1, 0.1, "old")};
    job->noFaceControls = true;
    engine.found = {FaceAt(0.5, 0.5, "t")};
    // At half size and moved by one and a half frame widths, the image covers 1.75 to 2.25 of the
    // frame's width, past its edge at 1. The engine is not called, but the call succeeds and the
    // old face is replaced by an empty list.
    EXPECT_TRUE(document.DetectImageFaces(engine, CObjectID("11"), ImageCropScale(1.5, 0, 0.5)));
    EXPECT_TRUE(engine.shown.isNull());
    EXPECT_TRUE(job->storedFaces.isEmpty());
    EXPECT_FALSE(job->noFaceControls);
}

TEST_F(DocumentFaces, AnImageWithoutBitmapDetectsNothing)
{
    job->largest = QImage();
    EXPECT_FALSE(document.DetectImageFaces(engine, CObjectID("11"), ImageCropScale()));
    // Unlike a region outside the frame, a missing bitmap stores nothing, so faces found earlier
    // stay.
    EXPECT_EQ(job->facesStored, 0);
}

TEST_F(DocumentFaces, AFailedStoreReachesTheCaller)
{
    job->failStore = true;
    engine.found = {FaceAt(0.5, 0.5, "t")};
    // The same failure shows in two ways: StoreImageFaces lets the exception through, while
    // DetectImageFaces turns it into false.
    EXPECT_THROW(document.StoreImageFaces(CObjectID("11"), engine.found), CMyException);
    EXPECT_FALSE(document.DetectImageFaces(engine, CObjectID("11"), ImageCropScale()));
}

TEST_F(DocumentFaces, UpdatingDropsTheFacesOfTheBoxOnlyWhereDetectionRan)
{
    job->storedFaces = {FaceAt(0.1, 0.2, "a"), FaceAt(0.3, 0.4, "b")};
    job->noFaceControls = true;
    document.UpdateImageFaces(CObjectID("11"), FaceBox{0.1, 0.2, 0.5, 0.25});
    // With the flag set the faces are left alone, although the box matches the first one exactly.
    EXPECT_EQ(job->facesStored, 0);

    job->noFaceControls = false;
    // The box is off by one part in 10^13, so boxes must be compared with a tolerance; an exact
    // comparison would keep face "a".
    document.UpdateImageFaces(CObjectID("11"), FaceBox{0.1 * (1 + 1e-13), 0.2, 0.5, 0.25});
    ASSERT_EQ(job->storedFaces.size(), 1);
    EXPECT_EQ(job->storedFaces[0].captureX, 0.3);
    EXPECT_EQ(job->storedFaces[0].templateValue, QByteArray("b")); // stored form kept
}

} // namespace
