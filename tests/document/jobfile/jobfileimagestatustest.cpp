// The status flags, the mask and background links, the faces and the detail values of a
// job file's images: what each change stores, announces and marks, and what a save keeps.
#include "jobfileimagefixture.h"

#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "foundation/failureof.h"
#include "oleauto/bstr.h"

#include <functional>
#include <string>
#include <typeinfo>

namespace {

// Puts one individual image through the setters of CTheDocumentQZH and checks after each change
// the stored value, the events recorded in `events` and the modified marks, and for some values
// also what a reopened job reads. The constructor supplies the fields and the image; ClearModified
// then leaves a saved, unmarked job with no recorded events, so what is asserted afterwards comes
// from the calls under test. Setup that must not be counted therefore belongs before
// ClearModified. The status flags and the mask and background links share their tests through
// tables of function pointers, one row per flag or link, while faces, detail values and extras
// have tests of their own.
class JobFileImageStatus : public JobFileImages {
protected:
    // The job's image fields f1 and f2, and one individual image.
    JobFileImageStatus()
    {
        for (const char* id : {"f1", "f2"}) {
            DetailFieldDef field;
            field.Id = QString::fromLatin1(id);
            field.Name = field.Id;
            backEnd.GetEntities().FieldSet.ImageFields.Add(field);
        }
        // Insert runs in the constructor, so the base fixture has to have its job open by the end
        // of its own constructor.
        image = Insert(kIndividualImages);
    }

    // The job saved, so that only what follows marks it.
    void ClearModified()
    {
        // The list has a mark of its own beside the job's, so both are brought to false and
        // checked. An ASSERT that fails here only leaves this function; the calling test runs on
        // with the failure recorded.
        backEnd.GetImageList(kIndividualImages).SetModified(false);
        ASSERT_TRUE(backEnd.Save());
        ASSERT_FALSE(backEnd.IsModified());
        ASSERT_FALSE(backEnd.GetImageList(kIndividualImages).IsModified());
        // Comes last, so that events raised during the save are dropped too.
        events.types.clear();
    }

    // Reads the raw word from the record, so that a test can check which bits are set and not only
    // what a getter makes of them.
    std::int32_t Flags() { return backEnd.GetImageRecord(image).Flags; }

    // The image's one extra: the field "Shirt" (x1) holding "Red".
    void SetShirtExtra()
    {
        DetailFieldDef shirt;
        shirt.Scope = DetailScopeJob;
        shirt.Id = QStringLiteral("x1");
        shirt.Name = QStringLiteral("Shirt");
        DetailFields fields;
        fields.Add(shirt);
        DetailValues values;
        // The value is keyed by the field's id, not by its name, so a lookup under "Shirt" would
        // miss it.
        values.SetValue(shirt.Id, oleauto::Variant(QStringLiteral("Red")));
        backEnd.SetImageExtras(image, fields, values);
    }

    // A new fixture is built for each test, so no test sees what another did to this image.
    CObjectID image;
};

using StatusSetter = void (*)(CTheDocumentQZH&, const CObjectID&, bool);
using StatusGetter = bool (*)(CTheDocumentQZH&, const CObjectID&);

struct StatusCase {
    const char* name;
    StatusSetter set;
    StatusGetter get;
    // May name more than one bit. Tests compare the masked word with the whole mask, so for 0x0030
    // a word holding only 0x0010 fails.
    std::int32_t bits;
    // ImageStatusEvent, else ImageChangedEvent.
    bool statusEvent;
};

class JobFileImageStatusBits : public JobFileImageStatus, public ::testing::WithParamInterface<StatusCase> {
protected:
    // Counts only the event type that the row expects; an event of another type shows up in the
    // total number of events instead.
    int Announced() const
    {
        return GetParam().statusEvent ? events.Count<ImageStatusEvent>() : events.Count<ImageChangedEvent>();
    }
};

TEST_P(JobFileImageStatusBits, AChangeIsStoredAnnouncedAndMarkedOnce)
{
    const StatusCase& status = GetParam();
    // A new image starts in the lab.
    status.set(backEnd, image, false);
    // The flag is known to be off by now, so the next call is a real change. InLab is on in a new
    // image, and setting it again would announce nothing.
    ClearModified();

    status.set(backEnd, image, true);
    EXPECT_TRUE(status.get(backEnd, image));
    EXPECT_EQ(Flags() & status.bits, status.bits);
    EXPECT_EQ(Announced(), 1);
    // With one event of the expected type, a total of one rules out an event of any other type.
    EXPECT_EQ(events.types.size(), 1u);
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_TRUE(backEnd.GetImageList(kIndividualImages).IsModified());

    ClearModified();
    // Setting the value the image already has must be dropped before it raises an event or marks
    // the job or the list.
    status.set(backEnd, image, true);
    EXPECT_TRUE(events.types.empty());
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_FALSE(backEnd.GetImageList(kIndividualImages).IsModified());

    // No ClearModified is needed in between: the repeated set left neither event nor mark, so the
    // single event counted below belongs to this call.
    status.set(backEnd, image, false);
    EXPECT_FALSE(status.get(backEnd, image));
    EXPECT_EQ(Flags() & status.bits, 0);
    EXPECT_EQ(Announced(), 1);
    EXPECT_TRUE(backEnd.IsModified());
}

TEST_P(JobFileImageStatusBits, TheBitsOutlastASave)
{
    const StatusCase& status = GetParam();
    status.set(backEnd, image, true);
    // The id taken before the save must still find the image afterwards, and the bits must come
    // back in the same places in the word.
    SaveAndReopen();
    EXPECT_TRUE(status.get(backEnd, image));
    EXPECT_EQ(Flags() & status.bits, status.bits);
}

TEST_P(JobFileImageStatusBits, AnUnknownImageFailsBeforeAnyChange)
{
    const StatusCase& status = GetParam();
    ClearModified();
    const CObjectID unknown(QStringLiteral("unknown"));
    EXPECT_EQ(testfailure::FailureOf([&] { status.set(backEnd, unknown, true); }), E_INVALIDARG);
    // The getter fails as well and does not answer false. The link getters differ: they read an
    // unknown image as having no link.
    EXPECT_EQ(testfailure::FailureOf([&] { status.get(backEnd, unknown); }), E_INVALIDARG);
    EXPECT_TRUE(events.types.empty());
    EXPECT_FALSE(backEnd.IsModified());
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// StatusCase. The last value of a row picks the event: the mask and background switches are
// announced as a changed image, the other flags as a changed status. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Flags, JobFileImageStatusBits,
    ::testing::Values(
        StatusCase{"Off", [](CTheDocumentQZH& b, const CObjectID& i, bool on) { b.SetImageOff(i, on); },
                   [](CTheDocumentQZH& b, const CObjectID& i) { return b.IsImageOff(i); }, 0x0002, true},
        StatusCase{"Tagged", [](CTheDocumentQZH& b, const CObjectID& i, bool on) { b.SetImageTagged(i, on); },
                   [](CTheDocumentQZH& b, const CObjectID& i) { return b.IsImageTagged(i); }, 0x0004, true},
        StatusCase{"InLab", [](CTheDocumentQZH& b, const CObjectID& i, bool on) { b.SetImageInLab(i, on); },
                   [](CTheDocumentQZH& b, const CObjectID& i) { return b.IsImageInLab(i); }, 0x0100, true},
        // Preference 3 holds both of its bits, and 0 clears them both.
        StatusCase{"Preference",
                   [](CTheDocumentQZH& b, const CObjectID& i, bool on) {
                       // A preference has four values and no on/off setter, so the row takes on as
                       // 3 and off as 0. The mask 0x0030 is 3 << 4.
                       on ? b.SetImagePreference3(i) : b.SetImagePreference0(i);
                   },
                   [](CTheDocumentQZH& b, const CObjectID& i) { return b.IsImagePreference3(i); }, 0x0030, true},
        StatusCase{"MaskOn", [](CTheDocumentQZH& b, const CObjectID& i, bool on) { b.SetImageMaskOn(i, on); },
                   [](CTheDocumentQZH& b, const CObjectID& i) { return b.IsImageMaskOn(i); }, 0x0200, false},
        StatusCase{"BackgroundOn",
                   [](CTheDocumentQZH& b, const CObjectID& i, bool on) { b.SetImageBackgroundOn(i, on); },
                   [](CTheDocumentQZH& b, const CObjectID& i) { return b.IsImageBackgroundOn(i); }, 0x0400, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileImageStatus, EachPreferenceHasItsOwnValueInTheTwoBits)
{
    // The position in the array is the preference that the setter stores, which lets the loop use
    // one number for both.
    const std::function<void()> setters[] = {
        [&] { backEnd.SetImagePreference0(image); }, [&] { backEnd.SetImagePreference1(image); },
        [&] { backEnd.SetImagePreference2(image); }, [&] { backEnd.SetImagePreference3(image); }};
    // Going from 2 to 1 is binary 10 to 01: a setter that only added its bits would leave 11,
    // which is 3. The closing 0 shows that both bits can be cleared again.
    for (const std::int32_t preference : {2, 1, 3, 0}) {
        setters[preference]();
        // For preference 2 the masked word must be 2 << 4, which is 0x0020.
        EXPECT_EQ(Flags() & 0x0030, preference << 4) << preference;
        EXPECT_EQ(backEnd.GetImagePreference(image), preference);
        const bool tests[] = {backEnd.IsImagePreference0(image), backEnd.IsImagePreference1(image),
                              backEnd.IsImagePreference2(image), backEnd.IsImagePreference3(image)};
        // Just one of the four tests may be true at a time, so each is compared with whether its
        // index is the current preference.
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(tests[other], other == preference) << preference << " " << other;
    }
    // The other bits of the word are not touched.
    backEnd.SetImageOff(image, true);
    // Preference 2 sets a bit and 0 clears both, so the Off bit 0x0002 is tried against both kinds
    // of write.
    backEnd.SetImagePreference2(image);
    backEnd.SetImagePreference0(image);
    EXPECT_TRUE(backEnd.IsImageOff(image));
}

// A link of the image to a mask or to a background.
struct LinkCase {
    const char* name;
    void (*set)(CTheDocumentQZH&, const CObjectID&, const CObjectID&);
    CObjectID (*get)(CTheDocumentQZH&, const CObjectID&);
    void (*remove)(CTheDocumentQZH&, const CObjectID&);
    // The table behind the link. In it the mask or background is the owner and the image is the
    // member, so an image has at most one owner while an owner may have many images.
    CObjectLinksOneMany& (*table)(CTheDocumentQZH&);
};

class JobFileImageLinks : public JobFileImageStatus, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(JobFileImageLinks, ALinkReplacesTheFormerAndIsAnnouncedEachTime)
{
    const LinkCase& link = GetParam();
    ClearModified();

    // Neither id names a mask or background that was added to the job; the setter takes the id
    // without requiring one.
    link.set(backEnd, image, QStringLiteral("first"));
    link.set(backEnd, image, QStringLiteral("second"));
    EXPECT_EQ(link.get(backEnd, image), QStringLiteral("second"));
    EXPECT_EQ(link.table(backEnd).GetOwner(image), QStringLiteral("second"));
    // The table can be read from both ends. Replacing the owner must also take the image out of
    // the former owner's members, or the two directions would disagree.
    EXPECT_TRUE(link.table(backEnd).GetMembers(QStringLiteral("first")).empty());
    EXPECT_EQ(events.Count<ImageChangedEvent>(), 2);
    EXPECT_TRUE(backEnd.IsModified());
    // The links are not part of the images' list.
    EXPECT_FALSE(backEnd.GetImageList(kIndividualImages).IsModified());
}

TEST_P(JobFileImageLinks, RemovingTakesOnlyTheLink)
{
    const LinkCase& link = GetParam();
    // Whether a mask or background is switched on is a flag in the image's record, apart from the
    // link. Both are on beforehand, so the last two checks show that removing the link leaves them
    // alone.
    backEnd.SetImageMaskOn(image, true);
    backEnd.SetImageBackgroundOn(image, true);
    link.set(backEnd, image, QStringLiteral("first"));
    ClearModified();

    link.remove(backEnd, image);
    EXPECT_TRUE(link.get(backEnd, image).isEmpty());
    EXPECT_FALSE(link.table(backEnd).HasOwner(image));
    EXPECT_EQ(events.Count<ImageChangedEvent>(), 1);
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_TRUE(backEnd.IsImageMaskOn(image));
    EXPECT_TRUE(backEnd.IsImageBackgroundOn(image));
}

TEST_P(JobFileImageLinks, AnUnknownImageReadsNoLinkAndCannotBeLinked)
{
    const LinkCase& link = GetParam();
    ClearModified();
    const CObjectID unknown(QStringLiteral("unknown"));
    // Reading is lenient and gives an empty id, while setting and removing fail for the same
    // image.
    EXPECT_TRUE(link.get(backEnd, unknown).isEmpty());
    EXPECT_EQ(testfailure::FailureOf([&] { link.set(backEnd, unknown, QStringLiteral("first")); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { link.remove(backEnd, unknown); }), E_INVALIDARG);
    // The set that failed must not have left an entry for the unknown id in the table.
    EXPECT_FALSE(link.table(backEnd).HasOwner(unknown));
    EXPECT_TRUE(events.types.empty());
    EXPECT_FALSE(backEnd.IsModified());
}

// The table lambdas spell out their return type because a deduced one would drop the reference.
// They would then return a copy and no longer convert to the pointer type in LinkCase.
INSTANTIATE_TEST_SUITE_P(
    Links, JobFileImageLinks,
    ::testing::Values(
        LinkCase{"Mask", [](CTheDocumentQZH& b, const CObjectID& i, const CObjectID& m) { b.SetImageMask(i, m); },
                 [](CTheDocumentQZH& b, const CObjectID& i) { return b.GetImageMask(i); },
                 [](CTheDocumentQZH& b, const CObjectID& i) { b.RemoveImageMask(i); },
                 [](CTheDocumentQZH& b) -> CObjectLinksOneMany& { return b.GetMaskLinks(); }},
        LinkCase{"Background",
                 [](CTheDocumentQZH& b, const CObjectID& i, const CObjectID& m) { b.SetImageBackground(i, m); },
                 [](CTheDocumentQZH& b, const CObjectID& i) { return b.GetImageBackground(i); },
                 [](CTheDocumentQZH& b, const CObjectID& i) { b.RemoveImageBackground(i); },
                 [](CTheDocumentQZH& b) -> CObjectLinksOneMany& { return b.GetBackgroundMap(); }}),
    [](const auto& info) { return std::string(info.param.name); });

Face FaceAt(double x)
{
    // Faces made here differ only in captureX, which is how the tests tell them apart.
    Face face;
    face.captureX = x;
    face.captureCY = 0.5;
    face.templateType = 3;
    face.templateValue = QByteArray("tpl");
    return face;
}

TEST_F(JobFileImageStatus, AnEmptyFaceListStillSaysFacesWereLookedFor)
{
    // A new image has noFaceControls set, and storing even an empty list has to clear it. Code
    // that must tell "not looked for" from "none found" has to ask this flag, since the list is
    // empty in both cases.
    ASSERT_TRUE(backEnd.GetImageFaces(image).noFaceControls);
    ClearModified();
    backEnd.SetImageFaces(image, {});
    const StoredImageFaces stored = backEnd.GetImageFaces(image);
    EXPECT_FALSE(stored.noFaceControls);
    EXPECT_TRUE(stored.faces.isEmpty());
    EXPECT_EQ(events.Count<ImageFaceChangeEvent>(), 1);
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_TRUE(backEnd.GetImageList(kIndividualImages).IsModified());
}

TEST_F(JobFileImageStatus, TheFacesAreStoredAsGivenAndReplacedWhole)
{
    backEnd.SetImageFaces(image, {FaceAt(0.1), FaceAt(0.2)});
    backEnd.SetImageFaces(image, {FaceAt(0.3)});
    const ImageFaceList faces = backEnd.GetImageFaces(image).faces;
    // Two faces were stored before, so a size of 1 with captureX 0.3 shows that the second call
    // neither appended nor overwrote just the first entry.
    ASSERT_EQ(faces.size(), 1);
    EXPECT_EQ(faces.front().captureX, 0.3);
    EXPECT_EQ(faces.front().templateValue, QByteArray("tpl"));
    EXPECT_EQ(events.Count<ImageFaceChangeEvent>(), 2);
}

TEST_F(JobFileImageStatus, AValueTheImageHasChangesNothing)
{
    const CObjectID field(QStringLiteral("f1"));
    // A field without a value reads as an empty variant and is not a failure.
    EXPECT_EQ(backEnd.GetImageDetailValue(image, field).get().vt, VT_EMPTY);
    backEnd.SetImageDetailValue(image, field, oleauto::Variant(QStringLiteral("Blue")));
    EXPECT_EQ(events.Count<ImageChangedEvent>(), 1);
    ClearModified();

    backEnd.SetImageDetailValue(image, field, oleauto::Variant(QStringLiteral("Blue")));
    EXPECT_TRUE(events.types.empty());
    EXPECT_FALSE(backEnd.IsModified());

    // The same text as a number is another value.
    backEnd.SetImageDetailValue(image, field, oleauto::Variant(std::int32_t{7}));
    EXPECT_EQ(events.Count<ImageChangedEvent>(), 1);
    EXPECT_TRUE(backEnd.IsModified());
    // Read through the whole set of details, which shows that the setter for a single value writes
    // to the same store.
    EXPECT_EQ(backEnd.GetImageDetails(image).GetValue(field).get().lVal, 7);
}

TEST_F(JobFileImageStatus, TheImagesOwnValuesAreAnnouncedWhenSetAgain)
{
    DetailValues values;
    values.SetValue(QStringLiteral("f1"), oleauto::Variant(QStringLiteral("Blue")));
    backEnd.SetImageDetails(image, values);
    ClearModified();

    // Hands back the very values the image has. Unlike SetImageDetailValue, this setter does not
    // drop a repeat: it announces and marks each time.
    backEnd.SetImageDetails(image, backEnd.GetImageDetails(image));
    EXPECT_EQ(events.Count<ImageChangedEvent>(), 1);
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_TRUE(backEnd.GetImageList(kIndividualImages).IsModified());
}

TEST_F(JobFileImageStatus, TheExtrasReplaceTheImagesFieldsAndValues)
{
    SetShirtExtra();
    // Passes the same field back with no values. Nothing of the former extras is merged in, so x1
    // remains as a field while its value "Red" is gone.
    backEnd.SetImageExtras(image, backEnd.GetImageExtraFields(image), DetailValues());

    EXPECT_EQ(backEnd.GetImageExtraFields(image).GetCount(), 1);
    EXPECT_EQ(backEnd.GetImageExtras(image).GetValue(QStringLiteral("x1")).get().vt, VT_EMPTY);
    // One event from SetShirtExtra and one from the call above, since nothing is cleared in
    // between.
    EXPECT_EQ(events.Count<ImageChangedEvent>(), 2);
}

TEST_F(JobFileImageStatus, TheFacesDetailsAndExtrasOfAnUnknownImageFailUnchanged)
{
    ClearModified();
    const CObjectID unknown(QStringLiteral("unknown"));
    const std::function<void()> operations[] = {
        [&] { backEnd.GetImageFaces(unknown); },
        [&] { backEnd.SetImageFaces(unknown, {}); },
        [&] { backEnd.GetImageDetails(unknown); },
        [&] { backEnd.GetImageDetailValue(unknown, QStringLiteral("f1")); },
        [&] { backEnd.SetImageDetails(unknown, DetailValues()); },
        [&] { backEnd.SetImageDetailValue(unknown, QStringLiteral("f1"), oleauto::Variant(true)); },
        [&] { backEnd.GetImageExtras(unknown); },
        [&] { backEnd.GetImageExtraFields(unknown); },
        [&] { backEnd.SetImageExtras(unknown, DetailFields(), DetailValues()); },
    };
    // Events and marks are checked once after the loop, so an operation that changed something
    // before it failed would still be noticed.
    for (const auto& operation : operations)
        EXPECT_EQ(testfailure::FailureOf(operation), E_INVALIDARG);
    EXPECT_TRUE(events.types.empty());
    EXPECT_FALSE(backEnd.IsModified());
}

TEST_F(JobFileImageStatus, TheJobFileKeepsNoRetouches)
{
    ClearModified();
    // The call is accepted without a failure but has no effect: the image does not count as
    // retouched afterwards and nothing is announced.
    backEnd.AddImageRetouch(image);
    EXPECT_FALSE(backEnd.IsImageRetouched(image));
    EXPECT_TRUE(events.types.empty());
}

TEST_F(JobFileImageStatus, TheFacesDetailsExtrasAndBackgroundOutlastASave)
{
    backEnd.SetImageFaces(image, {FaceAt(0.1), FaceAt(0.2)});
    DetailValues values;
    values.SetValue(QStringLiteral("f1"), oleauto::Variant(QStringLiteral("Blue")));
    backEnd.SetImageDetails(image, values);
    // An integer beside the text in f1, so that two variant types pass through the file.
    backEnd.SetImageDetailValue(image, QStringLiteral("f2"), oleauto::Variant(std::int32_t{12}));
    SetShirtExtra();
    // A background really added to the job, unlike the made-up ids of the link tests, so the saved
    // link has something to point to.
    const CObjectID background =
        backEnd.AddBackground(TestBitmap(qRgb(0, 200, 0)).Get(), QStringLiteral("Green"), {});
    ASSERT_FALSE(background.isEmpty());
    backEnd.SetImageBackground(image, background);

    SaveAndReopen();

    const StoredImageFaces stored = backEnd.GetImageFaces(image);
    EXPECT_FALSE(stored.noFaceControls);
    ASSERT_EQ(stored.faces.size(), 2);
    EXPECT_EQ(stored.faces.back().captureX, 0.2);
    EXPECT_EQ(stored.faces.back().templateValue, QByteArray("tpl"));
    EXPECT_EQ(oleauto::ToQString(backEnd.GetImageDetailValue(image, QStringLiteral("f1")).get().bstrVal),
              QStringLiteral("Blue"));
    EXPECT_EQ(backEnd.GetImageDetailValue(image, QStringLiteral("f2")).get().lVal, 12);
    ASSERT_EQ(backEnd.GetImageExtraFields(image).GetCount(), 1);
    EXPECT_EQ(backEnd.GetImageExtraFields(image).GetAt(0).Name, QStringLiteral("Shirt"));
    // The id is taken from the field as it was read back, not assumed to be x1 still. What matters
    // is that the values are keyed by the id the field now has.
    const CObjectID extraId = backEnd.GetImageExtraFields(image).GetAt(0).Id;
    EXPECT_EQ(oleauto::ToQString(backEnd.GetImageExtras(image).GetValue(extraId).get().bstrVal),
              QStringLiteral("Red"));
    EXPECT_EQ(backEnd.GetImageBackground(image), background);
}

} // namespace
