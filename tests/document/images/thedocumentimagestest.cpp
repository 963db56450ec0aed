#include "document/documentevents.h"
#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "../testbackends.h"

#include <gtest/gtest.h>

#include <QSize>

#include <map>
#include <memory>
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
        ++existsAsked;
        return images.contains(image);
    }
    CObjectID GetImageAtNumber(std::int32_t number, std::int32_t imageSet) override
    {
        return imageSet == kGroupImages ? images.value(number - 1) : CObjectID();
    }
    ImageIdList FindImageByName(const QString& name, std::int32_t imageSet) override
    {
        return imageSet == kGroupImages && names.count(name) ? names.at(name) : ImageIdList();
    }
    ImageCropScale GetImageView(const CObjectID&, const CObjectID& view) override
    {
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

    ImageIdList images;
    std::map<QString, ImageIdList> names;
    ImageCropScale own;
    ImageCropScale inView;
    QSize bitmapSize{0, 0};
    bool processedAsked = true;
    int existsAsked = 0;
    std::vector<std::pair<CObjectID, std::int32_t>> turns;
    std::vector<std::int32_t> kindsAsked;
};

// Keeps a copy of every selection request.
class SelectionRecorder : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        if (const auto* select = dynamic_cast<const ImageSelectEvent*>(&event))
            selected.push_back(*select);
        return true;
    }

    std::vector<ImageSelectEvent> selected;
};

class DocumentImages : public BackEndTest {
protected:
    DocumentImages()
    {
        job->images = {CObjectID("11"), CObjectID("12")};
        document.SetImpl(job);
        document.Connect(&recorder);
        document.Connect(&selections);
    }
    ~DocumentImages() override
    {
        document.Disconnect(&selections);
        document.Disconnect(&recorder);
    }

    CTheDocument document{0};
    std::shared_ptr<ImageJob> job = std::make_shared<ImageJob>(&document);
    EventRecorder recorder;
    SelectionRecorder selections;
};

TEST_F(DocumentImages, AnEmptyIdIsNoImageWithoutAskingTheBackEnd)
{
    EXPECT_FALSE(document.ImageExists(CObjectID()));
    EXPECT_EQ(job->existsAsked, 0);
    EXPECT_TRUE(document.ImageExists(CObjectID("12")));
}

TEST_F(DocumentImages, SelectingByNumberAsksTheViewsForTheGroupImage)
{
    EXPECT_TRUE(document.SelectImageByNumber(2));
    ASSERT_EQ(selections.selected.size(), 1u);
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
    const std::vector<std::pair<CObjectID, std::int32_t>> expected{
        {CObjectID("11"), 1}, {CObjectID("11"), 2}, {CObjectID("12"), 3}};
    EXPECT_EQ(job->turns, expected);
}

TEST_F(DocumentImages, ABitmapKindBeyondFourIsUnexpected)
{
    document.GetImageBitmapOfKind(CObjectID("11"), 4);
    try {
        document.GetImageBitmapOfKind(CObjectID("11"), 5);
        FAIL() << "kind 5 was taken";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_UNEXPECTED);
    }
    EXPECT_THROW(document.GetImageBitmapOfKind(CObjectID("11"), -1), CMyException);
    EXPECT_EQ(job->kindsAsked, std::vector<std::int32_t>{4});
}

TEST(DocumentWithoutBackEnd, AnswersAsAJobWithoutImages)
{
    CTheDocument document{0};
    EXPECT_EQ(document.GetImageCount(kGroupImages), 0);
    EXPECT_FALSE(document.SelectImageByNumber(1));
    EXPECT_TRUE(document.GetImages(kIndividualImages).isEmpty());
    EXPECT_TRUE(document.GetImageView(CObjectID("1"), CObjectID()).IsIdentity());
}

} // namespace
