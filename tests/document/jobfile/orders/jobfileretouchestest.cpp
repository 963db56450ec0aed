// The job file's side of the retouch queue: the pending mark of subjects, kept on their
// records and saved with them; no queue to lock or finish.
#include "orderjobfixture.h"

#include "document/orders/orderevents.h"
#include "document/subjects/subjectevents.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace {

CObjectRef Ref(std::int32_t kind, const char* id)
{
    return CObjectRef(kind, CObjectID(QString::fromLatin1(id)));
}

class JobFileRetouches : public OrderJobFileTest {
protected:
    // The modified mark is cleared and the log connected only after the objects are in, so that
    // what a test finds in either comes from its own calls.
    void SetUp() override
    {
        NewJob();
        AddFolder("X1", "folder-key");
        AddFamily("X2", "family-key");
        // Subjects of the ids the folder and the family have too.
        AddSubject("X1", "subject-1");
        AddSubject("X2", "subject-2");
        AddSubject("S3", "subject-3");
        job.SetModified(false);
        document.Connect(&events);
    }
    // The log still exists while this body runs and is destroyed right after it, so it has to be
    // taken off the document here.
    ~JobFileRetouches() override { document.Disconnect(&events); }

    // Returns the objects in the order the job lists them. On the way it checks that the fields of
    // a real queue entry hold their neutral values: job 0, no id, status 0 and a zero date. These
    // are EXPECTs, so a wrong field is reported and the list is still complete.
    std::vector<CObjectRef> Listed(std::int32_t flags)
    {
        std::vector<CObjectRef> objects;
        for (const auto& [jobId, record] : job.GetRetouches(flags)) {
            EXPECT_EQ(jobId, 0);
            EXPECT_TRUE(record.RetouchID.isEmpty());
            EXPECT_EQ(record.Status, 0);
            EXPECT_EQ(record.RetouchDate.m_dt, 0.0);
            EXPECT_EQ(record.CompletedAt.GetStatus(), COleDateTime::valid);
            objects.push_back(record.Object);
        }
        return objects;
    }

    EventLog events;
};

TEST_F(JobFileRetouches, TheFlaggedSubjectsAreListedInIdOrderWhateverTheFlags)
{
    job.SetRetouchPending(Ref(CObjectRef::kSubject, "S3"), true, false);
    job.SetRetouchPending(Ref(CObjectRef::kSubject, "X1"), true, false);
    // S3 was added to the job after X1 and X2 yet comes first, so the order is by id and not by
    // creation.
    const std::vector<CObjectRef> expected{Ref(CObjectRef::kSubject, "S3"), Ref(CObjectRef::kSubject, "X1")};
    // The flags select nothing in a job file; each value has to give the same list.
    for (const std::int32_t flags : {0, 0x01, 0x05, 0x10, 0x20, 0x80})
        EXPECT_EQ(Listed(flags), expected) << "flags " << flags;
    job.SetRetouchPending(Ref(CObjectRef::kSubject, "S3"), false, false);
    EXPECT_EQ(Listed(0), std::vector<CObjectRef>{Ref(CObjectRef::kSubject, "X1")});
}

TEST_F(JobFileRetouches, NothingIsLockedOrFinishedAndOrdersMakeNoRequests)
{
    job.SetRetouchPending(Ref(CObjectRef::kSubject, "S3"), true, false);
    // The answer is the empty id both without an id and with one, even though S3 is pending.
    EXPECT_EQ(job.LockRetouch(QString(), QStringLiteral("anna"), false), QString());
    EXPECT_EQ(job.LockRetouch(QStringLiteral("1"), QStringLiteral("anna"), true), QString());
    EXPECT_FALSE(job.FinishRetouch(QString(), QStringLiteral("{code}"), true));
    EXPECT_FALSE(job.FinishRetouch(QStringLiteral("1"), QString(), false));
    job.CreateOrderRetouches();
    // Neither the refused calls nor CreateOrderRetouches may add or clear a mark, so S3 alone is
    // still listed.
    EXPECT_EQ(Listed(0), std::vector<CObjectRef>{Ref(CObjectRef::kSubject, "S3")});
}

TEST_F(JobFileRetouches, MarkingASubjectAnnouncesItModifiesTheJobAndIsSavedWithIt)
{
    job.SetRetouchPending(Ref(CObjectRef::kSubject, "S3"), true, true);
    EXPECT_TRUE(job.GetRetouchPending(Ref(CObjectRef::kSubject, "S3")));
    EXPECT_FALSE(job.GetRetouchPending(Ref(CObjectRef::kSubject, "X1")));
    EXPECT_TRUE(job.IsModified());
    // Has to be an ASSERT, as the next lines index into the vector and would read past its end if
    // fewer events came.
    ASSERT_EQ(events.types.size(), 3u);
    EXPECT_EQ(*events.types[0], typeid(ObjectRetouchChangeEvent));
    EXPECT_EQ(*events.types[1], typeid(ChangeItemEvent));
    EXPECT_EQ(*events.types[2], typeid(ItemEvent));

    // The mark is part of the subject's record, so saving the job is enough to bring it back, and
    // the list is found from the records again.
    SaveAndClose();
    Open();
    EXPECT_TRUE(job.GetRetouchPending(Ref(CObjectRef::kSubject, "S3")));
    EXPECT_EQ(Listed(0), std::vector<CObjectRef>{Ref(CObjectRef::kSubject, "S3")});
}

TEST_F(JobFileRetouches, AnIdNoSubjectHasIsNeverPendingAndCannotBeMarked)
{
    EXPECT_FALSE(job.GetRetouchPending(Ref(CObjectRef::kSubject, "S9")));
    // Caught by hand instead of with EXPECT_THROW because the error code is checked too.
    // ADD_FAILURE is reached only if nothing was thrown.
    try {
        job.SetRetouchPending(Ref(CObjectRef::kSubject, "S9"), true, false);
        ADD_FAILURE() << "marked a subject the job lacks";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), E_INVALIDARG);
    }
    // The call has to fail before it announces or changes anything.
    EXPECT_TRUE(events.types.empty());
    EXPECT_FALSE(job.IsModified());
}

// A family or folder has no mark of its own in a job file, and a subject that shares its id
// does not take the mark in its place.
class JobFileRetouchOfKind : public JobFileRetouches, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(JobFileRetouchOfKind, IsNeverPendingAndMarkingItFailsWithoutTouchingTheSubject)
{
    // X1 is the folder's id and X2 the family's, and SetUp gave each of them to a subject as well.
    const CObjectRef object = Ref(GetParam(), GetParam() == CObjectRef::kFolder ? "X1" : "X2");
    // The subject of the same id is marked first. If the job looked at the id alone, the folder or
    // family would appear pending below.
    job.SetRetouchPending(CObjectRef(CObjectRef::kSubject, object.Id), true, false);
    events.types.clear();
    job.SetModified(false);

    EXPECT_FALSE(job.GetRetouchPending(object));
    try {
        // Asks to clear the mark, not to set it: a call that wrongly reached the subject would
        // remove its mark, and the check after the catch would show it.
        job.SetRetouchPending(object, false, false);
        ADD_FAILURE() << "marked an object that is no subject";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), E_INVALIDARG);
        EXPECT_NE(std::string(error.what()).find("subjects only"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(job.GetRetouchPending(CObjectRef(CObjectRef::kSubject, object.Id)));
    EXPECT_TRUE(events.types.empty());
    EXPECT_FALSE(job.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Kinds, JobFileRetouchOfKind, ::testing::Values(CObjectRef::kFolder, CObjectRef::kFamily),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                             return std::string(info.param == CObjectRef::kFolder ? "Folder" : "Family");
                         });

} // namespace
