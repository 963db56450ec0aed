// The match operations of a job file over its match table: matching by number and by id,
// clearing, removing empty entries, the table's lock, the matches of one image, and the
// rules of a single match as the job file applies them.
#include "jobfilematchfixture.h"

#include "document/images/matchevents.h"
#include "foundation/failureof.h"

#include <string>

namespace {

// Runs a job file's match operations against small tables written as text and compares the table
// written back, the event log and the modified mark. Load fills the table, clears the mark and
// empties the log, so what a test reads afterwards stems from its own calls. The notation gives an
// entry's id, its target (S1 a subject, 't' a text, - none) and its flags (L locked, P primary).
// Matching by number runs as a list of cases; the other tests stand alone.
struct NumberCase {
    const char* name;
    const char* before;
    std::vector<std::int32_t> numbers;
    std::int32_t number;
    const char* after;
    std::vector<std::int32_t> numbersAfter;
    const char* events;
};

class JobFileMatchNumbers : public JobFileMatches, public ::testing::WithParamInterface<NumberCase> {};

// The entry is looked up by image number, not by id. If none carries the number, an empty entry is
// reused or a new one is made ahead of the first higher number, so linked entries stay in
// ascending order.
TEST_P(JobFileMatchNumbers, MatchTheEntryThatCarriesTheNumber)
{
    const NumberCase& shift = GetParam();
    Load(shift.before, shift.numbers);

    // Matching by number logs no MatchedWith line, while matching by id logs one after Changed or
    // Added.
    backEnd.MatchNumberWithSubject(shift.number, QStringLiteral("S7"));

    EXPECT_EQ(Written(), QString::fromUtf8(shift.after));
    EXPECT_EQ(EntryNumbers(), shift.numbersAfter);
    EXPECT_EQ(log.Text(), QString::fromUtf8(shift.events));
    EXPECT_TRUE(backEnd.IsModified());
}

// Added:X@C reads as a new entry placed before C, Added:X@ as one at the end; X stands for an
// entry the test did not name. Take number 7 in A:S1 B:- C:S3 with numbers 1, 0, 9: no entry has
// 7, C is the first with a higher number, and B before it has neither image nor target, so B takes
// 7 and S7. Give B a text and it no longer counts as empty, so X goes between B and C.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobFileMatchNumbers,
    ::testing::Values(
        NumberCase{"TheEntryOfTheNumberLosesItsLockOnly", "A:S1(LP) B:-", {1, 2}, 1, "A:S7(P) B:-", {1, 2},
                   "Changed:A"},
        NumberCase{"AnEmptyEntryBeforeAHigherNumberIsReused", "A:S1 B:- C:S3", {1, 0, 9}, 7, "A:S1 B:S7 C:S3",
                   {1, 7, 9}, "Changed:B"},
        NumberCase{"TheFirstOfARunOfEmptyEntriesIsReused", "A:S1 B:- C:- D:S4", {1, 0, 0, 9}, 7,
                   "A:S1 B:S7 C:- D:S4", {1, 7, 0, 9}, "Changed:B"},
        NumberCase{"AReusedEntryLosesItsFlags", "A:-(L)", {0}, 2, "A:S7", {2}, "Changed:A"},
        NumberCase{"AnEmptyEntryAtTheEndIsReused", "A:S1 B:-", {5, 0}, 7, "A:S1 B:S7", {5, 7}, "Changed:B"},
        NumberCase{"PastTheLastImageANewEntryIsAppended", "A:S1", {5}, 7, "A:S1 X:S7", {5, 7}, "Added:X@"},
        NumberCase{"ANewEntryGoesBeforeTheHigherNumber", "A:S1 B:S2", {5, 9}, 7, "A:S1 X:S7 B:S2", {5, 7, 9},
                   "Added:X@B"},
        NumberCase{"AMatchWithoutImageIsNotEmpty", "A:S1 B:'t' C:S3", {1, 0, 9}, 7, "A:S1 B:'t' X:S7 C:S3",
                   {1, 0, 7, 9}, "Added:X@C"},
        NumberCase{"AnEmptyTableGetsItsFirstEntry", "", {}, 3, "X:S7", {3}, "Added:X@"}),
    [](const auto& info) { return std::string(info.param.name); });

// The empty id asks for a new entry at the end, unlike an id the table lacks, which is refused.
// The new entry gets a generated id of 22 characters, and its missing image link reads as number
// -1.
TEST_F(JobFileMatches, MatchingTheEmptyIdAppendsAMatchWithoutImage)
{
    Load("A:S1");
    backEnd.MatchImageWithSubject(CObjectID(), QStringLiteral("S2"));

    EXPECT_EQ(Written(), QStringLiteral("A:S1 X:S2"));
    EXPECT_EQ(log.Text(), QStringLiteral("Added:X@ MatchedWith:X"));
    const CObjectID added = Entries().back().MatchID;
    EXPECT_EQ(added.size(), 22);
    EXPECT_FALSE(backEnd.HasMatchImage(added));
    EXPECT_EQ(backEnd.GetMatchImageNumber(added), -1);
    EXPECT_TRUE(backEnd.IsMatched(added));
    EXPECT_TRUE(backEnd.IsModified());
}

// Matching by id replaces the target and leaves both flags, whereas matching by number takes the
// lock off the entry it hits.
TEST_F(JobFileMatches, MatchingAnEntryKeepsItsFlags)
{
    Load("A:S1(LP)");
    backEnd.MatchImageWithText(QStringLiteral("A"), QStringLiteral("Coach"));
    EXPECT_EQ(Written(), QStringLiteral("A:'Coach'(LP)"));
    EXPECT_EQ(log.Text(), QStringLiteral("Changed:A MatchedWith:A"));
    EXPECT_TRUE(backEnd.IsMatchedWithText(QStringLiteral("A")));
    EXPECT_EQ(backEnd.GetMatchText(QStringLiteral("A")), QStringLiteral("Coach"));
}

// The two calls take away opposite halves of an entry: unmatching drops the target, detaching
// drops the image link. Both clear the lock and primary flags. Unmatching logs a line of its own
// before Changed; detaching logs Changed alone.
TEST_F(JobFileMatches, UnmatchingKeepsTheImageAndDetachingKeepsTheTarget)
{
    Load("A:S1(LP) B:S2(LP)");
    backEnd.UnmatchImage(QStringLiteral("A"));
    backEnd.DetachMatchImage(QStringLiteral("B"));

    EXPECT_EQ(Written(), QStringLiteral("A:- B:S2"));
    EXPECT_EQ(log.Text(), QStringLiteral("Unmatching:A Changed:A Changed:B"));
    EXPECT_TRUE(backEnd.HasMatchImage(QStringLiteral("A")));
    EXPECT_FALSE(backEnd.IsMatched(QStringLiteral("A")));
    EXPECT_FALSE(backEnd.HasMatchImage(QStringLiteral("B")));
    EXPECT_EQ(backEnd.GetMatchImageNumber(QStringLiteral("B")), -1);
    EXPECT_EQ(backEnd.GetMatchedSubject(QStringLiteral("B")), QStringLiteral("S2"));
    EXPECT_TRUE(backEnd.IsModified());
}

// The events come in pairs per entry, in list order, not as all Unmatching lines followed by all
// Changed lines. C had no target to lose and still gets its pair.
TEST_F(JobFileMatches, UnmatchingAllClearsEveryEntryInTurn)
{
    Load("A:S1(P) B:'t' C:-");
    backEnd.UnmatchAll();
    EXPECT_EQ(Written(), QStringLiteral("A:- B:- C:-"));
    EXPECT_EQ(log.Text(),
              QStringLiteral("Unmatching:A Changed:A Unmatching:B Changed:B Unmatching:C Changed:C"));
    EXPECT_TRUE(backEnd.IsModified());

    // Even an empty table counts as a change.
    Load("");
    backEnd.UnmatchAll();
    EXPECT_TRUE(backEnd.IsModified());
}

// Within one target at most one image stays primary here: B gives up the flag before C gets it,
// and the log shows that order. A had no flag and logs nothing; D belongs to S2 and keeps its own.
TEST_F(JobFileMatches, APrimaryImageTakesTheFlagFromTheOthersOfItsTarget)
{
    Load("A:S1 B:S1(P) C:S1 D:S2(P)");
    backEnd.SetPrimaryImage(QStringLiteral("C"), true);
    EXPECT_EQ(Written(), QStringLiteral("A:S1 B:S1 C:S1(P) D:S2(P)"));
    EXPECT_EQ(log.Text(), QStringLiteral("Changed:B Changed:C"));
}

// A call that sets the value already there must leave no trace, neither an event nor the modified
// mark. The second call, on B, shows that a real change leaves both.
TEST_F(JobFileMatches, SettingALockItAlreadyHasChangesNothing)
{
    Load("A:S1(L) B:S2");
    backEnd.SetMatchLocked(QStringLiteral("A"), true);
    EXPECT_EQ(log.Text(), QString());
    EXPECT_FALSE(backEnd.IsModified());
    backEnd.SetMatchLocked(QStringLiteral("B"), true);
    EXPECT_EQ(Written(), QStringLiteral("A:S1(L) B:S2(L)"));
    EXPECT_EQ(log.Text(), QStringLiteral("Changed:B"));
    EXPECT_TRUE(backEnd.IsModified());
}

TEST_F(JobFileMatches, SettingTheTextChangesTheEntry)
{
    Load("A:S1");
    backEnd.SetMatchText(QStringLiteral("A"), QStringLiteral("twin"));
    EXPECT_EQ(backEnd.GetMatchText(QStringLiteral("A")), QStringLiteral("twin"));
    EXPECT_EQ(log.Text(), QStringLiteral("Changed:A"));
    EXPECT_TRUE(backEnd.IsModified());
}

// The target of a folder match reads through the document, its subject does not.
TEST_F(JobFileMatches, TheDocumentReadsTheTargetOfAFolderMatch)
{
    // The back end belongs to the fixture, so the shared pointer gets a deleter that does nothing;
    // the default one would delete an object it does not own.
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    Load("A:folder1");
    // Asking a folder match for its subject or family is an error, not an empty answer, so callers
    // have to know the kind first. GetMatchTarget avoids that by returning kind and id together.
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.GetMatchedSubject(QStringLiteral("A")); }), E_FAIL);
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.GetMatchedFamily(QStringLiteral("A")); }), E_FAIL);
    EXPECT_EQ(backEnd.GetMatchedFolder(QStringLiteral("A")), QStringLiteral("folder1"));
    EXPECT_EQ(document.GetMatchTarget(QStringLiteral("A")), (MatchTargetRef{MatchRecord::kFolder, "folder1"}));
    // Lets go of the back end again, because the pointer with the empty deleter does not keep it
    // alive.
    document.SetImpl(nullptr);
}

// IsMatched can be asked about any id, while the calls that need an entry fail with E_INVALIDARG.
// They fail before touching anything, as the empty log and the unset modified mark show.
TEST_F(JobFileMatches, AnIdTheTableLacksIsRefusedButReadsAsUnmatched)
{
    Load("A:S1");
    EXPECT_FALSE(backEnd.IsMatched(QStringLiteral("gone")));
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.HasMatchImage(QStringLiteral("gone")); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.UnmatchImage(QStringLiteral("gone")); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.MatchImageWithSubject(QStringLiteral("gone"), "S1"); }),
              E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { backEnd.RemoveEmptyMatch(QStringLiteral("gone")); }), E_INVALIDARG);
    EXPECT_EQ(log.Text(), QString());
    EXPECT_FALSE(backEnd.IsModified());
}

// Either half is enough to keep an entry: A has image number 1 but no target, B has a text but
// number 0. C lacks both and goes. The result tells whether the entry was removed.
TEST_F(JobFileMatches, OnlyAnEntryWithoutImageAndTargetIsRemoved)
{
    Load("A:- B:'t' C:-", {1, 0, 0});
    EXPECT_FALSE(backEnd.RemoveEmptyMatch(QStringLiteral("A")));
    EXPECT_FALSE(backEnd.RemoveEmptyMatch(QStringLiteral("B")));
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_TRUE(backEnd.RemoveEmptyMatch(QStringLiteral("C")));
    EXPECT_EQ(Written(), QStringLiteral("A:- B:'t'"));
    EXPECT_EQ(log.Text(), QStringLiteral("Removed:C"));
    EXPECT_TRUE(backEnd.IsModified());
}

TEST_F(JobFileMatches, RemovingTheEmptyEntriesAnnouncesEach)
{
    Load("A:- B:- C:S1 D:- E:-", {1, 0, 0, 0, 4});
    // The result is false although B and D are removed, so it does not report removals; the log
    // and the modified mark do. E stays because number 4 links it to an image.
    EXPECT_FALSE(backEnd.RemoveEmptyMatches());
    EXPECT_EQ(Written(), QStringLiteral("A:- C:S1 E:-"));
    EXPECT_EQ(log.Text(), QStringLiteral("Removed:B Removed:D"));
    EXPECT_TRUE(backEnd.IsModified());

    // Nothing to remove, nothing changed.
    Load("A:- C:S1", {1, 0});
    backEnd.RemoveEmptyMatches();
    EXPECT_FALSE(backEnd.IsModified());
}

// Writing the value the lock already has sends no event and leaves the job unmodified, so the
// single event counted at the end comes from the change to true.
TEST_F(JobFileMatches, TheTableLockChangesOnlyForAnotherValue)
{
    Load("A:S1");
    backEnd.SetMatchTableLocked(false);
    EXPECT_EQ(events.Count<MatchTableLockEvent>(), 0);
    EXPECT_FALSE(backEnd.IsModified());
    backEnd.SetMatchTableLocked(true);
    EXPECT_TRUE(backEnd.IsMatchTableLocked());
    EXPECT_EQ(events.Count<MatchTableLockEvent>(), 1);
    EXPECT_TRUE(backEnd.IsModified());
}

TEST_F(JobFileMatches, WatchingMismatchesIsAnnouncedEveryTimeAndChangesNothing)
{
    // This test loads no table, and it is Load that otherwise clears the modified mark, so it is
    // cleared by hand.
    backEnd.SetModified(false);
    backEnd.SetMonitorMismatched(true);
    backEnd.SetMonitorMismatched(true);
    EXPECT_TRUE(backEnd.GetMonitorMismatched());
    // Two calls with the same value give two events, in contrast to the table lock, which stays
    // silent when nothing changes.
    EXPECT_EQ(events.Count<MonitorMismatchedChanged>(), 2);
    EXPECT_FALSE(backEnd.IsModified());
}

// Image number 1 of the group set is no individual image, though entries carry number 1.
TEST_F(JobFileMatches, AnImageFindsTheFirstEntryOfItsNumberInTheIndividualSetOnly)
{
    const CObjectID first = Insert(kIndividualImages);
    const CObjectID second = Insert(kIndividualImages);
    const CObjectID group = Insert(kGroupImages);
    // The test rests on this clash: the group image has number 1 like the first individual image,
    // so a lookup by number alone would wrongly find entry A for it.
    ASSERT_EQ(backEnd.GetImageNumber(group), 1);
    Load("A:S1 B:S2 C:-", {1, 1, 2});

    EXPECT_TRUE(backEnd.IsIndividualImage(first));
    EXPECT_EQ(backEnd.GetImageMatchEntry(first), QStringLiteral("A"));
    EXPECT_EQ(backEnd.GetImageMatchEntry(second), QStringLiteral("C"));
    EXPECT_EQ(backEnd.GetMatchImage(QStringLiteral("C")), second);
    EXPECT_FALSE(backEnd.IsIndividualImage(group));
    EXPECT_TRUE(backEnd.GetImageMatchEntry(group).isEmpty());
    EXPECT_FALSE(backEnd.IsIndividualImage(QStringLiteral("unknown")));

    // A and B both carry number 1 and the earlier one wins. Detaching A takes its number away, so
    // the lookup moves on to B; once B is detached too, the image counts as no individual image,
    // although it was never deleted.
    backEnd.DetachMatchImage(QStringLiteral("A"));
    EXPECT_EQ(backEnd.GetImageMatchEntry(first), QStringLiteral("B"));
    EXPECT_TRUE(backEnd.GetMatchImage(QStringLiteral("A")).isEmpty());
    backEnd.DetachMatchImage(QStringLiteral("B"));
    EXPECT_FALSE(backEnd.IsIndividualImage(first));
    EXPECT_TRUE(backEnd.GetImageMatchEntry(first).isEmpty());
}

// B stands second in the table but was matched with S1 last, so it follows A and D in the list for
// S1. GetMatchIds keeps the table order. Rematching also takes B out of the list for family1,
// which is then empty.
TEST_F(JobFileMatches, TheMatchesOfATargetComeInTheOrderTheyWereIndexed)
{
    Load("A:S1 B:family1 C:folder1 D:S1");
    backEnd.MatchImageWithSubject(QStringLiteral("B"), QStringLiteral("S1"));
    EXPECT_EQ(backEnd.GetImagesMatchedWithSubject(QStringLiteral("S1")),
              (CTheDocumentImpl::ObjectIds{"A", "D", "B"}));
    EXPECT_TRUE(backEnd.HasImagesMatchedWithFolder(QStringLiteral("folder1")));
    EXPECT_EQ(backEnd.GetImagesMatchedWithFolder(QStringLiteral("folder1")), CTheDocumentImpl::ObjectIds{"C"});
    EXPECT_FALSE(backEnd.HasImagesMatchedWithFamily(QStringLiteral("family1")));
    EXPECT_TRUE(backEnd.GetImagesMatchedWithFamily(QStringLiteral("family1")).empty());
    EXPECT_EQ(backEnd.GetMatchIds(), (CTheDocumentImpl::ObjectIds{"A", "B", "C", "D"}));
}

} // namespace
