// The images of one job merged into another, for each pair of back ends: what is copied with
// each image, what is found instead of copied, and what the user is asked on the way.
#include "backendpairs.h"
#include "../../foundation/testpictures.h"

#include "document/images/imagefaces.h"
#include "document/images/imagesets.h"
#include "document/merge/mergedata.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>

namespace filecommandtest {
namespace {

// Gives each test an empty source and an empty target of the parameter's two kinds, both open.
// Most tests fill the source, call MergeImageViews on the target and then use the maps in the
// merge data to find the copy that belongs to a source image.
class ImageMerge : public MergeJobTest, public ::testing::WithParamInterface<BackEndPair> {
protected:
    void SetUp() override
    {
        MergeJobTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The two jobs need different names and keys because both can lie in the same folder or
        // the same database.
        source = MakeEmptyJob(GetParam().from, "Spring", "SPR1NG00");
        target = MakeEmptyJob(GetParam().into, "Autumn", "AUTUMN00");
        // A fatal failure here keeps the test body from running with a null job.
        ASSERT_TRUE(source && target);
    }
    void TearDown() override
    {
        // The documents go first, while the base fixture that provides their folder and database
        // is still set up. This also runs after a skipped SetUp, where resetting an empty pointer
        // does nothing.
        source.reset();
        target.reset();
        MergeJobTest::TearDown();
    }

    // An image at the end of the set, with its own pixels (flags 0) or only a file (flags 1).
    static CObjectID AddImage(CTheDocument& document, std::int32_t imageSet, const QString& key = QString(),
                              const CObjectID& id = CObjectID(), const QString& path = QStringLiteral("/shots/a.jpg"),
                              std::int32_t flags = 0)
    {
        NewImageData data;
        data.Bitmap = testpictures::Solid(qRgb(10, 120, 240), 8, 6);
        data.FilePath = path;
        data.ImageKey = key;
        data.ImageID = id;
        return document.InsertImage(imageSet, -1, data, flags, ImageColorSettings());
    }

    // A merge into a job with content of its own, with images only; folders, subjects and
    // families mapped by the test.
    static CMergeData Data() { return CMergeData(1, 0, 1, 1); }

    bool FromSqlIntoJobFile() const { return GetParam().from == kSqlBackEnd && GetParam().into == kJobFileBackEnd; }

    std::unique_ptr<CTheDocument> source;
    std::unique_ptr<CTheDocument> target;
};

// An image the target already holds is found and not copied, and it gets no entry in ImageMap. The
// counts of 1 and the empty map together show both halves of that, for the individual and the
// group set.
TEST_P(ImageMerge, AJobIntoACopyOfItselfCopiesAndMapsNothing)
{
    const CObjectID individual = AddImage(*source, kIndividualImages, QStringLiteral("KEYIND01"));
    const CObjectID group = AddImage(*source, kGroupImages, QStringLiteral("KEYGRP01"));
    // The copy holds the same images: under the same ids where the job keeps them, and the
    // same keys.
    AddImage(*target, kIndividualImages, QStringLiteral("KEYIND01"), individual);
    AddImage(*target, kGroupImages, QStringLiteral("KEYGRP01"), group);

    CMergeData data = Data();
    target->MergeImageViews(*source, data);

    EXPECT_EQ(target->GetImageCount(kIndividualImages), 1);
    EXPECT_EQ(target->GetImageCount(kGroupImages), 1);
    EXPECT_TRUE(data.ImageMap.empty());
}

// One image gets a value for each setting and its neighbour gets none, so the checks on the plain
// copy catch settings that spill from one image to the next.
TEST_P(ImageMerge, EveryImageOfBothSetsIsCopiedWithItsSettings)
{
    const CObjectID view = source->AddImageView(QStringLiteral("Head"));
    const CObjectID turned = AddImage(*source, kIndividualImages);
    const CObjectID plain = AddImage(*source, kIndividualImages);
    const CObjectID group = AddImage(*source, kGroupImages);
    source->SetImageRotation(turned, 35);
    // The image's own crop and its crop in the view differ in each number, so a copy that confuses
    // the two fails below.
    const ImageCropScale crop(0.25, -0.1, 0.8);
    source->SetImageCropScale(turned, crop, CObjectID());
    const ImageCropScale inView(0.1, 0.0, 1.2);
    source->SetImageView(turned, view, inView);
    CColorCorrection correction;
    ASSERT_TRUE(correction.Set(3, 0, -2, 0, 5, 0));
    source->SetImageColorCorrection(turned, correction);
    ImageMarks marks;
    // The second value is the Unset flag, so false makes 0.2 a mark that counts.
    marks.Head = {0.2, false};
    source->SetImageMarks(turned, marks);
    Face face;
    face.templateType = 3;
    face.templateValue = QByteArrayLiteral("plain template");
    face.captureCX = face.captureCY = 0.5;
    source->StoreImageFaces(turned, {face});

    CMergeData data = Data();
    target->MergeImageViews(*source, data);

    ASSERT_EQ(target->GetImageCount(kIndividualImages), 2);
    ASSERT_EQ(target->GetImageCount(kGroupImages), 1);
    // Two individual images and one group image were copied, and each copy has an entry.
    ASSERT_EQ(data.ImageMap.size(), 3u);
    const CObjectID copied = CMergeData::Mapped(data.ImageMap, turned);
    const CObjectID copiedPlain = CMergeData::Mapped(data.ImageMap, plain);
    // The lists must match in order as well: the turned image was added before the plain one.
    EXPECT_EQ(target->GetImages(kIndividualImages), (ImageIdList{copied, copiedPlain}));
    EXPECT_EQ(target->GetImages(kGroupImages), ImageIdList{CMergeData::Mapped(data.ImageMap, group)});

    EXPECT_EQ(target->GetImageRotation(copied), 35);
    EXPECT_EQ(target->GetImageRotation(copiedPlain), 0);
    // An empty view id asks for the image's own crop, the one set above with an empty id.
    const ImageCropScale own = target->GetImageCropScaleForView(copied, CObjectID());
    EXPECT_DOUBLE_EQ(own.CropX, 0.25);
    EXPECT_DOUBLE_EQ(own.Scale, 0.8);
    ASSERT_EQ(data.ImageViewMap.size(), 1u);
    // The map holds the view under its lower case name, while the target's own list of views keeps
    // the spelling "Head".
    const CObjectID targetView = data.ImageViewMap.at(QStringLiteral("head"));
    EXPECT_EQ(target->GetImageViewSets().value(QStringLiteral("Head")), targetView);
    EXPECT_DOUBLE_EQ(target->GetImageView(copied, targetView).Scale, 1.2);
    EXPECT_TRUE(target->GetImageView(copiedPlain, targetView).IsIdentity());
    // The identity above could also come from a stored default; this checks that no view entry was
    // written for the plain copy.
    EXPECT_TRUE(target->Images().GetImageRecord(copiedPlain).Views.isEmpty());
    EXPECT_EQ(target->GetImageColorCorrection(copied), correction);
    EXPECT_EQ(target->GetImageColorCorrection(copiedPlain), CColorCorrection());
    EXPECT_FALSE(target->GetImageMarks(copied).Head.Unset);
    EXPECT_DOUBLE_EQ(target->GetImageMarks(copied).Head.Value, 0.2);

    // The faces come over deciphered and are stored enciphered again.
    ASSERT_TRUE(target->HasImageFaceData(copied));
    // The document hands out readable templates, whereas the record read through Images() below
    // holds them as stored. The stored one must differ from the original and must decode back to
    // it.
    const ImageFaceList faces = target->GetImageFaces(copied);
    ASSERT_EQ(faces.size(), 1);
    EXPECT_EQ(faces.front().templateValue, face.templateValue);
    const ImageFaceList stored = target->Images().GetImageFaces(copied).faces;
    ASSERT_EQ(stored.size(), 1);
    EXPECT_NE(stored.front().templateValue, face.templateValue);
    EXPECT_EQ(DecodeFaceTemplates(stored).front().templateValue, face.templateValue);
    EXPECT_FALSE(target->HasImageFaceData(copiedPlain));
}

// Runs the whole merge instead of the image step, so the subject map is filled by the merge itself
// and not by the test.
TEST_P(ImageMerge, AWholeMergeCarriesTheImagesMatchedWithTheSubjectsItMapped)
{
    const CObjectID subject = source->CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    const CObjectID image = AddImage(*source, kIndividualImages);
    // Matching goes by image number, not by id, so the number is asked for after the image is in
    // the job.
    source->MatchNumberWithSubject(source->GetImageNumber(image), subject);
    AddImage(*source, kGroupImages);

    target->MergeJobFrom(*source, 0, 1, false, false);

    // Fatal on a mismatch, because front() below needs an image.
    ASSERT_EQ(target->GetImageCount(kIndividualImages), 1);
    EXPECT_EQ(target->GetImageCount(kGroupImages), 1);
    const CObjectID copied = target->GetImages(kIndividualImages).front();
    const CObjectID match = target->GetImageMatchEntry(copied);
    ASSERT_TRUE(target->IsMatchedWithSubject(match));
    const CObjectID matched = target->GetMatchedSubject(match);
    // Compared by label, since the subject's id in the target need not be the one it has in the
    // source.
    EXPECT_EQ(target->GetSubjectLabel(matched), QStringLiteral("Ann"));
}

// Only the pair from SQL into a job file checks the id itself; the other pairs check that the copy
// has an entry in the map.
TEST_P(ImageMerge, FromSqlIntoAJobFileTheIdIsTheGlobalId)
{
    const CObjectID image = AddImage(*source, kGroupImages);
    CMergeData data = Data();
    target->MergeImageViews(*source, data);

    const CObjectID copied = CMergeData::Mapped(data.ImageMap, image);
    ASSERT_FALSE(copied.isEmpty());
    if (FromSqlIntoJobFile()) {
        // The global id is used with each slash turned into a bar, so "A/B" would become "A|B".
        EXPECT_EQ(copied, QString::fromStdString(source->Images().GetImageGid(image)).replace(u'/', u'|'));
    }
}

// SubjectMap stays empty here, so the merge cannot tell which target subject belongs to Ann. The
// image is still copied, but without a match.
TEST_P(ImageMerge, AnImageWhoseSubjectDidNotComeOverLandsUnmatched)
{
    const CObjectID subject = source->CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    const CObjectID image = AddImage(*source, kIndividualImages);
    source->MatchNumberWithSubject(source->GetImageNumber(image), subject);
    // Makes sure the match existed in the source; without it the final check would pass for the
    // wrong reason.
    ASSERT_TRUE(source->IsMatchedWithSubject(source->GetImageMatchEntry(image)));

    CMergeData data = Data();
    target->MergeImageViews(*source, data);

    const CObjectID match = target->GetImageMatchEntry(CMergeData::Mapped(data.ImageMap, image));
    EXPECT_FALSE(target->IsMatchedWithSubject(match));
}

// Both jobs have a primary image for the same subject. After the merge the copied image is the
// primary one, its lock has come with it, and the target's earlier image has lost the mark.
TEST_P(ImageMerge, ASourcePrimaryBecomesTheTargetsPrimary)
{
    const CObjectID subject = source->CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    const CObjectID image = AddImage(*source, kIndividualImages);
    source->MatchNumberWithSubject(source->GetImageNumber(image), subject);
    const CObjectID sourceMatch = source->GetImageMatchEntry(image);
    // The primary mark and the lock belong to the match entry and not to the image, so both calls
    // take the entry's id.
    source->SetPrimaryImage(sourceMatch, true);
    source->SetMatchLocked(sourceMatch, true);
    const CObjectID mapped = target->CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    const CObjectID old = AddImage(*target, kIndividualImages);
    target->MatchNumberWithSubject(target->GetImageNumber(old), mapped);
    const CObjectID oldMatch = target->GetImageMatchEntry(old);
    target->SetPrimaryImage(oldMatch, true);

    CMergeData data = Data();
    // Stands in for the subject step of a whole merge, which would have filled this map before the
    // images are copied.
    data.SubjectMap[subject] = mapped;
    target->MergeImageViews(*source, data);

    const CObjectID newMatch = target->GetImageMatchEntry(CMergeData::Mapped(data.ImageMap, image));
    EXPECT_EQ(target->GetMatchedSubject(newMatch), mapped);
    EXPECT_TRUE(target->IsPrimaryImage(newMatch));
    EXPECT_TRUE(target->IsMatchLocked(newMatch));
    EXPECT_FALSE(target->IsPrimaryImage(oldMatch));
}

TEST_P(ImageMerge, TwoImagesWithOneBackgroundAddItOnce)
{
    // The temporary picture lives until the end of the statement, so the pointer from Get() holds
    // for the call.
    const CObjectID background =
        source->AddBackground(testpictures::Solid(qRgb(0, 0, 200)).Get(), QStringLiteral("Blue"), QStringLiteral("BG01"));
    ASSERT_FALSE(background.isEmpty());
    ImageIdList images;
    for (int i = 0; i < 2; ++i) {
        images.append(AddImage(*source, kGroupImages));
        source->SetImageBackground(images.back(), background);
        source->SetImageBackgroundOn(images.back(), true);
    }

    CMergeData data = Data();
    target->MergeImageViews(*source, data);

    // The first image adds the background and the map remembers it, so the second image finds it
    // there. One entry for two images shows that it was added once.
    ASSERT_EQ(data.BackgroundMap.size(), 1u);
    const CObjectID added = CMergeData::Mapped(data.BackgroundMap, background);
    EXPECT_EQ(target->GetBackgroundCode(added), QStringLiteral("Blue"));
    for (const CObjectID& image : images) {
        const CObjectID copied = CMergeData::Mapped(data.ImageMap, image);
        EXPECT_EQ(target->Images().GetImageBackground(copied), added);
        EXPECT_TRUE(target->Images().IsImageBackgroundOn(copied));
    }
    EXPECT_TRUE(messages.isEmpty());
}

// The mask id names no mask of the source, so reading it fails for each pair of back ends. Retry
// makes the merge try and ask again; Ignore then copies the image without a mask.
TEST_P(ImageMerge, AnUnreadableMaskAsksAndIgnoreCopiesWithout)
{
    const CObjectID image = AddImage(*source, kGroupImages);
    source->SetImageMask(image, CObjectID(QStringLiteral("9999")));
    source->SetImageMaskOn(image, true);
    messageAnswers = {QMessageBox::Retry, QMessageBox::Ignore};

    CMergeData data = Data();
    target->MergeImageViews(*source, data);

    // The text ends in a space because no file name follows it for this mask.
    const QString question = QStringLiteral("Cannot access mask image file ");
    EXPECT_EQ(messages, (QStringList{question, question}));
    const CObjectID copied = CMergeData::Mapped(data.ImageMap, image);
    ASSERT_FALSE(copied.isEmpty());
    EXPECT_TRUE(target->Images().GetImageMask(copied).isEmpty());
    // A mask that could not be read leaves no entry that a later image might pick up.
    EXPECT_TRUE(data.MaskMap.empty());
}

// The counterpart of the background test: both copies must point to the single mask added to the
// target.
TEST_P(ImageMerge, AMaskSharedByTwoImagesIsAddedOnce)
{
    const CObjectID mask = source->AddMask(testpictures::Solid(qRgb(255, 255, 255)).Get(), QStringLiteral("Oval"));
    ASSERT_FALSE(mask.isEmpty());
    ImageIdList images;
    for (int i = 0; i < 2; ++i) {
        images.append(AddImage(*source, kGroupImages));
        source->SetImageMask(images.back(), mask);
        source->SetImageMaskOn(images.back(), true);
    }

    CMergeData data = Data();
    target->MergeImageViews(*source, data);

    ASSERT_EQ(data.MaskMap.size(), 1u);
    const CObjectID added = CMergeData::Mapped(data.MaskMap, mask);
    EXPECT_EQ(target->GetMaskCode(added), QStringLiteral("Oval"));
    for (const CObjectID& image : images)
        EXPECT_EQ(target->Images().GetImageMask(CMergeData::Mapped(data.ImageMap, image)), added);
}

// Images whose files are gone, between two that copy.
class MissingImageFiles : public ImageMerge {
protected:
    // The source's group set becomes first, gone0.jpg, gone1.jpg, last. The two in the middle are
    // added with flags 1 and a path at which the test creates no file.
    void SetUp() override
    {
        ImageMerge::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        first = AddImage(*source, kGroupImages);
        for (int i = 0; i < 2; ++i)
            missing.append(AddImage(*source, kGroupImages, QString(), CObjectID(),
                                    JobPath(QStringLiteral("gone%1.jpg").arg(i)), 1));
        last = AddImage(*source, kGroupImages);
    }
    // A job file copies another's images whole and takes an SQL job's stored bitmaps: only
    // an SQL job reads the files.
    bool Asks() const { return GetParam().into == kSqlBackEnd; }
    // Built from the path the source reports, so the expected text follows the way the source's
    // back end writes its paths.
    QString Question(int i) const
    {
        return QStringLiteral("Cannot find bitmap image file ") + source->GetImagePathFilename(missing[i]);
    }

    CObjectID first;
    ImageIdList missing;
    CObjectID last;
};

// The answers are used up in order: Retry asks about gone0.jpg again, the first Ignore skips it,
// and the second Ignore skips gone1.jpg. That makes three questions for two files.
TEST_P(MissingImageFiles, IgnoreSkipsEachAndRetryAsksAgain)
{
    messageAnswers = {QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Ignore};
    CMergeData data = Data();
    target->MergeImageViews(*source, data);

    if (Asks()) {
        EXPECT_EQ(messages, (QStringList{Question(0), Question(0), Question(1)}));
        // The skipped images leave no gap: the copies of first and last follow each other, and
        // only these two are in the map.
        EXPECT_EQ(target->GetImages(kGroupImages), (ImageIdList{CMergeData::Mapped(data.ImageMap, first),
                                                               CMergeData::Mapped(data.ImageMap, last)}));
        EXPECT_EQ(data.ImageMap.size(), 2u);
    } else {
        EXPECT_TRUE(messages.isEmpty());
        // With a job file as target all four images arrive, the two without files included.
        EXPECT_EQ(target->GetImageCount(kGroupImages), 4);
    }
}

TEST_P(MissingImageFiles, IgnoreWithShiftSkipsTheLaterOnesUnasked)
{
    // The window has to be on screen before the key press is sent to it.
    host.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
    QTest::keyPress(host.window.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    // One answer is enough, because Shift held during the first Ignore also settles the second
    // missing file.
    messageAnswers = {QMessageBox::Ignore};
    CMergeData data = Data();
    target->MergeImageViews(*source, data);
    // Released after the merge so that the held key does not carry over into later tests.
    QTest::keyRelease(host.window.windowHandle(), Qt::Key_Shift);

    if (Asks()) {
        EXPECT_EQ(messages, QStringList{Question(0)});
        EXPECT_EQ(target->GetImageCount(kGroupImages), 2);
    } else {
        EXPECT_EQ(target->GetImageCount(kGroupImages), 4);
    }
}

// Abort ends the merge with an exception, but images copied before it stay in the target. The
// first image is there, and the last one is never reached.
TEST_P(MissingImageFiles, AbortKeepsWhatWasCopied)
{
    if (!Asks())
        GTEST_SKIP() << "nothing is asked when the job file takes the stored bitmaps";
    messageAnswers = {QMessageBox::Abort};
    CMergeData data = Data();
    try {
        target->MergeImageViews(*source, data);
        // Reached only when the merge returns normally, which would mean that Abort was ignored.
        ADD_FAILURE() << "Abort did not end the merge";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_ABORT);
    }
    EXPECT_EQ(target->GetImages(kGroupImages), ImageIdList{CMergeData::Mapped(data.ImageMap, first)});
}

INSTANTIATE_TEST_SUITE_P(Pairs, ImageMerge, ::testing::ValuesIn(kBackEndPairs), BackEndPairName);
// Tests written for ImageMerge do not run for a derived fixture, so this one needs its own
// instantiation. A test is then listed with the pair's name at the end, such as SqlIntoSql.
INSTANTIATE_TEST_SUITE_P(Pairs, MissingImageFiles, ::testing::ValuesIn(kBackEndPairs), BackEndPairName);

} // namespace
} // namespace filecommandtest
