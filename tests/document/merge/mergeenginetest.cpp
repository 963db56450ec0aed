/*
 * Checks how one job file is copied or merged into another, first through the separate steps and
 * then through whole transfers. The step tests call the matching of field definitions, the id
 * lookup and the merging of values directly, so a failure there points at one rule. The transfer
 * tests build a source and a target document, fill the entities of their back ends by hand, run
 * CopyJobFrom or MergeJobFrom on the target and read its back end afterwards. A recorder connected
 * to the target turns its events into short strings, and the tests compare the full list, so order
 * counts as well as presence. Failing transfers must still close the bracket of "begin" and "end".
 */
#include "../details/fieldlist.h"
#include "../filecommands/filecommandtest.h"
#include "transferevents.h"

#include "document/entityevents.h"
#include "document/merge/mergedata.h"
#include "document/details/mergedetailvalues.h"
#include "foundation/errors/myexception.h"
#include "oleauto/bstr.h"
#include "shell/filemergesetupdlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace filecommandtest {
namespace {

// Builds a definition from plain literals; with the defaults it is a text field without a special
// role, which can then be matched by name alone.
DetailFieldDef Field(const char* id, const char* name, std::uint32_t special = DetailSpecialNone,
                     std::uint32_t type = DetailFieldText)
{
    DetailFieldDef field;
    field.Id = QString::fromLatin1(id);
    field.Name = QString::fromLatin1(name);
    field.Special = special;
    field.Type = type;
    return field;
}

DetailFields Fields(const std::vector<DetailFieldDef>& definitions)
{
    return FieldList(definitions);
}

oleauto::Variant Text(const char* text)
{
    return oleauto::Variant(QString::fromLatin1(text));
}

// A variant that holds no string gives a null QString, so a missing value reads as "" in the
// expectations.
QString TextOf(const oleauto::Variant& value)
{
    return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QString();
}

// mappedTo is the name the map must give for the source's id, in the target's spelling.
// targetCount includes the two fields the target starts with, so 3 means that one was added.
struct FieldDefCase {
    const char* name;
    DetailFieldDef source;
    const char* mappedTo;
    int targetCount;
    bool added;
};

// googletest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const FieldDefCase& c, std::ostream* os)
{
    *os << c.name;
}

class MergeFieldDefs : public ::testing::TestWithParam<FieldDefCase> {};

// The target holds "Class" and the last-name role under "Surname".
TEST_P(MergeFieldDefs, MapsEachSourceDefinitionToTheTargetsOrAddsIt)
{
    const FieldDefCase& c = GetParam();
    DetailFields target = Fields({Field("t1", "Class"), Field("t2", "Surname", DetailSpecialLastName)});
    std::map<CObjectID, QString> map;

    // The call works on target and map in place; its result says whether the target gained a
    // definition.
    EXPECT_EQ(CTheDocument::MergeDetailFieldDefs(Fields({c.source}), target, map), c.added);

    // The map leads from source id to target name: "CLASS" with id s1 must give s1 -> "Class", not
    // the source's own spelling. Comparing the whole map also rules out extra entries.
    EXPECT_EQ(map, (std::map<CObjectID, QString>{{c.source.Id, QString::fromLatin1(c.mappedTo)}}));
    ASSERT_EQ(target.GetCount(), c.targetCount);
    if (c.targetCount == 3) {
        // An added definition goes to the end and has no id yet. The id comes later in a whole
        // merge, as ANewSubjectFieldIsStoredAndAnnounced checks.
        EXPECT_TRUE(target.GetAt(2).Id.isEmpty());
        EXPECT_EQ(target.GetAt(2).Name, QString::fromLatin1(c.mappedTo));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeFieldDefs,
    ::testing::Values(FieldDefCase{"SameNameOtherCase", Field("s1", "CLASS"), "Class", 2, false},
                      FieldDefCase{"SameRoleOtherName", Field("s1", "Last name", DetailSpecialLastName), "Surname", 2,
                                   false},
                      FieldDefCase{"NewField", Field("s1", "Teacher"), "Teacher", 3, true}),
    [](const ::testing::TestParamInfo<FieldDefCase>& info) { return std::string(info.param.name); });

TEST(MergeFieldDefsEmpty, AnEmptySourceLeavesMapAndTargetAlone)
{
    DetailFields target = Fields({Field("t1", "Class")});
    std::map<CObjectID, QString> map;
    EXPECT_FALSE(CTheDocument::MergeDetailFieldDefs(DetailFields(), target, map));
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(target.GetCount(), 1);
}

TEST(MergeDataLookup, KnownKindsAnswerAndEnterAnEmptyIdUnknownKindsThrow)
{
    CMergeData data(0, 0, 0, 0xF0);
    data.FamilyMap[QStringLiteral("old")] = QStringLiteral("new");
    // Lookup returns the kind together with the mapped id; kind 4 is answered from FamilyMap.
    EXPECT_EQ(data.Lookup(4, QStringLiteral("old")), std::make_pair(4u, CObjectID(QStringLiteral("new"))));
    for (const std::uint32_t kind : {1u, 2u, 5u, 6u, 7u, 9u})
        EXPECT_EQ(data.Lookup(kind, QStringLiteral("x")), std::make_pair(kind, CObjectID())) << kind;
    // Looking up an unknown id leaves an entry with an empty id behind, so a lookup changes the
    // map and a later count of its keys includes ids that were merely asked for.
    EXPECT_EQ(data.SubjectMap.count(QStringLiteral("x")), 1u);
    for (const std::uint32_t kind : {0u, 3u, 8u}) {
        // Caught by hand rather than with EXPECT_THROW because the message is checked too.
        // ADD_FAILURE throws nothing, so the loop goes on to the next kind.
        try {
            data.Lookup(kind, QStringLiteral("x"));
            ADD_FAILURE() << kind;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid object type in merge data::mapped()");
        }
    }
}

// changed is the expected return value of MergeDetailValues, which must be false when the existing
// values stay as they were.
struct ValuesCase {
    const char* name;
    std::int32_t mode;
    bool changed;
    // The values of fields a and b afterwards; "" for none.
    const char* a;
    const char* b;
};

void PrintTo(const ValuesCase& c, std::ostream* os)
{
    *os << c.name;
}

class MergeValues : public ::testing::TestWithParam<ValuesCase> {};

// Existing: a = "old"; incoming: a = "new", b = "add", and c (not in the list) = "other".
TEST_P(MergeValues, FollowsTheExistingDetailsMode)
{
    const ValuesCase& c = GetParam();
    const DetailFields fields = Fields({Field("a", "A"), Field("b", "B")});
    DetailValues existing;
    existing.SetValue(QStringLiteral("a"), Text("old"));
    DetailValues incoming;
    incoming.SetValue(QStringLiteral("a"), Text("new"));
    incoming.SetValue(QStringLiteral("b"), Text("add"));
    incoming.SetValue(QStringLiteral("c"), Text("other"));

    // Merges into existing in place; the field list names just a and b.
    EXPECT_EQ(MergeDetailValues(c.mode, fields, existing, incoming), c.changed);

    const auto text = [&](const char* id) {
        const oleauto::Variant& value = existing.GetValue(QString::fromLatin1(id));
        return TextOf(value).toStdString();
    };
    EXPECT_EQ(text("a"), c.a);
    EXPECT_EQ(text("b"), c.b);
}

// Mode 0 does not even fill the blank b, because the existing map already holds a value. Mode 2
// keeps "old" for a and takes "add" for b. Modes 1 and 3 agree on this input; the tag cases
// further down tell them apart. An unknown mode changes nothing.
INSTANTIATE_TEST_SUITE_P(Modes, MergeValues,
                         ::testing::Values(ValuesCase{"LeaveExisting", 0, false, "old", ""},
                                           ValuesCase{"ReplaceAll", 1, true, "new", "add"},
                                           ValuesCase{"FillBlank", 2, true, "old", "add"},
                                           ValuesCase{"Update", 3, true, "new", "add"},
                                           ValuesCase{"UnknownMode", 7, false, "old", ""}),
                         [](const ::testing::TestParamInfo<ValuesCase>& info) { return std::string(info.param.name); });

// The exception to mode 0: with no existing values the incoming ones are taken. The field list is
// empty here as well, so in this case it does not filter them.
TEST(MergeValuesLeave, TakesTheIncomingValuesIntoAnEmptyMap)
{
    DetailValues existing;
    DetailValues incoming;
    incoming.SetValue(QStringLiteral("a"), Text("new"));
    EXPECT_TRUE(MergeDetailValues(kLeaveExistingDetails, DetailFields(), existing, incoming));
    EXPECT_EQ(existing.GetCount(), 1u);
}

using Events = std::vector<std::string>;
// The entity phases without images, as every transfer announces them.
const Events kEntityPhases = {"folders{", "}folders", "items{", "}items", "families{", "}families"};
// The braces show the nesting: the import runs inside the images phase, and that inside the
// matches phase.
const Events kImagePhase = {"matches{", "images{", "import{", "}import", "}images", "}matches"};

// Concatenates the parts in the order given, so an expected sequence can mix literal events with
// the shared phase lists.
Events Joined(std::initializer_list<Events> parts)
{
    Events all;
    for (const Events& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A job file filled from another job file's tables: the source is the fixture's document,
// the target a second job-file document.
class CopyJob : public FileCommandTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(document->NewJob(QString(), 0, NewJobParameters(), true));
        // jobFile is read straight after each NewJob, here for the source and below for the
        // target. Creating the target before this line would leave both pointers on the same back
        // end.
        source = jobFile;
        JobFileEntities& entities = source->GetEntities();
        // "Logo" is defined but gets no value here; a value for it makes the copy fail, which
        // AFailingStepStillEndsTheBracket uses.
        entities.FieldSet.JobFields = Fields({Field("j1", "Photographer"), Field("j2", "Logo", 0, DetailFieldGraphic)});
        entities.FieldSet.ItemFields = Fields({Field("i1", "Last name", DetailSpecialLastName)});
        entities.FieldSet.ItemTagCodes.Entries[kTagCodeName] = TagCode{false, QStringLiteral("@<Last name>")};
        entities.JobDetails.SetValue(QStringLiteral("j1"), Text("Ann"));

        target = std::make_unique<CTheDocument>(kJobFileBackEnd);
        // The target starts without the default fields, so that it holds only what is copied.
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        ASSERT_TRUE(target->NewJob(QString(), 0, empty, true));
        targetBackEnd = jobFile;
        // Connected after NewJob, so the events of creating the target are not recorded and each
        // list starts with the transfer's own "begin".
        target->Connect(&recorder);
    }
    void TearDown() override
    {
        // The recorder has to be disconnected while both objects exist. As a member declared after
        // target it would otherwise be destroyed first.
        target->Disconnect(&recorder);
        target.reset();
    }

    // Plain pointers for reaching the entities directly; the fixture does not delete them.
    CTheDocumentQZH* source = nullptr;
    CTheDocumentQZH* targetBackEnd = nullptr;
    std::unique_ptr<CTheDocument> target;
    EventRecorder recorder;
};

TEST_F(CopyJob, CopiesDefinitionsTagCodesAndValuesUnderNewIds)
{
    target->CopyJobFrom(*document, 0, 0, false, true, 0xF0);

    // The definitions are announced first, directly after "begin", and the entity phases follow.
    // The flags 0xF0 bring no image phase.
    EXPECT_EQ(recorder.events, Joined({{"begin", "job", "folders", "items", "families"}, kEntityPhases, {"end"}}));
    const JobFileEntities& copied = targetBackEnd->GetEntities();
    ASSERT_EQ(copied.FieldSet.JobFields.GetCount(), 2);
    const DetailFieldDef& photographer = copied.FieldSet.JobFields.GetByName(QStringLiteral("Photographer"));
    // The copied field gets a fresh id, so the values must be stored again under it: "Ann" moves
    // from j1 to the new id of "Photographer".
    EXPECT_EQ(photographer.Id.size(), 22);
    EXPECT_NE(photographer.Id, QStringLiteral("j1"));
    EXPECT_EQ(TextOf(copied.JobDetails.GetValue(photographer.Id)), QStringLiteral("Ann"));
    // One value for two fields, since "Logo" had none; it also shows that nothing was left under
    // the old id.
    EXPECT_EQ(copied.JobDetails.GetCount(), 1u);
    EXPECT_EQ(copied.FieldSet.ItemFields.GetCount(), 1);
    // The tag codes can be equal although the field ids differ, because "@<Last name>" refers to
    // the field by its name.
    EXPECT_EQ(copied.FieldSet.ItemTagCodes, source->GetEntities().FieldSet.ItemTagCodes);
    EXPECT_TRUE(targetBackEnd->IsModified());
}

TEST_F(CopyJob, AFailingStepStillEndsTheBracket)
{
    // A graphic a job file cannot keep yet refuses the copy before anything is written.
    source->GetEntities().JobDetails.SetValue(QStringLiteral("j2"), Text("logo.png"));

    // The try block lets the test check both the HRESULT and the text that names the refused item.
    try {
        target->CopyJobFrom(*document, 0, 0, false, true, 0xF0);
        ADD_FAILURE() << "no exception";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_NOTIMPL);
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("a job field with a graphic")))
            << e.what();
    }

    // No "job" event stands between the two, so the refusal comes before the first definition is
    // announced.
    EXPECT_EQ(recorder.events, (Events{"begin", "end"}));
    EXPECT_EQ(targetBackEnd->GetEntities().FieldSet.JobFields.GetCount(), 0);
}

TEST_F(CopyJob, ATargetWithoutBackEndIsRefusedInsideTheBracket)
{
    CTheDocument none(kNoBackEnd);
    EventRecorder events;
    none.Connect(&events);
    EXPECT_THROW(none.CopyJobFrom(*document, 0, 0, false, true, 0xF0), CMyException);
    // events is destroyed before none, so it must be disconnected before the test ends.
    none.Disconnect(&events);
    EXPECT_EQ(events.events, (Events{"begin", "end"}));
}

TEST_F(CopyJob, TheImagePhaseIsAnnouncedOnlyWithItsFlag)
{
    // 0xFF adds the low four bits to the 0xF0 of the other copies. The image phase then comes
    // after the entity phases and before "end".
    target->CopyJobFrom(*document, 0, 0, false, true, 0xFF);

    EXPECT_EQ(recorder.events,
              Joined({{"begin", "job", "folders", "items", "families"}, kEntityPhases, kImagePhase, {"end"}}));
}

TEST_F(CopyJob, ReplacesTheTagCodesOfFoldersSubjectsAndFamilies)
{
    JobFileEntities& from = source->GetEntities();
    from.FieldSet.FolderTagCodes.Entries[kTagCodeName] = TagCode{false, QStringLiteral("@<Class>")};
    from.FieldSet.FamilyTagCodes.Entries[kTagCodeName] = TagCode{false, QStringLiteral("@<Family>")};
    // Gives the target a differing code of its own, so the equality below proves replacement and
    // not just filling of an empty set.
    targetBackEnd->GetEntities().FieldSet.ItemTagCodes.Entries[kTagCodeName] = TagCode{true, QStringLiteral("x")};

    target->CopyJobFrom(*document, 0, 0, false, true, 0xF0);

    const DetailFieldSet& copied = targetBackEnd->GetEntities().FieldSet;
    EXPECT_EQ(copied.FolderTagCodes, from.FieldSet.FolderTagCodes);
    EXPECT_EQ(copied.ItemTagCodes, from.FieldSet.ItemTagCodes);
    EXPECT_EQ(copied.FamilyTagCodes, from.FieldSet.FamilyTagCodes);
}

TEST_F(CopyJob, SubjectsArriveBetweenTheirPhaseEvents)
{
    CItemRecord subject;
    subject.SubjectID = CObjectID(QStringLiteral("s1"));
    subject.Label = QStringLiteral("Ann");
    source->GetEntities().Subjects.Add(subject);
    // Records the subjects the target holds when each phase ends.
    class SubjectsAtPhaseEnd : public EventSink {
    public:
        explicit SubjectsAtPhaseEnd(CTheDocument& document)
            : m_document(document)
        {
        }
        bool OnEvent(EventSource*, Event& event) override
        {
            // Other events match neither cast and pass without effect.
            if (dynamic_cast<ItemMultipleBeginEvent*>(&event))
                atBegin = m_document.GetSubjects().size();
            if (dynamic_cast<ItemMultipleEndEvent*>(&event))
                atEnd = m_document.GetSubjects().size();
            return true;
        }
        // Starts at 9, which neither expectation accepts, so an event that never arrives fails the
        // test instead of passing as 0.
        std::size_t atBegin = 9;
        std::size_t atEnd = 9;

    private:
        CTheDocument& m_document;
    } counts(*target);
    target->Connect(&counts);

    target->CopyJobFrom(*document, 0, 0, false, true, 0xF0);

    // counts is a local object and is gone before TearDown resets the target, so it must be
    // disconnected here.
    target->Disconnect(&counts);
    EXPECT_EQ(counts.atBegin, 0u);
    EXPECT_EQ(counts.atEnd, 1u);
    // Subjects keep their id in a copy, unlike field definitions.
    ASSERT_EQ(target->GetSubjects(), std::vector<CObjectID>{CObjectID(QStringLiteral("s1"))});
    EXPECT_EQ(target->GetSubjectLabel(CObjectID(QStringLiteral("s1"))), QStringLiteral("Ann"));
}

// The source merged into a target job file that has fields of its own.
class MergeJob : public CopyJob {
protected:
    void SetUp() override
    {
        CopyJob::SetUp();
        // The settings are shared between tests. They are reset before and after each one, so a
        // mode set in one test cannot decide the result of another.
        TheMergeSettings() = MergeSettings{};
        JobFileEntities& own = targetBackEnd->GetEntities();
        // Both fields have a partner in the source: "PHOTOGRAPHER" matches "Photographer" without
        // regard to case, and "Surname" matches "Last name" through its role.
        own.FieldSet.JobFields = Fields({Field("t1", "PHOTOGRAPHER")});
        own.FieldSet.ItemFields = Fields({Field("t2", "Surname", DetailSpecialLastName)});
    }
    void TearDown() override
    {
        TheMergeSettings() = MergeSettings{};
        CopyJob::TearDown();
    }
};

TEST_F(MergeJob, NothingNewFiresNoDetailEvent)
{
    target->MergeJobFrom(*document, 0, 0, false, false);

    // The source's "Logo" has no partner in the target, yet as a job field it raises no event. The
    // image phase runs here although no flags are passed.
    EXPECT_EQ(recorder.events, Joined({{"begin"}, kEntityPhases, kImagePhase, {"end"}}));
    const JobFileEntities& merged = targetBackEnd->GetEntities();
    EXPECT_EQ(merged.FieldSet.ItemFields.GetCount(), 1);
    // The value of the source's "Photographer" goes to the target's field of that name.
    EXPECT_EQ(TextOf(merged.JobDetails.GetValue(QStringLiteral("t1"))), QStringLiteral("Ann"));
}

TEST_F(MergeJob, ANewSubjectFieldIsStoredAndAnnounced)
{
    source->GetEntities().FieldSet.ItemFields = Fields({Field("i2", "Teacher")});

    target->MergeJobFrom(*document, 0, 0, false, false);

    // The new definition is announced before the entity phases start.
    EXPECT_EQ(recorder.events, Joined({{"begin", "items", "fields"}, kEntityPhases, kImagePhase, {"end"}}));
    const DetailFields& items = targetBackEnd->GetEntities().FieldSet.ItemFields;
    // The target's "Surname" stays and "Teacher" joins it; the source's "Last name" was replaced
    // above and plays no part.
    ASSERT_EQ(items.GetCount(), 2);
    EXPECT_TRUE(items.ContainsName(QStringLiteral("Teacher")));
    EXPECT_FALSE(items.GetByName(QStringLiteral("Teacher")).Id.isEmpty());
}

TEST_F(MergeJob, ANewJobFieldIsNotStoredAndItsValueStaysBehind)
{
    source->GetEntities().FieldSet.JobFields = Fields({Field("j3", "Venue")});
    // The source still holds "Ann" under j1, whose definition is now gone. The count of 0 below
    // therefore covers both values: neither "Ann" nor "Hall" finds a field in the target.
    source->GetEntities().JobDetails.SetValue(QStringLiteral("j3"), Text("Hall"));

    target->MergeJobFrom(*document, 0, 0, false, false);

    const JobFileEntities& merged = targetBackEnd->GetEntities();
    EXPECT_EQ(merged.FieldSet.JobFields.GetCount(), 1);
    EXPECT_EQ(merged.JobDetails.GetCount(), 0u);
}

TEST_F(MergeJob, TheValuesModeOfTheMergeSetUpDecides)
{
    targetBackEnd->GetEntities().JobDetails.SetValue(QStringLiteral("t1"), Text("Bea"));

    target->MergeJobFrom(*document, 0, 0, false, false);
    EXPECT_EQ(TextOf(targetBackEnd->GetEntities().JobDetails.GetValue(QStringLiteral("t1"))), QStringLiteral("Bea"));

    // Merges the same pair a second time with just the mode changed: "Bea" survived the default
    // settings and now gives way to "Ann".
    TheMergeSettings().valuesMode = kUpdateDetails;
    target->MergeJobFrom(*document, 0, 0, false, false);
    EXPECT_EQ(TextOf(targetBackEnd->GetEntities().JobDetails.GetValue(QStringLiteral("t1"))), QStringLiteral("Ann"));
}

struct TagsCase {
    const char* name;
    std::int32_t mode;
    const char* own; // the target's tags before, joined by TAB
    const char* after;
};

void PrintTo(const TagsCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one from MergeJob.
class MergeJobTags : public MergeJob, public ::testing::WithParamInterface<TagsCase> {};

// The source's tags are "b" and "c".
TEST_P(MergeJobTags, FollowTheValuesMode)
{
    const TagsCase& c = GetParam();
    source->GetEntities().JobTags = QStringLiteral("b\tc");
    targetBackEnd->GetEntities().JobTags = QString::fromLatin1(c.own);
    TheMergeSettings().valuesMode = c.mode;

    target->MergeJobFrom(*document, 0, 0, false, false);

    // GetJobTags returns a set, so neither the order nor a repeated tag matters. Skipping empty
    // parts makes "" mean no tags instead of one empty tag.
    std::set<QString> expected;
    for (const QString& tag : QString::fromLatin1(c.after).split(u'\t', Qt::SkipEmptyParts))
        expected.insert(tag);
    EXPECT_EQ(target->GetJobTags(), expected);
}

// Replace drops the target's "a", while update keeps it: "a", "c" joined with "b", "c" gives "a",
// "b", "c", with the shared "c" once. Fill blank looks at the tags as a whole, so one existing tag
// is enough to keep the source's out.
INSTANTIATE_TEST_SUITE_P(Modes, MergeJobTags,
                         ::testing::Values(TagsCase{"LeaveKeepsThem", 0, "a", "a"},
                                           TagsCase{"ReplaceTakesTheSources", 1, "a", "b\tc"},
                                           TagsCase{"FillBlankFillsAJobWithoutTags", 2, "", "b\tc"},
                                           TagsCase{"FillBlankLeavesAJobWithTags", 2, "a", "a"},
                                           TagsCase{"UpdateStoresTheUnion", 3, "a\tc", "a\tb\tc"}),
                         [](const ::testing::TestParamInfo<TagsCase>& info) { return std::string(info.param.name); });

TEST_F(MergeJob, AFailingStepStillEndsTheBracket)
{
    // The orders step, last of all, meets an owner of a kind the merge keeps no map for.
    OrderRecord order;
    order.Source = 1;
    order.OrderKey = QStringLiteral("O1");
    // Mapping this owner ends in the std::invalid_argument that the lookup throws for a kind it
    // does not know.
    order.Owner = CObjectRef(CObjectRef::kMiscellaneous, CObjectID(QStringLiteral("m1")));
    source->InsertOrder(order);

    EXPECT_THROW(target->MergeJobFrom(*document, 0, 0, true, false), std::invalid_argument);

    // The phases before the failure are complete, so the error undoes none of their events; it
    // just keeps the order itself out of the target.
    EXPECT_EQ(recorder.events, Joined({{"begin"}, kEntityPhases, kImagePhase, {"end"}}));
    EXPECT_TRUE(targetBackEnd->GetOrderIds().isEmpty());
}

} // namespace
} // namespace filecommandtest
