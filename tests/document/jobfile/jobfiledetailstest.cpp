#include "jobfiletest.h"

#include "document/defaultdetailfields.h"
#include "document/details/detailevents.h"
#include "document/detailfieldset.h"
#include "document/details/detailfieldssheet.h"
#include "../details/fieldlist.h"
#include "document/details/fieldids.h"
#include "document/documentevents.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// An empty id marks a definition as new: AssignFieldIds gives it one, while an id passed in here
// is kept.
DetailFieldDef Field(const char* name, const char* id = "", std::uint32_t special = DetailSpecialNone)
{
    DetailFieldDef field;
    field.Scope = DetailScopeJob;
    field.Id = QString::fromLatin1(id);
    field.Name = QString::fromLatin1(name);
    field.Special = special;
    return field;
}

DetailFields Fields(const std::vector<DetailFieldDef>& definitions)
{
    return FieldList(definitions);
}

// Sets just the name entry and leaves the other entries as a new DetailTagCodes has them, so two
// results with the same format compare equal.
DetailTagCodes NameCode(const char* format)
{
    DetailTagCodes codes;
    codes.Entries[kTagCodeName] = TagCode{false, QString::fromLatin1(format)};
    return codes;
}

// A sheet whose user makes the scripted change and closes with OK or Cancel.
// Installed for its life as the sheet.
class ScriptedSheet {
public:
    // SetDetailFieldsSheet returns the sheet it replaces, which is kept for the destructor.
    // m_before is declared last, so the change and the answer are ready before the sheet is
    // installed.
    ScriptedSheet(std::function<void(DetailFieldSet&)> change, bool ok)
        : m_change(std::move(change))
        , m_ok(ok)
        , m_before(SetDetailFieldsSheet([this](QWidget*, DetailFieldSet& fieldSet) { return Edit(fieldSet); }))
    {
    }
    // Puts the earlier sheet back. The installed function holds this object's address, so it must
    // not outlive the object; for the same reason copying is ruled out.
    ~ScriptedSheet() { SetDetailFieldsSheet(m_before); }
    ScriptedSheet(const ScriptedSheet&) = delete;
    ScriptedSheet& operator=(const ScriptedSheet&) = delete;

    // The change is made even when the answer is Cancel, so it is up to the caller to discard the
    // edited set.
    bool Edit(DetailFieldSet& fieldSet)
    {
        ++shown;
        m_change(fieldSet);
        return m_ok;
    }

    int shown = 0;

private:
    std::function<void(DetailFieldSet&)> m_change;
    bool m_ok;
    DetailFieldsSheet m_before;
};

class JobFileDetails : public JobFileTest {
protected:
    void SetUp() override
    {
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        ASSERT_TRUE(backEnd.NewJob(QString(), 0, empty, false));
        // Gives the job one subject field, so that a test which replaces or empties the list has
        // something to lose.
        backEnd.SetSubjectDetailFields(Fields({Field("Last name", "", DetailSpecialLastName)}));
        backEnd.SetModified(false);
        // Setting the fields above raises an event of its own, which would otherwise be counted in
        // the tests.
        events.types.clear();
    }

    // Returns a reference to the live set; a test that needs the earlier state has to copy it
    // before the change.
    const DetailFieldSet& Stored() { return backEnd.GetDetailFieldSet(); }
};

TEST_F(JobFileDetails, SubjectFieldsDifferingOnlyInCaseKeepTheFirst)
{
    // Three definitions go in and two stay: "FIRST" equals "First" apart from case and is dropped,
    // so the name and the id "f1" of the earlier one survive. "Class" came without an id and gets
    // one of 22 characters.
    backEnd.SetSubjectDetailFields(Fields({Field("Class"), Field("First", "f1")}).WithField(Field("FIRST")));

    const DetailFields& stored = Stored().ItemFields;
    ASSERT_EQ(stored.GetCount(), 2);
    EXPECT_EQ(stored.GetAt(1).Name, QStringLiteral("First"));
    EXPECT_EQ(stored.GetAt(1).Id, QStringLiteral("f1"));
    EXPECT_EQ(stored.GetAt(0).Id.size(), 22);
    EXPECT_EQ(events.Count<DetailItemsFieldsChangedEvent>(), 1);
    // Replacing the subject fields announces the change but does not mark the job as modified.
    EXPECT_FALSE(backEnd.IsModified());
}

TEST(AssignFieldIds, GivesNewDefinitionsAStableTwentyTwoCharacterId)
{
    const DetailFields assigned = AssignFieldIds(Fields({Field("Class"), Field("Room", "r1")}));
    ASSERT_EQ(assigned.GetCount(), 2);
    const QString id = assigned.GetAt(0).Id;
    EXPECT_EQ(id.size(), 22);
    EXPECT_FALSE(id.contains(u'/') || id.contains(u'='));
    EXPECT_EQ(assigned.GetAt(1).Id, QStringLiteral("r1"));
    // A second pass over the result must leave the id alone, because only definitions without one
    // are given a new one.
    EXPECT_EQ(AssignFieldIds(assigned).GetAt(0).Id, id);
}

TEST(AssignFieldIds, DropsALaterDefinitionOfATakenRole)
{
    DetailFields fields = Fields({Field("Surname", "", DetailSpecialLastName)});
    DetailFields second;
    // The two names differ, so it is the shared last-name role, not the name, that removes one of
    // them.
    second.Add(Field("Family name", "", DetailSpecialLastName));
    fields.Merge(second);
    const DetailFields assigned = AssignFieldIds(fields);
    EXPECT_EQ(assigned.GetCount(), 1);
}

TEST_F(JobFileDetails, AGetAfterASetGivesTheStoredListsAndCodes)
{
    // The back end belongs to the fixture, so the shared pointer gets a deleter that does nothing;
    // the usual one would delete an object it does not own.
    document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    document.SetFolderDetailFields(Fields({Field("Room", "f1")}));
    document.SetImageTagCodes(NameCode("@<Pose>"));

    EXPECT_EQ(document.GetFolderDetailFields(), Fields({Field("Room", "f1")}));
    EXPECT_EQ(document.GetImageTagCodes(), NameCode("@<Pose>"));
    // Compares addresses: the getter hands out the list inside the stored set, not a copy of it.
    EXPECT_EQ(&document.GetSubjectDetailFields(), &document.GetDetailFieldSet().ItemFields);
    EXPECT_EQ(events.Count<DetailFoldersFieldsChangedEvent>(), 1);
    // Detaches the back end before the fixture destroys it, or the document would be left with a
    // dangling pointer.
    document.SetImpl(nullptr);
}

TEST_F(JobFileDetails, TagsAreHeldAsOneTabJoinedText)
{
    // The tags form a std::set, so they are joined in sorted order whatever the order they are
    // given in: "b", "a" is stored as "a", a tab, "b".
    backEnd.SetJobTags({QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(backEnd.GetEntities().JobTags, QStringLiteral("a\tb"));
    EXPECT_EQ(backEnd.GetJobTags(), (std::set<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(backEnd.IsModified());

    backEnd.SetJobTags({});
    EXPECT_TRUE(backEnd.GetEntities().JobTags.isEmpty());
    // An empty text must come back as no tags, not as one empty tag.
    EXPECT_TRUE(backEnd.GetJobTags().empty());
    // Both calls changed the tags, yet neither raised an event; the modified flag is the only sign
    // of the change.
    EXPECT_TRUE(events.types.empty());
}

// A tag that a plain join would split or misread is quoted, its quotes doubled.
TEST_F(JobFileDetails, TagsWithATabOrALeadingQuoteAreQuotedAndComeBackWhole)
{
    const std::set<QString> tags{QStringLiteral("a\tb"), QStringLiteral("\"quoted\""), QStringLiteral("mid\"dle"),
                                 QStringLiteral("plain")};
    backEnd.SetJobTags(tags);
    // The leading quote sorts "quoted" first. Its own two quotes are doubled and a pair is put
    // around it, which makes three on each side. The tag with the tab gets plain quotes around it,
    // and mid"dle stays as it is because its quote is not at the start.
    EXPECT_EQ(backEnd.GetEntities().JobTags,
              QStringLiteral("\"\"\"quoted\"\"\"\t\"a\tb\"\tmid\"dle\tplain"));
    EXPECT_EQ(backEnd.GetJobTags(), tags);
}

TEST_F(JobFileDetails, AnUnchangedJobValueLeavesTheModifiedFlag)
{
    backEnd.SetJobDetailValue(QStringLiteral("j1"), oleauto::Variant(QStringLiteral("Ann")));
    ASSERT_TRUE(backEnd.IsModified());
    backEnd.SetModified(false);

    backEnd.SetJobDetailValue(QStringLiteral("j1"), oleauto::Variant(QStringLiteral("Ann")));
    EXPECT_FALSE(backEnd.IsModified());
    // The list has not been emptied since the set-up, so this also shows that the first, real
    // change of the value raised no event.
    EXPECT_TRUE(events.types.empty());
}

TEST_F(JobFileDetails, ReplacingTheJobValuesAnnouncesTheChange)
{
    DetailValues values;
    values.SetValue(QStringLiteral("j1"), oleauto::Variant(QStringLiteral("Ann")));
    backEnd.SetJobDetails(values);
    EXPECT_EQ(backEnd.GetJobDetails().GetCount(), 1u);
    EXPECT_TRUE(backEnd.IsModified());
    // Replacing all values at once raises a ChangeFileEvent, unlike setting a single value.
    EXPECT_EQ(events.Count<ChangeFileEvent>(), 1);
}

using Events = std::vector<const std::type_info*>;

// One run of the sheet: the edit, the answer and the events expected in their exact order. An
// empty list means that nothing may be stored or marked as modified.
struct SheetCase {
    const char* name;
    std::function<void(DetailFieldSet&)> change;
    bool ok;
    Events fired;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SheetCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const SheetCase& c, std::ostream* os)
{
    *os << c.name;
}

class JobFileSheet : public JobFileDetails, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(JobFileSheet, StoresTheChangedLevelsInOrderThenTellsOfThem)
{
    ScriptedSheet sheet(GetParam().change, GetParam().ok);
    // A copy, since Stored() refers to the set that the edit may change.
    const DetailFieldSet before = Stored();

    backEnd.EditDetailFields(nullptr);

    EXPECT_EQ(sheet.shown, 1);
    // Types are compared by name, because two type_info objects for the same type need not share
    // an address, and names are readable in a failure.
    std::vector<std::string> fired;
    for (const std::type_info* type : events.types)
        fired.push_back(type->name());
    std::vector<std::string> expected;
    for (const std::type_info* type : GetParam().fired)
        expected.push_back(type->name());
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(backEnd.IsModified(), !expected.empty());
    if (expected.empty()) {
        EXPECT_EQ(Stored().ItemFields, before.ItemFields);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, JobFileSheet,
    ::testing::Values(
        SheetCase{"OkWithoutChange", [](DetailFieldSet&) {}, true, {}},
        SheetCase{"CancelAfterChanges",
                  [](DetailFieldSet& set) {
                      // The set-up stored one subject field, so if this emptied list were kept
                      // after Cancel, the comparison in the test would show it.
                      set.ItemFields = DetailFields();
                      set.ImageTagCodes = NameCode("@<Pose>");
                  },
                  false,
                  {}},
        SheetCase{"OnlyImageTagCodes", [](DetailFieldSet& set) { set.ImageTagCodes = NameCode("@<Pose>"); }, true,
                  {&typeid(DetailImagesTagsChangedEvent), &typeid(DetailTagsChangedEvent)}},
        SheetCase{"LevelsThenTagRecordsThenSummaries",
                  [](DetailFieldSet& set) {
                      // The edits are made in another order than the events are expected in:
                      // images before the job here, but the job's event comes first, and families
                      // before folders here, but the folders' event comes first. The order is
                      // therefore the back end's own. Field levels come first, then tag codes,
                      // then one summary event for fields and one for tags.
                      set.ImageFields = Fields({Field("Pose")});
                      set.JobFields = Fields({Field("Photographer")});
                      set.FamilyTagCodes = NameCode("@<Family>");
                      set.FolderTagCodes = NameCode("@<Room>");
                  },
                  true,
                  {&typeid(DetailFileFieldsChangedEvent), &typeid(DetailImagesFieldsChangedEvent),
                   &typeid(DetailFoldersTagsChangedEvent), &typeid(DetailFamiliesTagsChangedEvent),
                   &typeid(DetailFieldsChangedEvent), &typeid(DetailTagsChangedEvent)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A definition added in the sheet has no id yet, and must pass through the same id assignment as
// one set directly.
TEST_F(JobFileDetails, TheSheetsNewDefinitionsGetIds)
{
    ScriptedSheet sheet([](DetailFieldSet& set) { set.FolderFields = Fields({Field("Room")}); }, true);
    backEnd.EditDetailFields(nullptr);
    ASSERT_EQ(Stored().FolderFields.GetCount(), 1);
    EXPECT_EQ(Stored().FolderFields.GetAt(0).Id.size(), 22);
}

// Relies on no ScriptedSheet being alive: each one restores the sheet it found, so a test that ran
// earlier leaves nothing installed.
TEST_F(JobFileDetails, WithoutAnInstalledSheetNothingChanges)
{
    EXPECT_FALSE(backEnd.EditDetailFields(nullptr));
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_TRUE(events.types.empty());
}

// Built on JobFileTest directly, because the set-up of JobFileDetails already opens an empty job
// with a field of its own.
TEST_F(JobFileTest, ANewJobTakesTheDefaultSetUnlessEmpty)
{
    const DetailFieldSet& defaults = GetDefaultDetailFieldSet(kJobFileBackEnd);
    EXPECT_EQ(&defaults, &GetJobFileDefaultDetailFieldSet());
    // Without at least one default field the loop below would compare nothing and still pass.
    ASSERT_GT(defaults.ItemFields.GetCount(), 0);

    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    const DetailFields& taken = backEnd.GetDetailFieldSet().ItemFields;
    ASSERT_EQ(taken.GetCount(), defaults.ItemFields.GetCount());
    for (int i = 0; i < taken.GetCount(); ++i) {
        EXPECT_EQ(taken.GetAt(i).Name, defaults.ItemFields.GetAt(i).Name);
        // The names must match the defaults one by one, while the ids are checked only for their
        // length of 22.
        EXPECT_EQ(taken.GetAt(i).Id.size(), 22);
    }
    EXPECT_FALSE(backEnd.IsModified());

    const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, empty, false));
    EXPECT_EQ(backEnd.GetDetailFieldSet().ItemFields.GetCount(), 0);
}

} // namespace
