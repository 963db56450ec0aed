// One detail value of an image, set through either back end, a job file and an SQL job: only a
// field among the job's image fields takes a value.

#include "document/detailfieldset.h"
#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfileimagefixture.h"
#include "document/sqlbackend/sqlimagejob.h"
#include "jobkindnames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

QString Text(const oleauto::Variant& value)
{
    return value.vt() == VT_BSTR ? QString::fromUtf16(value.get().bstrVal) : QString();
}

// An open job file with one group image and the image field "Pose"; saved, so that only what
// follows marks it.
class JobFileDetailJob : public JobFileImages {
public:
    static constexpr bool kIsSql = false;

protected:
    void SetUp() override
    {
        DetailFieldDef pose;
        pose.Id = QStringLiteral("pose");
        pose.Name = QStringLiteral("Pose");
        backEnd.GetEntities().FieldSet.ImageFields.Add(pose);
        known = pose.Id;
        image = Insert(kGroupImages);
        ASSERT_TRUE(backEnd.Save());
        events.types.clear();
    }

    CTheDocumentImpl& BackEndOf() { return backEnd; }
    int ImageChanges() const { return events.Count<ImageChangedEvent>(); }

    CObjectID image;
    CObjectID known;
};

// An open SQL job with one group image and the job's image field "Pose".
class SqlDetailJob : public sqlbackendtest::SqlOneImageJob {
public:
    static constexpr bool kIsSql = true;

protected:
    void SetUp() override
    {
        SqlOneImageJob::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        known = CObjectID(QString::number(Insert("INSERT INTO Fields (FieldSet,Sequence,Name,Type,JobID) VALUES "
                                                 "(4,1,'Pose',0," + std::to_string(job) + ")")));
        log.entries.clear();
    }

    CTheDocumentImpl& BackEndOf() { return BackEnd(); }
    int ImageChanges() const { return Events("ImageChangedEvent"); }

    CObjectID known;
};

template <class Job>
class ImageDetailValue : public Job {};

using Jobs = ::testing::Types<JobFileDetailJob, SqlDetailJob>;

TYPED_TEST_SUITE(ImageDetailValue, Jobs, JobKindNames);

TYPED_TEST(ImageDetailValue, OfAFieldTheJobDoesNotKnowIsIgnoredAndOfAKnownOneStored)
{
    CTheDocumentImpl& backEnd = this->BackEndOf();
    const CObjectID unknown(QStringLiteral("999999"));
    backEnd.SetImageDetailValue(this->image, unknown, oleauto::Variant(QStringLiteral("x")));
    EXPECT_EQ(backEnd.GetImageDetailValue(this->image, unknown).vt(), VT_EMPTY);
    EXPECT_TRUE(backEnd.GetImageDetails(this->image).IsEmpty());
    EXPECT_EQ(this->ImageChanges(), 0);
    EXPECT_FALSE(backEnd.IsModified());

    backEnd.SetImageDetailValue(this->image, this->known, oleauto::Variant(QStringLiteral("front")));
    EXPECT_EQ(Text(backEnd.GetImageDetailValue(this->image, this->known)), QStringLiteral("front"));
    EXPECT_EQ(backEnd.GetImageDetails(this->image).GetCount(), 1u);
    EXPECT_EQ(this->ImageChanges(), 1);
}

} // namespace
