// The match model as the document sees it: the shared operations on one match over a back
// end that keeps its matches in memory, the document's forwarders, its reading of a match's
// target, and the answers of a back end without matches.

#include "document/images/matchevents.h"
#include "document/images/matchshiftcases.h"
#include "document/images/matchstore.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "../testbackends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Matches in a list; an id it does not hold is refused with E_INVALIDARG, as the job file
// does, and reads as unmatched.
class MemoryMatchBackEnd : public TestBackEnd, private MatchStore {
public:
    using TestBackEnd::TestBackEnd;

    // Puts the record straight into the list and raises no event, so a test can add matches
    // without marking its log. Ids must differ, since lookups take the first record that fits.
    void Add(const CObjectID& id, const CObjectID& image, std::int32_t number, const MatchTarget& target,
             std::uint32_t flags = 0)
    {
        MatchRecord record = match::NewRecord(id, target);
        record.ImageID = image;
        record.ImageNumber = number;
        record.Flags = flags;
        records.push_back(record);
    }
    // The id must be in the list. The reference points into the vector and holds until the next
    // Add, which may move the records.
    const MatchRecord& Record(const CObjectID& id) { return *Find(id); }

    bool HasMatchImage(const CObjectID& id) override { return match::HasImage(ReadMatch(id)); }
    // Looks the id up first, so an unknown one gives false; the other questions go through
    // ReadMatch and throw.
    bool IsMatched(const CObjectID& id) override { return Find(id) && match::IsMatched(*Find(id)); }
    bool IsMatchedWithFolder(const CObjectID& id) override { return KindOf(id) == MatchRecord::kFolder; }
    bool IsMatchedWithSubject(const CObjectID& id) override { return KindOf(id) == MatchRecord::kSubject; }
    bool IsMatchedWithFamily(const CObjectID& id) override { return KindOf(id) == MatchRecord::kFamily; }
    bool IsMatchedWithText(const CObjectID& id) override { return KindOf(id) == MatchRecord::kMiscellaneous; }
    bool IsMatchLocked(const CObjectID& id) override { return match::IsLocked(ReadMatch(id)); }
    bool IsPrimaryImage(const CObjectID& id) override { return match::IsPrimary(ReadMatch(id)); }
    // Throws E_FAIL when the match is of another kind, so callers ask for the kind before they ask
    // for the object.
    CObjectID GetMatchedFolder(const CObjectID& id) override { return ObjectOf(id, MatchRecord::kFolder); }
    CObjectID GetMatchedSubject(const CObjectID& id) override { return ObjectOf(id, MatchRecord::kSubject); }
    CObjectID GetMatchedFamily(const CObjectID& id) override { return ObjectOf(id, MatchRecord::kFamily); }
    // An image counts as individual when some match record carries its id.
    bool IsIndividualImage(const CObjectID& image) override { return !GetImageMatchEntry(image).isEmpty(); }
    CObjectID GetImageMatchEntry(const CObjectID& image) override
    {
        const auto found = std::find_if(records.begin(), records.end(),
                                        [&image](const MatchRecord& record) { return record.ImageID == image; });
        return found == records.end() ? CObjectID() : found->MatchID;
    }
    void MatchImageWithSubject(const CObjectID& id, const CObjectID& subject) override
    {
        // MatchStore is a private base, so this class alone can pass itself on as the store. The
        // shared operation then reads and writes through ReadMatch and WriteMatch and raises its
        // own events through FireMatchEvent.
        match::MatchWithTarget(*this, id, MatchTarget::Subject(subject));
    }
    void MatchImageWithFolder(const CObjectID& id, const CObjectID& folder) override
    {
        match::MatchWithTarget(*this, id, MatchTarget::Folder(folder));
    }
    void DetachMatchImage(const CObjectID& id) override { match::DetachMatch(*this, id); }
    void UnmatchImage(const CObjectID& id) override { match::UnmatchMatch(*this, id); }
    void SetMatchLocked(const CObjectID& id, bool locked) override { match::SetLocked(*this, id, locked); }
    void SetPrimaryImage(const CObjectID& id, bool primary) override { match::SetPrimary(*this, id, primary); }
    // The number must belong to a record in the list. The target is changed on a copy that goes
    // back through WriteMatch, so the change raises its MatchChangedEvent; SetTargetByNumber sees
    // the record alone and can't reach the store.
    void MatchNumberWithSubject(std::int32_t number, const CObjectID& subject) override
    {
        const auto found = std::find_if(records.begin(), records.end(),
                                        [number](const MatchRecord& record) { return record.ImageNumber == number; });
        MatchRecord record = *found;
        match::SetTargetByNumber(record, MatchTarget::Subject(subject));
        WriteMatch(record.MatchID, record);
    }

    std::vector<MatchRecord> records;

private:
    // Gives null for an unknown id. The pointer goes straight to the element, so it must not be
    // kept across an Add.
    MatchRecord* Find(const CObjectID& id)
    {
        const auto found = std::find_if(records.begin(), records.end(),
                                        [&id](const MatchRecord& record) { return record.MatchID == id; });
        return found == records.end() ? nullptr : &*found;
    }
    std::int32_t KindOf(const CObjectID& id) { return ReadMatch(id).Kind; }
    CObjectID ObjectOf(const CObjectID& id, std::int32_t kind)
    {
        const MatchRecord record = ReadMatch(id);
        // An unknown id has already failed in ReadMatch with E_INVALIDARG, so E_FAIL from here
        // means that the match exists but has another kind of target.
        if (record.Kind != kind)
            throw CMyException(E_FAIL, "ObjectOf", __FILE__, __LINE__);
        return record.ObjectID;
    }

    // Hands out a copy: an operation can change it freely, and the list stays as it is until
    // WriteMatch is called.
    MatchRecord ReadMatch(const CObjectID& id) override
    {
        if (!Find(id))
            throw CMyException(E_INVALIDARG, "ReadMatch", __FILE__, __LINE__);
        return *Find(id);
    }
    // Stores first and fires afterwards, so a listener that reads the match during the event finds
    // the new state. Each write raises one event, which is why the tests can count writes in the
    // log. The id must be in the list.
    void WriteMatch(const CObjectID& id, const MatchRecord& record) override
    {
        *Find(id) = record;
        MatchChangedEvent changed(id);
        FireOnDocument(changed);
    }
    // Compares kind and object id and not the text, so free-text matches with equal object ids are
    // returned together even when their texts differ. The ids come in the order in which the
    // matches were added, which also sets the order of events when several are changed.
    std::vector<CObjectID> MatchesOfTarget(const MatchTarget& target) override
    {
        std::vector<CObjectID> ids;
        for (const MatchRecord& record : records)
            if (record.Kind == target.Kind && record.ObjectID == target.ObjectID)
                ids.push_back(record.MatchID);
        return ids;
    }
    void FireMatchEvent(Event& event) override { FireOnDocument(event); }
};

class DocumentMatches : public ::testing::Test {
protected:
    // Three matches share subject s1 with m2 as the primary, m4 is a locked primary on a folder,
    // and m5 has free text. The tests rely on this spread: s1 shows the primary flag moving, and
    // m4 shows that other targets are left alone.
    void SetUp() override
    {
        document.SetImpl(backEnd);
        backEnd->Add(QStringLiteral("m1"), QStringLiteral("i1"), 1, MatchTarget::Subject(QStringLiteral("s1")));
        backEnd->Add(QStringLiteral("m2"), QStringLiteral("i2"), 2, MatchTarget::Subject(QStringLiteral("s1")),
                     MatchRecord::IsPrimary);
        backEnd->Add(QStringLiteral("m3"), QStringLiteral("i3"), 3, MatchTarget::Subject(QStringLiteral("s1")));
        backEnd->Add(QStringLiteral("m4"), QStringLiteral("i4"), 4, MatchTarget::Folder(QStringLiteral("f1")),
                     MatchRecord::IsLocked | MatchRecord::IsPrimary);
        backEnd->Add(QStringLiteral("m5"), QStringLiteral("i5"), 5, MatchTarget::FreeText(QStringLiteral("team")));
        // Gives m5 a pose, so that unmatching has something to clear.
        backEnd->records.back().Poses = QStringLiteral("Front\t");
        for (const char* id : {"m1", "m2", "m3", "m4", "m5", "m6"})
            log.names[QString::fromLatin1(id)] = QString::fromLatin1(id);
        document.Connect(&log);
    }
    // The log is destroyed before the document, so it has to be taken off while both still exist.
    void TearDown() override { document.Disconnect(&log); }

    CTheDocument document{0};
    // Takes the address of the document and must therefore be declared after it.
    std::shared_ptr<MemoryMatchBackEnd> backEnd = std::make_shared<MemoryMatchBackEnd>(&document);
    MatchEventLog log;
};

TEST_F(DocumentMatches, RematchingKeepsLockAndPrimaryMatchingByNumberDropsTheLock)
{
    document.MatchImageWithSubject(QStringLiteral("m4"), QStringLiteral("s2"));
    EXPECT_TRUE(document.IsMatchLocked(QStringLiteral("m4")));
    EXPECT_TRUE(document.IsPrimaryImage(QStringLiteral("m4")));
    // The record is written before MatchedWith is raised, so listeners of the second event already
    // see the new target.
    EXPECT_EQ(log.Text(), QStringLiteral("Changed:m4 MatchedWith:m4"));

    // Goes by image number, and 4 is m4. Of the two flags just the primary one survives this way
    // of matching.
    document.MatchNumberWithSubject(4, QStringLiteral("s3"));
    EXPECT_FALSE(document.IsMatchLocked(QStringLiteral("m4")));
    EXPECT_TRUE(document.IsPrimaryImage(QStringLiteral("m4")));
    EXPECT_EQ(document.GetMatchedSubject(QStringLiteral("m4")), QStringLiteral("s3"));
}

TEST_F(DocumentMatches, UnmatchKeepsTheImageDetachKeepsTheTarget)
{
    document.UnmatchImage(QStringLiteral("m5"));
    EXPECT_TRUE(document.HasMatchImage(QStringLiteral("m5")));
    EXPECT_FALSE(backEnd->IsMatched(QStringLiteral("m5")));
    EXPECT_TRUE(backEnd->Record(QStringLiteral("m5")).Poses.isEmpty());
    // Unmatching is raised before the write, while the old target can still be read; Changed
    // follows once it is gone. The log is compared before the detach below, which would add to it.
    EXPECT_EQ(log.Text(), QStringLiteral("Unmatching:m5 Changed:m5"));

    // The opposite of unmatching: the image goes and the folder stays. The lock and the primary
    // flag go with the image.
    backEnd->DetachMatchImage(QStringLiteral("m4"));
    EXPECT_FALSE(document.HasMatchImage(QStringLiteral("m4")));
    EXPECT_TRUE(backEnd->IsMatched(QStringLiteral("m4")));
    EXPECT_TRUE(document.IsMatchedWithFolder(QStringLiteral("m4")));
    EXPECT_FALSE(document.IsMatchLocked(QStringLiteral("m4")));
    EXPECT_FALSE(document.IsPrimaryImage(QStringLiteral("m4")));
}

TEST_F(DocumentMatches, NewPrimaryTakesTheFlagFromTheFormerFirst)
{
    document.SetPrimaryImage(QStringLiteral("m1"), true);

    // The flag is taken from m2 before m1 gets it, so a listener never finds two primaries for s1.
    // m3 has the same target but no flag to lose, so it is not written and raises nothing.
    EXPECT_EQ(log.Text(), QStringLiteral("Changed:m2 Changed:m1"));
    EXPECT_TRUE(document.IsPrimaryImage(QStringLiteral("m1")));
    EXPECT_FALSE(document.IsPrimaryImage(QStringLiteral("m2")));
    EXPECT_FALSE(document.IsPrimaryImage(QStringLiteral("m3")));
    // Another target's primary stays.
    EXPECT_TRUE(document.IsPrimaryImage(QStringLiteral("m4")));
}

TEST_F(DocumentMatches, PrimaryAlreadySetOrClearedAloneRaisesOnlyWhatChanged)
{
    document.SetPrimaryImage(QStringLiteral("m2"), true);
    // An empty log means that no record was written, since each write raises Changed.
    EXPECT_TRUE(log.Text().isEmpty());

    document.SetPrimaryImage(QStringLiteral("m2"), false);
    // Clearing the flag does not pass it on: m1 and m3 are not written, and s1 is left without a
    // primary.
    EXPECT_EQ(log.Text(), QStringLiteral("Changed:m2"));
    EXPECT_FALSE(document.IsPrimaryImage(QStringLiteral("m2")));
}

TEST_F(DocumentMatches, FreeTextPrimaryClearsNoOther)
{
    // Has the same kind and the same text as m5 and is already primary, so it would lose the flag
    // if free text were treated as a shared target.
    backEnd->Add(QStringLiteral("m6"), QStringLiteral("i6"), 6, MatchTarget::FreeText(QStringLiteral("team")),
                 MatchRecord::IsPrimary);
    document.SetPrimaryImage(QStringLiteral("m5"), true);

    EXPECT_EQ(log.Text(), QStringLiteral("Changed:m5"));
    // Both matches are primary now, which is allowed for free text but not for a shared subject.
    EXPECT_TRUE(document.IsPrimaryImage(QStringLiteral("m6")));
}

TEST_F(DocumentMatches, LockAsItIsRaisesNothing)
{
    // Tries both directions, locking the locked m4 and unlocking the unlocked m1; neither may lead
    // to a write.
    document.SetMatchLocked(QStringLiteral("m4"), true);
    document.SetMatchLocked(QStringLiteral("m1"), false);
    EXPECT_TRUE(log.Text().isEmpty());

    document.SetMatchLocked(QStringLiteral("m1"), true);
    EXPECT_EQ(log.Text(), QStringLiteral("Changed:m1"));
    EXPECT_TRUE(document.IsMatchLocked(QStringLiteral("m1")));
}

TEST_F(DocumentMatches, TargetOfEachKind)
{
    const MatchTargetRef subject{MatchRecord::kSubject, QStringLiteral("s1")};
    const MatchTargetRef folder{MatchRecord::kFolder, QStringLiteral("f1")};
    // A free-text match is described by its kind and an empty id; the text itself, "team", is not
    // part of the reference.
    const MatchTargetRef text{MatchRecord::kMiscellaneous, CObjectID()};
    EXPECT_EQ(document.GetMatchTarget(QStringLiteral("m1")), subject);
    EXPECT_EQ(document.GetMatchTarget(QStringLiteral("m4")), folder);
    EXPECT_EQ(document.GetMatchTarget(QStringLiteral("m5")), text);
    backEnd->Add(QStringLiteral("m6"), QStringLiteral("i6"), 6, MatchTarget::Family(QStringLiteral("y1")));
    const MatchTargetRef family{MatchRecord::kFamily, QStringLiteral("y1")};
    EXPECT_EQ(document.GetMatchTarget(QStringLiteral("m6")), family);
    backEnd->UnmatchImage(QStringLiteral("m6"));
    // After unmatching, the reference equals a default one, the same answer a document without
    // matches gives.
    EXPECT_EQ(document.GetMatchTarget(QStringLiteral("m6")), MatchTargetRef());
}

TEST_F(DocumentMatches, FolderMatchIsNoSubject)
{
    try {
        document.GetMatchedSubject(QStringLiteral("m4"));
        FAIL() << "a folder match gave a subject";
    } catch (const CMyException& error) {
        // E_FAIL tells a wrong kind of target apart from an unknown id, which gives E_INVALIDARG.
        EXPECT_EQ(error.GetHResult(), E_FAIL);
    }
    EXPECT_EQ(document.GetMatchedFolder(QStringLiteral("m4")), QStringLiteral("f1"));
}

TEST_F(DocumentMatches, UnknownIdIsRefusedButNotMatched)
{
    try {
        document.HasMatchImage(QStringLiteral("nobody"));
        FAIL() << "an unknown id was read";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), E_INVALIDARG);
    }
    // IsMatched is the exception to the refusal: it answers false for an id the list does not
    // hold.
    EXPECT_FALSE(backEnd->IsMatched(QStringLiteral("nobody")));
}

TEST_F(DocumentMatches, IndividualImageMatchGoesThroughItsEntry)
{
    const MatchTargetRef folder{MatchRecord::kFolder, QStringLiteral("f1")};
    // Takes two steps, from image i4 to its entry m4 and from there to folder f1. With no entry
    // the first step gives an empty id, and the answer is an empty reference instead of the
    // exception an unknown match id would cause.
    EXPECT_EQ(document.GetIndividualImageMatch(QStringLiteral("i4")), folder);
    // An image without a match, such as a group image, answers nothing.
    EXPECT_EQ(document.GetIndividualImageMatch(QStringLiteral("group")), MatchTargetRef());
}

// A back end that keeps no matches, and a document without a back end, answer as a job
// without matches.
class DocumentWithoutMatches : public ::testing::Test {
protected:
    CTheDocument document{0};
};

TEST_F(DocumentWithoutMatches, BackEndDefaultsAnswerNothing)
{
    auto backEnd = std::make_shared<TestBackEnd>(&document);
    document.SetImpl(backEnd);

    EXPECT_EQ(document.GetMatchTarget(QStringLiteral("m1")), MatchTargetRef());
    EXPECT_EQ(document.GetIndividualImageMatch(QStringLiteral("i1")), MatchTargetRef());
    // An image number that is not known reads as -1, with a back end or without one.
    EXPECT_EQ(document.GetMatchImageNumber(QStringLiteral("m1")), -1);
    EXPECT_TRUE(document.GetMatchIds().empty());
    // Here the back end's default throws. Without a back end the same call returns an empty id, as
    // the next test shows, so callers have to be ready for both.
    EXPECT_THROW(document.GetMatchedSubject(QStringLiteral("m1")), CMyException);
    EXPECT_FALSE(backEnd->ShiftMatchesUp(CObjectID()));
    EXPECT_FALSE(backEnd->CanShiftMatchRunDown(CObjectID()));
}

TEST_F(DocumentWithoutMatches, NoBackEndAnswersNothing)
{
    EXPECT_EQ(document.GetMatchTarget(QStringLiteral("m1")), MatchTargetRef());
    EXPECT_EQ(document.GetMatchedSubject(QStringLiteral("m1")), CObjectID());
    EXPECT_EQ(document.GetMatchImageNumber(QStringLiteral("m1")), -1);
    // Checks that a command without a back end does nothing and does not throw; the list of
    // matches is still empty afterwards.
    document.MatchImageWithSubject(CObjectID(), QStringLiteral("s1"));
    EXPECT_TRUE(document.GetMatchIds().empty());
}

} // namespace
