#include "../details/fieldlist.h"
#include "../filecommands/filecommandtest.h"

#include "document/details/detailevents.h"
#include "document/merge/mergedata.h"
#include "document/merge/mergedetailvalues.h"
#include "document/merge/mergeevents.h"
#include "foundation/errors/myexception.h"
#include "oleauto/bstr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace filecommandtest {
namespace {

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

QString TextOf(const oleauto::Variant& value)
{
    return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QString();
}

struct FieldDefCase {
    const char* name;
    DetailFieldDef source;
    const char* mappedTo;
    int targetCount;
};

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

    EXPECT_FALSE(CTheDocument::MergeDetailFieldDefs(Fields({c.source}), target, map));

    EXPECT_EQ(map, (std::map<CObjectID, QString>{{c.source.Id, QString::fromLatin1(c.mappedTo)}}));
    ASSERT_EQ(target.GetCount(), c.targetCount);
    if (c.targetCount == 3) {
        EXPECT_TRUE(target.GetAt(2).Id.isEmpty());
        EXPECT_EQ(target.GetAt(2).Name, QString::fromLatin1(c.mappedTo));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeFieldDefs,
    ::testing::Values(FieldDefCase{"SameNameOtherCase", Field("s1", "CLASS"), "Class", 2},
                      FieldDefCase{"SameRoleOtherName", Field("s1", "Last name", DetailSpecialLastName), "Surname", 2},
                      FieldDefCase{"NewField", Field("s1", "Teacher"), "Teacher", 3}),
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
    EXPECT_EQ(data.Lookup(4, QStringLiteral("old")), std::make_pair(4u, CObjectID(QStringLiteral("new"))));
    for (const std::uint32_t kind : {1u, 2u, 5u, 6u, 7u, 9u})
        EXPECT_EQ(data.Lookup(kind, QStringLiteral("x")), std::make_pair(kind, CObjectID())) << kind;
    EXPECT_EQ(data.SubjectMap.count(QStringLiteral("x")), 1u);
    for (const std::uint32_t kind : {0u, 3u, 8u}) {
        try {
            data.Lookup(kind, QStringLiteral("x"));
            ADD_FAILURE() << kind;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid object type in merge data::mapped()");
        }
    }
}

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

    EXPECT_EQ(MergeDetailValues(c.mode, fields, existing, incoming), c.changed);

    const auto text = [&](const char* id) {
        const oleauto::Variant& value = existing.GetValue(QString::fromLatin1(id));
        return TextOf(value).toStdString();
    };
    EXPECT_EQ(text("a"), c.a);
    EXPECT_EQ(text("b"), c.b);
}

INSTANTIATE_TEST_SUITE_P(Modes, MergeValues,
                         ::testing::Values(ValuesCase{"LeaveExisting", 0, false, "old", ""},
                                           ValuesCase{"ReplaceAll", 1, true, "new", "add"},
                                           ValuesCase{"FillBlank", 2, true, "old", "add"},
                                           ValuesCase{"Update", 3, true, "new", "add"},
                                           ValuesCase{"UnknownMode", 7, false, "old", ""}),
                         [](const ::testing::TestParamInfo<ValuesCase>& info) { return std::string(info.param.name); });

TEST(MergeValuesLeave, TakesTheIncomingValuesIntoAnEmptyMap)
{
    DetailValues existing;
    DetailValues incoming;
    incoming.SetValue(QStringLiteral("a"), Text("new"));
    EXPECT_TRUE(MergeDetailValues(kLeaveExistingDetails, DetailFields(), existing, incoming));
    EXPECT_EQ(existing.GetCount(), 1u);
}

// Records the class of every event fired on the document.
class EventRecorder : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        if (dynamic_cast<MergeBeginEvent*>(&event))
            events.push_back("begin");
        else if (dynamic_cast<MergeEndEvent*>(&event))
            events.push_back("end");
        else if (dynamic_cast<DetailFileFieldsChangedEvent*>(&event))
            events.push_back("job");
        else if (dynamic_cast<DetailFoldersFieldsChangedEvent*>(&event))
            events.push_back("folders");
        else if (dynamic_cast<DetailItemsFieldsChangedEvent*>(&event))
            events.push_back("items");
        else if (dynamic_cast<DetailFamiliesFieldsChangedEvent*>(&event))
            events.push_back("families");
        return true;
    }
    std::vector<std::string> events;
};

// A job file filled from another job file's tables: the source is the fixture's document,
// the target a second job-file document.
class CopyJob : public FileCommandTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(document->NewJob(QString(), 0, NewJobParameters(), true));
        source = jobFile;
        JobFileEntities& entities = source->GetEntities();
        entities.FieldSet.JobFields = Fields({Field("j1", "Photographer"), Field("j2", "Logo", 0, DetailFieldGraphic)});
        entities.FieldSet.ItemFields = Fields({Field("i1", "Last name", DetailSpecialLastName)});
        entities.FieldSet.ItemTagCodes.Entries[kTagCodeName] = TagCode{false, QStringLiteral("@<Last name>")};
        entities.JobDetails.SetValue(QStringLiteral("j1"), Text("Ann"));

        target = std::make_unique<CTheDocument>(kJobFileBackEnd);
        // The target starts without the default fields, so that it holds only what is copied.
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        ASSERT_TRUE(target->NewJob(QString(), 0, empty, true));
        targetBackEnd = jobFile;
        target->Connect(&recorder);
    }
    void TearDown() override
    {
        target->Disconnect(&recorder);
        target.reset();
    }

    CTheDocumentQZH* source = nullptr;
    CTheDocumentQZH* targetBackEnd = nullptr;
    std::unique_ptr<CTheDocument> target;
    EventRecorder recorder;
};

TEST_F(CopyJob, CopiesDefinitionsTagCodesAndValuesUnderNewIds)
{
    target->CopyJobFrom(*document, 0, 0, false, true, 0xF0);

    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "job", "folders", "items", "families", "end"}));
    const JobFileEntities& copied = targetBackEnd->GetEntities();
    ASSERT_EQ(copied.FieldSet.JobFields.GetCount(), 2);
    const DetailFieldDef& photographer = copied.FieldSet.JobFields.GetByName(QStringLiteral("Photographer"));
    EXPECT_EQ(photographer.Id.size(), 22);
    EXPECT_NE(photographer.Id, QStringLiteral("j1"));
    EXPECT_EQ(TextOf(copied.JobDetails.GetValue(photographer.Id)), QStringLiteral("Ann"));
    EXPECT_EQ(copied.JobDetails.GetCount(), 1u);
    EXPECT_EQ(copied.FieldSet.ItemFields.GetCount(), 1);
    EXPECT_EQ(copied.FieldSet.ItemTagCodes, source->GetEntities().FieldSet.ItemTagCodes);
    EXPECT_TRUE(targetBackEnd->IsModified());
}

TEST_F(CopyJob, AFailingStepStillEndsTheBracket)
{
    // A graphic the target cannot take yet stops the copy.
    source->GetEntities().JobDetails.SetValue(QStringLiteral("j2"), Text("logo.png"));

    try {
        target->CopyJobFrom(*document, 0, 0, false, true, 0xF0);
        ADD_FAILURE() << "no exception";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_NOTIMPL);
    }

    ASSERT_GE(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events.front(), "begin");
    EXPECT_EQ(recorder.events.back(), "end");
}

TEST_F(CopyJob, ATargetThatIsNoJobFileIsRefusedInsideTheBracket)
{
    CTheDocument none(kNoBackEnd);
    EventRecorder events;
    none.Connect(&events);
    EXPECT_THROW(none.CopyJobFrom(*document, 0, 0, false, true, 0xF0), CMyException);
    none.Disconnect(&events);
    EXPECT_EQ(events.events, (std::vector<std::string>{"begin", "end"}));
}

} // namespace
} // namespace filecommandtest
