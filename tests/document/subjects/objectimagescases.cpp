// The images of subjects, families and folders, their primary images, poses and sorting, and
// what the info sources make of images, over the document.

#include "objectimagesjob.h"

#include "document/details/detailsvalues.h"
#include "document/details/familiessort.h"
#include "document/details/familyinfosource.h"
#include "document/details/folderinfosource.h"
#include "document/details/imageinfosource.h"
#include "document/images/matchevents.h"
#include "document/subjects/iteminfosource.h"
#include "document/subjects/itemssort.h"
#include "foundation/events/eventbus.h"
#include "foundation/graphics/colorcorrection.h"
#include "document/orders/objectref.h"
#include "support/objectidsets.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Ids = std::vector<CObjectID>;

// GetField takes its scope as a pointer to a QString, so the scope names need objects with an
// address. A null pointer in that place asks without a scope, which
// TheImageSourceAnswersOfTheImage shows to give other answers.
const QString kFile = QStringLiteral("file");
const QString kFolder = QStringLiteral("folder");

// Counts the MatchChangedEvents among all events the document sends while the sink is connected.
// The document is handed the address of a local object, so the sink has to be disconnected before
// it goes out of scope.
class MatchChangeCount : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // The pointer form of dynamic_cast gives null for an event of another type, so such an
        // event adds 0 and raises no exception.
        count += dynamic_cast<MatchChangedEvent*>(&event) != nullptr ? 1 : 0;
        return false;
    }
    int count = 0;
};

// What the cases ask of one kind of image owner, so that subjects, families and folders run
// the same checks.
struct Owner {
    const char* kind;
    // A function rather than an id, because the table is built once while each case gets a job of
    // its own, with ids of its own. The lambdas in Owners() capture nothing, which is what lets
    // them convert to this plain pointer.
    CObjectID (*id)(ObjectImagesJob&);
    // Default arguments do not travel with a member pointer, so a call through it must pass the
    // primary flag even though MatchSubject and its siblings default it to false.
    void (ObjectImagesJob::*match)(std::int32_t, const CObjectID&, bool);
    bool (CTheDocument::*has)(const CObjectID&);
    // A member pointer fits only the exact signature, so the summary functions of subjects,
    // families and folders must all return this one type for the table to compile.
    MatchedImagesSummary (CTheDocument::*summary)(const CObjectID&);
    CObjectID (CTheDocument::*primary)(const CObjectID&);
    CTheDocumentImpl::ObjectIds (CTheDocument::*images)(const CObjectID&);
    void (CTheDocument::*clear)(const CObjectID&);
    QStringList (CTheDocument::*poses)(const CObjectID&);
    // Another of the kind, without images.
    CObjectID (*other)(ObjectImagesJob&);
};

// Built on the first call and then shared by the cases of both back ends, which works because it
// holds only functions and member pointers and nothing of a job. The order matters to the callers,
// which derive image numbers from the index. For the folder, other creates a new folder "Bare" at
// each call, while the subject and the family return ones the job already has.
const std::vector<Owner>& Owners()
{
    static const std::vector<Owner> owners{
        {"subject", [](ObjectImagesJob& job) { return job.ann; }, &ObjectImagesJob::MatchSubject,
         &CTheDocument::HasSubjectMatchedImage, &CTheDocument::GetSubjectMatchSummary,
         &CTheDocument::GetSubjectPrimaryImage, &CTheDocument::GetSubjectMatchedImages,
         &CTheDocument::ClearSubjectPrimaryImage, &CTheDocument::GetSubjectImagePoses,
         [](ObjectImagesJob& job) { return job.bo; }},
        {"family", [](ObjectImagesJob& job) { return job.lee; }, &ObjectImagesJob::MatchFamily,
         &CTheDocument::HasFamilyMatchedImage, &CTheDocument::GetFamilyImageSummary,
         &CTheDocument::GetFamilyPrimaryImage, &CTheDocument::GetFamilyIndividualImages,
         &CTheDocument::ClearFamilyPrimaryImage, &CTheDocument::GetFamilyImagePoses,
         [](ObjectImagesJob& job) { return job.park; }},
        {"folder", [](ObjectImagesJob& job) { return job.room; }, &ObjectImagesJob::MatchFolder,
         &CTheDocument::HasFolderImages, &CTheDocument::GetFolderImageSummary,
         &CTheDocument::GetFolderPrimaryImage, &CTheDocument::GetFolderMatchedImages,
         &CTheDocument::ClearFolderPrimaryImage, &CTheDocument::GetFolderImagePoses,
         [](ObjectImagesJob& job) { return job.document.CreateFolder(CObjectID(), QStringLiteral("Bare"), {}); }},
    };
    return owners;
}

// Takes each kind of owner through the same steps on one job: no match, two unflagged matches,
// then one of them flagged. The second owner of the kind is looked at last, to see that nothing of
// this reached it.
void ThePrimaryImageIsTheLastUnlessOneIsFlagged(ObjectImagesJob& job)
{
    CTheDocument& document = job.document;
    // One pair for each owner, in the order of Owners(), lower number first. The pairs share no
    // number because the owners share the job, and a reused image would carry a match from one
    // owner's checks into another's. They are matched in rising order, so the last match is also
    // the one with the higher number.
    const std::int32_t numbers[3][2] = {{2, 5}, {4, 6}, {1, 3}};
    for (std::size_t i = 0; i < Owners().size(); ++i) {
        const Owner& owner = Owners()[i];
        SCOPED_TRACE(owner.kind);
        const CObjectID id = owner.id(job);
        const CObjectID other = owner.other(job);
        EXPECT_FALSE((document.*owner.has)(id));
        EXPECT_EQ((document.*owner.primary)(id), CObjectID());
        (job.*owner.match)(numbers[i][0], id, false);
        (job.*owner.match)(numbers[i][1], id, false);
        EXPECT_TRUE((document.*owner.has)(id));
        const std::int32_t low = numbers[i][0];
        const std::int32_t high = numbers[i][1];
        EXPECT_EQ((document.*owner.images)(id), job.Images({low, high}));
        EXPECT_EQ((document.*owner.primary)(id), job.Image(high)) << "none flagged: the last";
        // The lower image is flagged because the higher one is already the answer without a flag.
        // For the subject the answer has to move from image 5 to image 2, which only the flag can
        // cause.
        job.SetPrimary(low, true);
        EXPECT_EQ((document.*owner.primary)(id), job.Image(low)) << "the flagged one";
        const MatchedImagesSummary summary = (document.*owner.summary)(id);
        EXPECT_EQ(summary.ImageCount, 2);
        EXPECT_TRUE(summary.HasPrimary);
        EXPECT_FALSE(summary.HasMatchWithoutImage);
        EXPECT_FALSE((document.*owner.has)(other));
        EXPECT_EQ((document.*owner.primary)(other), CObjectID());
        EXPECT_TRUE((document.*owner.images)(other).empty());
    }
}

// Clears the flag twice for each kind of owner and counts the change events, so that both the
// effect and the silence of a clear with nothing to do are checked.
void ClearingThePrimaryImageLeavesNoneFlagged(ObjectImagesJob& job)
{
    CTheDocument& document = job.document;
    for (std::size_t i = 0; i < Owners().size(); ++i) {
        const Owner& owner = Owners()[i];
        SCOPED_TRACE(owner.kind);
        const CObjectID id = owner.id(job);
        // Gives the pairs 1 and 2, 3 and 4, 5 and 6 for the three owners, so none of them shares
        // an image and the seven images of the job suffice.
        const std::int32_t number = static_cast<std::int32_t>(2 * i + 1);
        (job.*owner.match)(number, id, false);
        (job.*owner.match)(number + 1, id, true);
        // An assertion that ends the case, since the event counts below mean nothing unless there
        // is a flag to clear.
        ASSERT_TRUE(job.IsPrimary(number + 1));
        // Connected only after the matching, so that the events of the two matches and of the
        // flagging are not counted.
        MatchChangeCount changes;
        document.Connect(&changes);
        (document.*owner.clear)(id);
        // Kept apart so that the two calls can be told from each other. The document unflags each
        // match of a subject in turn, so one event for two matches means that a match without the
        // flag stays quiet.
        const int firstClear = changes.count;
        (document.*owner.clear)(id);
        // The sink lives for one pass of the loop, so it has to be disconnected here, before it is
        // destroyed and the next owner's matches raise events.
        document.Disconnect(&changes);
        EXPECT_FALSE(job.IsPrimary(number));
        EXPECT_FALSE(job.IsPrimary(number + 1));
        EXPECT_FALSE((document.*owner.summary)(id).HasPrimary);
        EXPECT_EQ(firstClear, 1) << "one image changed";
        EXPECT_EQ(changes.count, 1) << "nothing changed the second time";
        EXPECT_TRUE((document.*owner.has)(id)) << "the images stay matched";
    }
}

// Checks how the poses of several images are merged and ordered, and that a search by pose
// compares in the same loose way: numbers by value, words without regard to case.
void PosesAreTheUnionNumbersFirst(ObjectImagesJob& job)
{
    CTheDocument& document = job.document;
    job.MatchSubject(2, job.ann);
    job.MatchSubject(5, job.ann);
    document.SetImagePose(job.Image(2), QStringLiteral("Smile"));
    // A second pose on the same image is added to the first and does not replace it: the list
    // below holds both "Smile" and "10", which are both set on image 2.
    document.SetImagePose(job.Image(2), QStringLiteral("10"));
    document.SetImagePose(job.Image(5), QStringLiteral("laugh"));
    document.SetImagePose(job.Image(5), QStringLiteral("5"));
    // Compared as text, "10" would come before "5", and by character code "Smile" would come
    // before "laugh". The expected order therefore needs numbers compared by value and words
    // compared without case.
    EXPECT_EQ(document.GetSubjectImagePoses(job.ann),
              (QStringList{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("laugh"), QStringLiteral("Smile")}));
    // "05" has the value 5 and so finds the pose "5" of image 5. A pose that none of the subject's
    // images has gives the empty id, as "6" does below.
    EXPECT_EQ(document.FindSubjectImageByPose(job.ann, QStringLiteral("05")), job.Image(5));
    EXPECT_EQ(document.FindSubjectImageByPose(job.ann, QStringLiteral("SMILE")), job.Image(2));
    EXPECT_EQ(document.FindSubjectImageByPose(job.ann, QStringLiteral("6")), CObjectID());

    job.MatchFamily(3, job.lee);
    document.SetImagePose(job.Image(3), QStringLiteral("2"));
    EXPECT_EQ(document.GetFamilyImagePoses(job.lee), QStringList{QStringLiteral("2")});
    EXPECT_EQ(document.FindFamilyImageByPose(job.lee, QStringLiteral("02")), job.Image(3));
    job.MatchFolder(4, job.room);
    document.SetImagePose(job.Image(4), QStringLiteral("Group"));
    EXPECT_EQ(document.GetFolderImagePoses(job.room), QStringList{QStringLiteral("Group")});
    EXPECT_EQ(document.FindFolderImageByPose(job.room, QStringLiteral("group")), job.Image(4));
}

// Asks the subject, family and folder sources for image keys and expects them to answer for the
// primary image of their object, with key names in different letter cases.
void TheObjectSourcesAnswerOfTheirPrimaryImage(ObjectImagesJob& job)
{
    // The flag goes to the lower number. Without it image 5, the last match, would serve, so each
    // answer of image 3 below shows that the source follows the flag.
    job.MatchSubject(3, job.ann, true);
    job.MatchSubject(5, job.ann);
    job.document.SetImagePose(job.Image(3), QStringLiteral("1"));
    job.document.SetImagePose(job.Image(3), QStringLiteral("Smile"));
    CItemInfoSource ann(&job.document, job.ann);
    EXPECT_EQ(ObjectImagesJob::Answer(ann, nullptr, "imageno"), QStringLiteral("3"));
    EXPECT_EQ(ObjectImagesJob::Answer(ann, nullptr, "ImageNo0"), QStringLiteral("3")) << "seven images, one digit";
    EXPECT_EQ(ObjectImagesJob::Answer(ann, nullptr, "imagetag"), job.Tag(3));
    EXPECT_EQ(ObjectImagesJob::Answer(ann, nullptr, "imagefilename"), job.FileName(3));
    EXPECT_EQ(ObjectImagesJob::Answer(ann, nullptr, "imagepathfilename"), QStringLiteral("D:\\Shots\\Pic3.jpg"));
    EXPECT_EQ(ObjectImagesJob::Answer(ann, nullptr, "pose"), QStringLiteral("1; Smile"));

    // A single match without the flag is enough here: the only image is also the last one and so
    // serves as the primary image. The folder below relies on the same.
    job.MatchFamily(4, job.lee);
    CFamilyInfoSource lee(&job.document, job.lee);
    EXPECT_EQ(ObjectImagesJob::Answer(lee, nullptr, "imageno"), QStringLiteral("4"));
    EXPECT_EQ(ObjectImagesJob::Answer(lee, nullptr, "imagetag"), job.Tag(4));
    job.MatchFolder(6, job.room);
    CFolderInfoSource room(&job.document, job.room);
    EXPECT_EQ(ObjectImagesJob::Answer(room, nullptr, "imageno"), QStringLiteral("6"));
    EXPECT_EQ(ObjectImagesJob::Answer(room, nullptr, "imagefilename"), job.FileName(6));

    // Without a primary image the key is left to the fields, and here to the document.
    CItemInfoSource bo(&job.document, job.bo);
    oleauto::Variant none;
    // Compared with the document's own result and not with a fixed true or false, because a source
    // that finds no primary image passes the question on and has to end up with whatever the
    // document says.
    EXPECT_EQ(bo.GetField(nullptr, QStringLiteral("imageno"), 0, none, 0),
              job.document.GetField(nullptr, QStringLiteral("imageno"), 0, none, 0));
}

void TheImageSourceAnswersOfTheImage(ObjectImagesJob& job)
{
    CTheDocument& document = job.document;
    const CObjectID image = job.Image(3);
    CColorCorrection correction;
    // The last three arguments come back as I, C and S in the text expected for image 4: 5, -3 and
    // 2 give "I+5", "C-3" and "S+2". A positive value gets a plus sign and a zero gets none.
    ASSERT_TRUE(correction.Set(0, 0, 0, 5, -3, 2));
    document.SetImageColorCorrection(job.Image(4), correction);
    DetailValues values;
    // Values are stored by field id, and the document gives out the ids, so the field is looked up
    // by its name first.
    values.SetValue(document.GetImageDetailFields().GetByName(QStringLiteral("Caption")).Id,
                    oleauto::Variant(QStringLiteral("Front row")));
    document.SetImageDetails(image, values);

    CImageInfoSource source(&document, image);
    // The source takes its keys with or without the prefix "image" and in either letter case. The
    // keys below mix the forms on purpose.
    for (const char* key : {"no", "ImageNo"})
        EXPECT_EQ(ObjectImagesJob::Answer(source, nullptr, key), QStringLiteral("3")) << key;
    EXPECT_EQ(ObjectImagesJob::Answer(source, nullptr, "tag"), job.Tag(3));
    EXPECT_EQ(ObjectImagesJob::Answer(source, nullptr, "imagefilename"), job.FileName(3));
    EXPECT_EQ(ObjectImagesJob::Answer(source, nullptr, "pathfilename"), QStringLiteral("D:\\Shots\\Pic3.jpg"));
    // Image 3 was given no correction, and the answer is the full text with zeros, not an empty
    // one.
    EXPECT_EQ(ObjectImagesJob::Answer(source, nullptr, "corrections"), QStringLiteral("I0/C0/R0/G0/B0/S0"));
    CImageInfoSource corrected(&document, job.Image(4));
    EXPECT_EQ(ObjectImagesJob::Answer(corrected, nullptr, "imagecorrections"), QStringLiteral("I+5/C-3/R0/G0/B0/S+2"));
    EXPECT_EQ(ObjectImagesJob::Answer(source, nullptr, "Caption"), QStringLiteral("Front row"));
    EXPECT_EQ(ObjectImagesJob::Answer(source, nullptr, "folder"), QStringLiteral("Main hall"))
        << "on no group page, the job's field of that name answers";
    // With a scope the job's field is no longer a fallback: the same key that gave "Main hall"
    // without one now gets no answer.
    EXPECT_EQ(ObjectImagesJob::Answer(source, &kFile, "Folder"), QStringLiteral("(none)"));
    EXPECT_EQ(ObjectImagesJob::Answer(source, &kFolder, "Folder"), QStringLiteral("(none)"))
        << "the image has no folder";
    // A source may be built without a document. It then answers no key, not even the image's own
    // number.
    CImageInfoSource noDocument(nullptr, image);
    EXPECT_EQ(ObjectImagesJob::Answer(noDocument, nullptr, "no"), QStringLiteral("(none)"));
}

// Puts images 1 and 3 on two group pages and leaves image 2 off both, so that one case covers the
// joined page names and the fallback to the job's field.
void AnImagesFolderIsTheNamesOfItsGroupPages(ObjectImagesJob& job)
{
    CTheDocument& document = job.document;
    CGroupImages images;
    images.Append(CGroupImages::IMAGE(job.Image(1)));
    images.Append(CGroupImages::IMAGE(job.Image(3)));
    // This page has a description but no folder, and the next one a folder but no description, so
    // the two names have to come from different places.
    document.AddGroup(CObjectID(), {QStringLiteral("Class A"), QString()}, CGroupVersions(), CGroupCopies(), images);
    document.AddGroup(job.room, {QString(), QString()}, CGroupVersions(), CGroupCopies(), images);
    CImageInfoSource source(&document, job.Image(3));
    // The order of the pages in the answer is left open. Splitting at the separator and sorting
    // makes the comparison independent of it.
    QStringList pages = ObjectImagesJob::Answer(source, nullptr, "folder").split(QStringLiteral(", "));
    pages.sort();
    EXPECT_EQ(pages, (QStringList{QStringLiteral("Class A"), QStringLiteral("Room 1")}))
        << "a page without description is named after its folder";
    CImageInfoSource elsewhere(&document, job.Image(2));
    EXPECT_EQ(ObjectImagesJob::Answer(elsewhere, nullptr, "folder"), QStringLiteral("Main hall"));
}

void RetouchAnswersZeroOrOne(ObjectImagesJob& job)
{
    CTheDocument& document = job.document;
    const CObjectRef subject(CObjectRef::kSubject, job.ann);
    const CObjectRef family(CObjectRef::kFamily, job.lee);
    const CObjectRef folder(CObjectRef::kFolder, job.room);
    // Builds new sources at each call, so an answer reflects the marks as they are at that moment.
    // The three answers are joined in the order subject, family, folder, so "100" means that only
    // the subject is marked.
    const auto answers = [&] {
        CItemInfoSource ann(&document, job.ann);
        CFamilyInfoSource lee(&document, job.lee);
        CFolderInfoSource room(&document, job.room);
        return ObjectImagesJob::Answer(ann, nullptr, "retouch") + ObjectImagesJob::Answer(lee, nullptr, "Retouch")
               + ObjectImagesJob::Answer(room, nullptr, "RETOUCH");
    };
    // One character per object is what keeps the positions readable: if one source gave an empty
    // text, the result would have two characters and could not equal "000".
    EXPECT_EQ(answers(), QStringLiteral("000")) << "never empty";
    document.SetRetouchPending(subject, true, 0);
    EXPECT_EQ(answers(), QStringLiteral("100"));
    // A job file keeps the mark of subjects only.
    if (!document.IsDatabaseJob())
        return;
    // Reached only in a database job. The subject's mark from above is still set, so these two
    // complete the "111".
    document.SetRetouchPending(family, true, 0);
    document.SetRetouchPending(folder, true, 0);
    EXPECT_EQ(answers(), QStringLiteral("111"));
}

// Fills the first sort key only and leaves the others as a new CItemsSort has them, so a single
// token decides the order.
CItemsSort SubjectOrder(const char* token, bool ascending)
{
    CItemsSort order;
    order.Keys[0] = {1, QString::fromUtf8(token), ascending};
    return order;
}

// The same for families, whose order is a type of its own.
CFamiliesSort FamilyOrder(const char* token, bool ascending)
{
    CFamiliesSort order;
    order.Keys[0] = {1, QString::fromUtf8(token), ascending};
    return order;
}

// The position named here holds for the rising order. The falling order is its exact reverse, so
// there the object without a primary image comes first.
void ImageKeysPutObjectsWithoutPrimaryImageLast(ObjectImagesJob& job)
{
    // The numbers run against the names: Ann has 5, Cy has 2 and Bo has none. The rising result
    // Cy, Ann, Bo therefore cannot come from sorting by name.
    job.MatchSubject(5, job.ann);
    job.MatchSubject(2, job.cy);
    const CObjectIDSet subjects = IdSetOf({job.ann, job.bo, job.cy});
    // Both tokens give the same order because the tags contain "Pic2" and "Pic5", whose single
    // digits sort as text just as they do as numbers.
    for (const char* token : {"{image:no}", "{image:tag}"}) {
        SCOPED_TRACE(token);
        EXPECT_EQ(job.document.SortSubjects(subjects, SubjectOrder(token, true), nullptr), (Ids{job.cy, job.ann, job.bo}));
        EXPECT_EQ(job.document.SortSubjects(subjects, SubjectOrder(token, false), nullptr),
                  (Ids{job.bo, job.ann, job.cy}));
    }
    // The job has two families only, so a third is added: Ito with image 1 and Lee with image 4
    // can then be ordered, while Park has no image.
    const CObjectID ito = job.document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Ito"), {});
    job.MatchFamily(4, job.lee);
    job.MatchFamily(1, ito);
    const CObjectIDSet families = IdSetOf({job.lee, job.park, ito});
    EXPECT_EQ(job.document.SortFamilies(families, FamilyOrder("{image:no}", true), nullptr),
              (Ids{ito, job.lee, job.park}));
    EXPECT_EQ(job.document.SortFamilies(families, FamilyOrder("{image:no}", false), nullptr),
              (Ids{job.park, job.lee, ito}));
}

void SelectingSubjectsNamesThoseWithoutImages(ObjectImagesJob& job)
{
    job.MatchSubject(1, job.ann);
    // The four lists are the folders to take, the folders to leave out, the subjects to add and
    // the subjects to leave out. The room brings Ann and Bo, and Cy, who is in no folder, is added
    // by id.
    const SubjectSelection inRoom = job.document.SelectSubjects({job.room}, {}, {job.cy}, {});
    // The ids come from the back end and their order is not known here, so both sides go through
    // the same set and the same listing.
    EXPECT_EQ(IdsOfSet(inRoom.Selected), IdsOfSet(IdSetOf({job.ann, job.bo, job.cy})));
    EXPECT_EQ(IdsOfSet(inRoom.WithoutImages), IdsOfSet(IdSetOf({job.bo, job.cy})));
    // The empty id among the folders stands for the whole job. Leaving out the room takes away Ann
    // and Bo, and Cy remains.
    const SubjectSelection outside = job.document.SelectSubjects({CObjectID()}, {job.room}, {}, {});
    EXPECT_EQ(IdsOfSet(outside.Selected), Ids{job.cy});
}

} // namespace

// Each name becomes part of a test name, so it has to be unique in the table and made of letters
// and digits. A row added here runs over both the job file and the SQL job.
std::vector<ObjectImagesCase> ObjectImagesCases()
{
    return {
        {"ThePrimaryImageIsTheLastUnlessOneIsFlagged", ThePrimaryImageIsTheLastUnlessOneIsFlagged},
        {"ClearingThePrimaryImageLeavesNoneFlagged", ClearingThePrimaryImageLeavesNoneFlagged},
        {"PosesAreTheUnionNumbersFirst", PosesAreTheUnionNumbersFirst},
        {"TheObjectSourcesAnswerOfTheirPrimaryImage", TheObjectSourcesAnswerOfTheirPrimaryImage},
        {"TheImageSourceAnswersOfTheImage", TheImageSourceAnswersOfTheImage},
        {"AnImagesFolderIsTheNamesOfItsGroupPages", AnImagesFolderIsTheNamesOfItsGroupPages},
        {"RetouchAnswersZeroOrOne", RetouchAnswersZeroOrOne},
        {"ImageKeysPutObjectsWithoutPrimaryImageLast", ImageKeysPutObjectsWithoutPrimaryImageLast},
        {"SelectingSubjectsNamesThoseWithoutImages", SelectingSubjectsNamesThoseWithoutImages},
    };
}
