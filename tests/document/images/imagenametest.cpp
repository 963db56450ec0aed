// The name a job file shows an image by: its level's name format expanded for the image, or
// without one its values one after the other.

#include "document/detailfieldset.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfileimagefixture.h"
#include "document/orders/objectref.h"
#include "document/sqlbackend/sqlbackendtest.h"

#include <gtest/gtest.h>

namespace {

// Works on the second of two group images, so that its number, 2, differs from that of the first.
// The fields are added without ids, so the values are keyed by the ids read back from the
// document.
class ImageName : public JobFileImages {
protected:
    ImageName()
    {
        sqlbackendtest::EnsureApplication();
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        DetailFields fields;
        for (const char* name : {"Pose", "Row"}) {
            DetailFieldDef field;
            field.Name = QString::fromLatin1(name);
            fields.Add(field);
        }
        document.SetImageDetailFields(fields);
        const DetailFields& stored = document.GetImageDetailFields();
        Insert(kGroupImages);
        image = Insert(kGroupImages);
        DetailValues values;
        values.SetValue(stored.GetByName(QStringLiteral("Pose")).Id, oleauto::Variant(QStringLiteral("Smile")));
        values.SetValue(stored.GetByName(QStringLiteral("Row")).Id, oleauto::Variant(QStringLiteral("Back")));
        document.SetImageDetails(image, values);
    }
    // The back end is a fixture member that the document does not own, so it is detached before
    // the members are destroyed.
    ~ImageName() override { document.SetImpl(nullptr); }

    void NameFormat(const QString& format)
    {
        // Starts from the codes already set, so only the name entry changes.
        DetailTagCodes codes = document.GetImageTagCodes();
        codes.Entries[kTagCodeName] = TagCode{false, format};
        document.SetImageTagCodes(codes);
    }

    CObjectID image;
};

TEST_F(ImageName, WithoutAFormatTheValuesFollowEachOther)
{
    EXPECT_EQ(document.GetImageDisplayName(image), QStringLiteral("Smile, Back"));
    EXPECT_EQ(document.GetObjectName(CObjectRef(CObjectRef::kImage, image)), QStringLiteral("Smile, Back"));
}

TEST_F(ImageName, AFormatIsExpandedForTheImage)
{
    // The image's number gives 2 and its Pose gives Smile; Row is not named in the format and so
    // does not appear.
    NameFormat(QStringLiteral("@<imageno> - @<Pose>"));
    EXPECT_EQ(document.GetImageDisplayName(image), QStringLiteral("2 - Smile"));
}

} // namespace
