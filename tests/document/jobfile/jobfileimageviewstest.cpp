// The job's image views and the per-image crop, view crops, rotation and marks of a job file.
#include "jobfileimagefixture.h"

#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "foundation/failureof.h"

#include <functional>
#include <string>

namespace {

// Checks how the job back end stores, combines and announces image views and per-image
// adjustments: crop, rotation, marks, colour correction and chroma key. A typical test inserts an
// image, brings it to a starting state, discards the events fired so far, makes one change, then
// compares the value read back and the events it caused. The fixture's helpers share the back end
// and the event recorder, so their order matters: TakeEvents goes before the step under test,
// ClearModified before a change and ExpectModified after it. The parameterized suites build on the
// same fixture.
class JobFileImageViews : public JobFileImages {
protected:
    // The classes of the events fired since the last call.
    std::vector<const std::type_info*> TakeEvents()
    {
        // Swapping with an empty vector leaves the recorder empty, so a count taken afterwards
        // covers what fires from here on.
        std::vector<const std::type_info*> fired;
        fired.swap(events.types);
        return fired;
    }

    // The image list has a modified mark of its own besides the job's. The list's mark is cleared
    // by hand, then the save has to leave the job unmodified. A failed ASSERT ends this helper,
    // not the test that called it.
    void ClearModified(std::int32_t imageSet = kIndividualImages)
    {
        backEnd.GetImageList(imageSet).SetModified(false);
        ASSERT_TRUE(backEnd.Save());
        ASSERT_FALSE(backEnd.IsModified());
    }

    // Checks the job and the set's list separately, so a change that marks just one of them fails
    // here.
    void ExpectModified(std::int32_t imageSet = kIndividualImages)
    {
        EXPECT_TRUE(backEnd.IsModified());
        EXPECT_TRUE(backEnd.GetImageList(imageSet).IsModified());
    }
};

TEST_F(JobFileImageViews, AddingACodeTheJobHasKeepsItsIdAndSpelling)
{
    const CObjectID first = backEnd.AddImageView(QStringLiteral("proof"));
    EXPECT_EQ(first.size(), 22);
    TakeEvents();
    // The lookup ignores case: "Proof" finds "proof" and returns its id. Since nothing is added,
    // no event may fire and the first spelling stays as the key.
    EXPECT_EQ(backEnd.AddImageView(QStringLiteral("Proof")), first);
    EXPECT_TRUE(TakeEvents().empty());
    const ImageViewSets views = backEnd.GetImageViewSets();
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views.firstKey(), QStringLiteral("proof"));
    EXPECT_EQ(views.first(), first);
}

TEST_F(JobFileImageViews, RenamingMovesTheIdToTheNewCodeWithOneEvent)
{
    const CObjectID a = backEnd.AddImageView(QStringLiteral("A"));
    // A second view that must stay untouched. With it, a size of 2 after the rename shows that "A"
    // was replaced and not kept beside "B".
    backEnd.AddImageView(QStringLiteral("C"));
    TakeEvents();
    backEnd.RenameImageView(a, QStringLiteral("B"));
    EXPECT_EQ(events.Count<ImageViewsChangeEvent>(), 1);
    const ImageViewSets views = backEnd.GetImageViewSets();
    EXPECT_FALSE(views.contains(QStringLiteral("A")));
    EXPECT_EQ(views.value(QStringLiteral("B")), a);
    EXPECT_EQ(views.size(), 2);
}

TEST_F(JobFileImageViews, RemovingAViewKeepsTheCropsStoredForIt)
{
    const CObjectID image = Insert(kIndividualImages);
    const CObjectID view = backEnd.AddImageView(QStringLiteral("proof"));
    backEnd.SetImageView(image, view, ImageCropScale(0.1, 0.0, 2.0));
    TakeEvents();
    // An id the job does not know is ignored: no failure and no event.
    backEnd.RemoveImageView(CObjectID(QStringLiteral("unknown")));
    EXPECT_TRUE(TakeEvents().empty());
    backEnd.RemoveImageView(view);
    EXPECT_TRUE(backEnd.GetImageViewSets().isEmpty());
    EXPECT_EQ(events.Count<ImageViewsChangeEvent>(), 1);
    // The crop is stored under the view's id with the image, so it can still be read after the
    // view has left the job's list.
    EXPECT_EQ(backEnd.GetImageView(image, view), ImageCropScale(0.1, 0.0, 2.0));
}

TEST_F(JobFileImageViews, TheJobsTrimWhileOnOverridesTheImagesOwn)
{
    const CObjectID image = Insert(kIndividualImages);
    ImageCropScale own(0.1, 0.2, 1.5);
    own.HasTrim = true;
    own.TrimX = 4;
    own.TrimY = 5;
    backEnd.SetImageCropScale(image, own, CObjectID());
    backEnd.JobAspectRatios().TrimOn = true;
    backEnd.JobAspectRatios().TrimX = 5;
    backEnd.JobAspectRatios().TrimY = 7;
    // With the job's trim on, the image's 4 and 5 read as 5 and 7, while the crop position and
    // scale stay its own. Turning it off brings back 4 and 5, so the override is applied on
    // reading and the stored trim is not overwritten.
    ImageCropScale trimmed = own;
    trimmed.TrimX = 5;
    trimmed.TrimY = 7;
    EXPECT_EQ(backEnd.GetImageView(image, CObjectID()), trimmed);
    backEnd.JobAspectRatios().TrimOn = false;
    EXPECT_EQ(backEnd.GetImageView(image, CObjectID()), own);
}

TEST_F(JobFileImageViews, AViewCropIsStoredRelativeToTheOwnCrop)
{
    const CObjectID image = Insert(kIndividualImages);
    const CObjectID view = backEnd.AddImageView(QStringLiteral("proof"));
    backEnd.SetImageCropScale(image, ImageCropScale(0.1, 0.0, 0.5), CObjectID());
    ClearModified();
    TakeEvents();
    // The crop passed in is absolute, but what is kept for the view is its difference from the own
    // crop: 0.3 - 0.1 = 0.2 for the position and 0.75 / 0.5 = 1.5 for the scale. The subtraction
    // is not exact in binary, hence the DOUBLE_EQ comparisons.
    backEnd.SetImageCropScale(image, ImageCropScale(0.3, 0.0, 0.75), view);
    const ImageCropScale stored = backEnd.GetImageView(image, view);
    EXPECT_DOUBLE_EQ(stored.CropX, 0.2);
    EXPECT_DOUBLE_EQ(stored.Scale, 1.5);
    EXPECT_EQ(backEnd.GetImageView(image, CObjectID()), ImageCropScale(0.1, 0.0, 0.5));
    const auto fired = TakeEvents();
    // The size is asserted before indexing. The order counts too: the view's event comes first,
    // then the general crop event.
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(*fired[0], typeid(ImageViewChangeEvent));
    EXPECT_EQ(*fired[1], typeid(ImageCropScaleChangeEvent));
    ExpectModified();
}

// A new image is first given start, then step is added to it. The values are tenths of a degree,
// so 900 is a quarter turn.
struct RotationCase {
    const char* name;
    std::int32_t start;
    std::int32_t step;
    std::int32_t expected;
};

class JobFileImageRotation : public JobFileImageViews, public ::testing::WithParamInterface<RotationCase> {};

// SetImageRotation adds to the current rotation and does not replace it: 850 followed by 49 reads
// 899. A step whose sum reaches 900 or -900 is dropped whole, not clamped to the limit.
TEST_P(JobFileImageRotation, StaysBelowAQuarterTurn)
{
    const CObjectID image = Insert(kIndividualImages);
    backEnd.SetImageRotation(image, GetParam().start);
    TakeEvents();
    backEnd.SetImageRotation(image, GetParam().step);
    EXPECT_EQ(backEnd.GetImageRotation(image), GetParam().expected);
    // A refused step leaves the rotation as it was and fires nothing, so an event is expected just
    // where the result differs from the start.
    EXPECT_EQ(events.Count<ImageRotationChangeEvent>(), GetParam().expected != GetParam().start ? 1 : 0);
}

// Both limits are tested from each side: 850 + 50 = 900 and 0 - 900 = -900 are refused, 899 and
// -899 are accepted. The names become part of the test names, so they may hold letters and digits
// but no spaces.
INSTANTIATE_TEST_SUITE_P(, JobFileImageRotation,
                         ::testing::Values(RotationCase{"ToNinetyIsRefused", 850, 50, 850},
                                           RotationCase{"JustBelowNinety", 850, 49, 899},
                                           RotationCase{"MinusNinetyIsRefused", 0, -900, 0},
                                           RotationCase{"JustAboveMinusNinety", 0, -899, -899}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileImageViews, AnUnknownImageReadsTheDefaultCropAndRefusesChanges)
{
    const CObjectID unknown(QStringLiteral("unknown"));
    // Reading is lenient where changing is strict: an unknown id gives a default crop, while the
    // setters below fail with E_INVALIDARG before a marks event is fired.
    EXPECT_EQ(backEnd.GetImageView(unknown, CObjectID()), ImageCropScale());
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.SetImageMarks(unknown, ImageMarks()); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.SetImageRotation(unknown, 10); }), E_INVALIDARG);
    EXPECT_EQ(events.Count<ImageMarksChangeEvent>(), 0);
}

struct ImageSetCase {
    const char* name;
    std::int32_t imageSet;
};

class JobFileImageSetAdjustments : public JobFileImageViews, public ::testing::WithParamInterface<ImageSetCase> {};

TEST_P(JobFileImageSetAdjustments, EveryAdjustmentSurvivesASaveAndReopen)
{
    const std::int32_t imageSet = GetParam().imageSet;
    const CObjectID image = Insert(imageSet);
    const CObjectID view = backEnd.AddImageView(QStringLiteral("proof"));
    // Head and Navel are given values and marked as set. Feet is left at its default, which has to
    // come back as unset after the reopen.
    ImageMarks marks;
    marks.Head = {0.25, false};
    marks.Navel = {0.5, false};
    const CColorCorrection correction{12, -7, 3, 0, -20, 41};
    ImageChromaKey key;
    key.isOn = true;
    key.keyColor = 2;
    key.angleA = 14;
    key.thresholdA = 0.25f;
    // Kept as separate steps so that the loop can clear the modified marks before each one. Run
    // together, one adjustment that marks the list would hide another that does not.
    const std::vector<std::function<void()>> adjustments = {
        [&] { backEnd.SetImageCropScale(image, ImageCropScale(0.1, -0.2, 0.5), CObjectID()); },
        [&] { backEnd.SetImageView(image, view, ImageCropScale(0.25, 0.0, 1.5)); },
        [&] { backEnd.SetImageRotation(image, -120); },
        [&] { backEnd.SetImageMarks(image, marks); },
        [&] { backEnd.SetImageColorCorrection(image, correction); },
        [&] { backEnd.SetImageChromaKey(image, key); },
    };
    for (std::size_t i = 0; i < adjustments.size(); ++i) {
        ClearModified(imageSet);
        adjustments[i]();
        // Adds the index to a failure message, since the loop would otherwise report the same line
        // for each adjustment.
        SCOPED_TRACE(testing::Message() << "adjustment " << i);
        ExpectModified(imageSet);
    }
    SaveAndReopen();
    EXPECT_EQ(backEnd.GetImageViewSets().value(QStringLiteral("proof")), view);
    EXPECT_EQ(backEnd.GetImageView(image, CObjectID()), ImageCropScale(0.1, -0.2, 0.5));
    // SetImageView stores the crop exactly as given. The own crop of 0.1 and 0.5 does not enter
    // into it, unlike with SetImageCropScale when that is passed a view.
    EXPECT_EQ(backEnd.GetImageView(image, view), ImageCropScale(0.25, 0.0, 1.5));
    EXPECT_EQ(backEnd.GetImageRotation(image), -120);
    const ImageMarks read = backEnd.GetImageMarks(image);
    EXPECT_EQ(read.Head.Value, 0.25);
    EXPECT_FALSE(read.Head.Unset);
    EXPECT_EQ(read.Navel.Value, 0.5);
    EXPECT_TRUE(read.Feet.Unset);
    EXPECT_EQ(backEnd.GetImageColorCorrection(image), correction);
    EXPECT_EQ(backEnd.GetImageChromaKey(image), key);
}

INSTANTIATE_TEST_SUITE_P(, JobFileImageSetAdjustments,
                         ::testing::Values(ImageSetCase{"IndividualImages", kIndividualImages},
                                           ImageSetCase{"GroupImages", kGroupImages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileImageViews, SettingTheChromaKeyOfSeveralSkipsThoseThatHaveIt)
{
    ImageChromaKey key;
    key.isOn = true;
    const ImageIdList images = {Insert(kIndividualImages), Insert(kIndividualImages), Insert(kIndividualImages)};
    // The middle image already has the key, so the call for three images fires two events.
    backEnd.SetImageChromaKey(images[1], key);
    TakeEvents();
    backEnd.SetImagesChromaKey(images, key);
    EXPECT_EQ(events.Count<ImageChromaKeyChangeEvent>(), 2);
    for (const CObjectID& image : images)
        EXPECT_EQ(backEnd.GetImageChromaKey(image), key);
}

TEST_F(JobFileImageViews, AColorCorrectionIsStoredAsGivenAndAlwaysAnnounced)
{
    const CObjectID image = Insert(kIndividualImages);
    const CColorCorrection correction{50, 0, -3, 0, 0, 0};
    ClearModified();
    backEnd.SetImageColorCorrection(image, correction);
    // Setting an equal correction again still fires an event, giving two in total. The chroma key
    // of several images behaves differently and skips equal values.
    backEnd.SetImageColorCorrection(image, correction);
    EXPECT_EQ(backEnd.GetImageColorCorrection(image), correction);
    EXPECT_EQ(events.Count<ImageColorCorrectChangeEvent>(), 2);
    ExpectModified();
}

TEST_F(JobFileImageViews, ADuplicateTakesTheAdjustmentsInOrderWithTheirEvents)
{
    const CObjectID image = Insert(kIndividualImages);
    ImageChromaKey key;
    key.isOn = true;
    backEnd.SetImageCropScale(image, ImageCropScale(0.1, 0.2, 1.5), CObjectID());
    backEnd.SetImageColorCorrection(image, CColorCorrection{1, 2, 3, 4, 5, 6});
    backEnd.SetImageChromaKey(image, key);
    backEnd.SetImageRotation(image, 45);
    TakeEvents();
    const CObjectID copy = backEnd.DuplicateImage(image, 0);
    EXPECT_EQ(backEnd.GetImageView(copy, CObjectID()), ImageCropScale(0.1, 0.2, 1.5));
    EXPECT_EQ(backEnd.GetImageColorCorrection(copy), (CColorCorrection{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(backEnd.GetImageChromaKey(copy), key);
    EXPECT_EQ(backEnd.GetImageRotation(copy), 45);
    std::vector<const std::type_info*> adjustments;
    // Duplicating may fire other events as well, so the four adjustment events are filtered out
    // before their order is checked. The type_info objects are compared by value because the
    // address for one type need not be unique.
    for (const auto* type : TakeEvents()) {
        if (*type == typeid(ImageCropScaleChangeEvent) || *type == typeid(ImageColorCorrectChangeEvent)
            || *type == typeid(ImageChromaKeyChangeEvent) || *type == typeid(ImageRotationChangeEvent))
            adjustments.push_back(type);
    }
    ASSERT_EQ(adjustments.size(), 4u);
    EXPECT_EQ(*adjustments[0], typeid(ImageCropScaleChangeEvent));
    EXPECT_EQ(*adjustments[1], typeid(ImageColorCorrectChangeEvent));
    EXPECT_EQ(*adjustments[2], typeid(ImageChromaKeyChangeEvent));
    EXPECT_EQ(*adjustments[3], typeid(ImageRotationChangeEvent));
}

// The factor multiplies a starting scale of 2.0. The product is rounded first and checked against
// the range afterwards; a result outside it leaves the scale at 2.0.
struct ScaleCase {
    const char* name;
    double factor;
    double expectedScale;
};

class JobFileImageScaleSteps : public JobFileImageViews, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(JobFileImageScaleSteps, RoundFirstAndStayInRange)
{
    const CObjectID image = Insert(kIndividualImages);
    ImageCropScale own(0.1, 0.0, 2.0);
    own.HasTrim = true;
    backEnd.SetImageCropScale(image, own, CObjectID());
    TakeEvents();
    backEnd.AdjustImagesCropScale({image}, 0.0, 0.0, GetParam().factor);
    const ImageCropScale stored = backEnd.GetImageView(image, CObjectID());
    EXPECT_DOUBLE_EQ(stored.Scale, GetParam().expectedScale);
    EXPECT_TRUE(stored.HasTrim);
    // One event is expected in the refused cases too, so an event does not prove that the scale
    // changed.
    EXPECT_EQ(events.Count<ImageCropScaleChangeEvent>(), 1);
}

// 2.0 * 2.502 = 5.004 rounds to 5.0 and is accepted. 2.0 * 2.503 = 5.006 rounds up past 5.0 and is
// refused. 2.0 * 0.07 = 0.14 is too small and is refused.
INSTANTIATE_TEST_SUITE_P(, JobFileImageScaleSteps,
                         ::testing::Values(ScaleCase{"RoundedDownToTheLimit", 2.502, 5.0},
                                           ScaleCase{"RoundedUpBeyondTheLimit", 2.503, 2.0},
                                           ScaleCase{"BelowTheLeast", 0.07, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileImageViews, AdjustingForAViewMovesTheOwnCrop)
{
    const CObjectID image = Insert(kIndividualImages);
    const CObjectID view = backEnd.AddImageView(QStringLiteral("proof"));
    backEnd.SetImageView(image, view, ImageCropScale(0.5, 0.0, 1.0));
    // Although a view is named, the change goes to the own crop, from the default 0, 0, 1 to 0.25,
    // -0.25, 2. The view's crop is relative, so its stored values stay the same and the view moves
    // along.
    backEnd.AdjustImagesViewCropScale({image}, view, 0.25, -0.25, 2.0);
    EXPECT_EQ(backEnd.GetImageView(image, CObjectID()), ImageCropScale(0.25, -0.25, 2.0));
    EXPECT_EQ(backEnd.GetImageView(image, view), ImageCropScale(0.5, 0.0, 1.0));
}

TEST_F(JobFileImageViews, AdjustingTheCorrectionIsRefusedAsAWholeButAnnounced)
{
    const CObjectID first = Insert(kIndividualImages);
    const CObjectID second = Insert(kIndividualImages);
    backEnd.SetImageColorCorrection(second, CColorCorrection{0, 0, 0, 0, 0, 30});
    TakeEvents();
    // The first image takes the sums 5 and 11. For the second, 30 + 11 = 41 is out of range, so
    // its whole change is dropped, including the 5 that would have fitted. Both images still get
    // an event. SetImageColorCorrection applies no such limit.
    backEnd.AdjustImagesColorCorrection({first, second}, CColorCorrection{5, 0, 0, 0, 0, 11});
    EXPECT_EQ(backEnd.GetImageColorCorrection(first), (CColorCorrection{5, 0, 0, 0, 0, 11}));
    EXPECT_EQ(backEnd.GetImageColorCorrection(second), (CColorCorrection{0, 0, 0, 0, 0, 30}));
    EXPECT_EQ(events.Count<ImageColorCorrectChangeEvent>(), 2);
}

TEST_F(JobFileImageViews, AnUnknownImageStopsAListAfterTheOnesBeforeIt)
{
    const CObjectID known = Insert(kIndividualImages);
    const CObjectID unknown(QStringLiteral("unknown"));
    // The list is worked through in order without undoing earlier entries. The known image stands
    // on both sides of the unknown one: a rotation of 10 shows that the first entry was applied
    // and the last not reached, which would have made it 20.
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.AdjustImagesRotation({known, unknown, known}, 10); }),
              E_INVALIDARG);
    EXPECT_EQ(backEnd.GetImageRotation(known), 10);
}

} // namespace
