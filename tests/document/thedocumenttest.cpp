/*
 * Drives a document whose work is done by a replaceable back end, and checks how a kind number
 * selects one, how SetKind and SetImpl swap it, and what the document passes on in each direction.
 * The fixture records the back ends it makes in `made` as weak pointers, so the size of that list
 * shows whether a new one was built and expired() whether an old one is gone. A test usually
 * reaches the current back end through LastMade(), acts on one side and reads the other. Tables of
 * named cases drive the parameterised tests.
 */
#include "testbackends.h"

#include "document/documentevents.h"
#include "document/documentsettings.h"
#include "document/sql/mysqllibrary.h"
#include "document/thedocument.h"
#include "document/sql/testdatabase.h"

#include "document/sql/casename.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <optional>
#include <string>
#include <vector>

namespace {

using DocumentTest = BackEndTest;

// --- Kinds ----------------------------------------------------------------------------------

struct JobTypesCase {
    const char* name;
    std::int32_t jobTypes;
    std::int32_t defaultKind;
};

class DocumentDefaultKind : public BackEndTest, public ::testing::WithParamInterface<JobTypesCase> {};

// The method and the free function must agree on each setting. 0 and 2 give the SQL kind, 1 and 3
// the job file kind, and 4 and -1 none, so the setting is matched as a whole number: -1 is odd,
// yet it is not taken for a job file setting.
TEST_P(DocumentDefaultKind, FollowsJobTypes)
{
    GetDocumentSettings().JobTypes = GetParam().jobTypes;
    const CTheDocument document(kJobFileBackEnd);
    EXPECT_EQ(document.GetDefaultKind(), GetParam().defaultKind);
    EXPECT_EQ(DefaultKindOfJobTypes(GetParam().jobTypes), GetParam().defaultKind);
}

INSTANTIATE_TEST_SUITE_P(JobTypes, DocumentDefaultKind,
                         ::testing::Values(JobTypesCase{"Sql", 0, kSqlBackEnd},
                                           JobTypesCase{"JobFile", 1, kJobFileBackEnd},
                                           JobTypesCase{"SqlOnly", 2, kSqlBackEnd},
                                           JobTypesCase{"JobFileOnly", 3, kJobFileBackEnd},
                                           JobTypesCase{"Four", 4, kNoBackEnd},
                                           JobTypesCase{"Negative", -1, kNoBackEnd}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConstructionCase {
    const char* name;
    std::int32_t kind;
    std::int32_t expectedKind;
};

class DocumentConstruction : public BackEndTest, public ::testing::WithParamInterface<ConstructionCase> {};

TEST_P(DocumentConstruction, MakesTheBackEndOfTheKind)
{
    CTheDocument document(GetParam().kind);
    EXPECT_EQ(document.GetKind(), GetParam().expectedKind);
    // An unknown number such as 3 is treated like 0: nothing is built and `made` stays empty.
    EXPECT_EQ(made.size(), GetParam().expectedKind == kNoBackEnd ? 0u : 1u);
    EXPECT_FALSE(document.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentConstruction,
                         ::testing::Values(ConstructionCase{"Sql", 1, kSqlBackEnd},
                                           ConstructionCase{"JobFile", 2, kJobFileBackEnd},
                                           ConstructionCase{"None", 0, kNoBackEnd},
                                           ConstructionCase{"Three", 3, kNoBackEnd}),
                         [](const auto& info) { return std::string(info.param.name); });

// The document does hold the derived back end, but GetKind() goes by the exact class and does not
// accept a derived one. A result of kNoBackEnd therefore does not prove that the document is
// empty.
TEST_F(DocumentTest, KindComesFromTheExactClassOfTheBackEnd)
{
    class DerivedJobFileBackEnd : public TestJobFileBackEnd {
    public:
        using TestJobFileBackEnd::TestJobFileBackEnd;
    };
    CTheDocument document(kJobFileBackEnd);
    document.SetImpl(std::make_shared<DerivedJobFileBackEnd>(&document));
    EXPECT_EQ(document.GetKind(), kNoBackEnd);
}

TEST_F(DocumentTest, WithoutARegisteredBackEndTheDocumentHasNone)
{
    BackEndRegistration none(kJobFileBackEnd, typeid(void), nullptr);
    CTheDocument document(kJobFileBackEnd);
    EXPECT_EQ(document.GetKind(), kNoBackEnd);
    EXPECT_FALSE(document.IsOpen());
}

// --- SetKind --------------------------------------------------------------------------------

TEST_F(DocumentTest, SetKindToTheKindHeldKeepsTheBackEnd)
{
    CTheDocument document(kJobFileBackEnd);
    // The open job marks this back end. One built anew would start closed, so IsOpen() below shows
    // that the same object is still in place.
    LastMade()->OpenJob(QStringLiteral("spring.qzh"), 0);
    EXPECT_TRUE(document.SetKind(kJobFileBackEnd));
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(document.IsOpen());
}

// The document must hold the last strong reference to its back end, or the weak pointer to the old
// one would not expire after the swap.
TEST_F(DocumentTest, SetKindReplacesTheBackEndByAnEmptyOne)
{
    CTheDocument document(kSqlBackEnd);
    EXPECT_TRUE(document.SetKind(kJobFileBackEnd));
    EXPECT_EQ(document.GetKind(), kJobFileBackEnd);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0].expired()) << "the replaced back end is destroyed";
    EXPECT_FALSE(document.IsOpen());
}

struct RefusedKindCase {
    const char* name;
    std::int32_t kind;
};

class DocumentRefusedKind : public BackEndTest, public ::testing::WithParamInterface<RefusedKindCase> {};

// A refusal must leave no trace: the kind stays, no second back end is built and the first one
// lives on. Kind 0 is refused here although the constructor accepts it.
TEST_P(DocumentRefusedKind, ChangesNothing)
{
    CTheDocument document(kJobFileBackEnd);
    EXPECT_FALSE(document.SetKind(GetParam().kind));
    EXPECT_EQ(document.GetKind(), kJobFileBackEnd);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0].expired());
}

// No application object, so no shared database connection: kind 1 is refused.
INSTANTIATE_TEST_SUITE_P(Kinds, DocumentRefusedKind,
                         ::testing::Values(RefusedKindCase{"SqlWithoutConnection", 1},
                                           RefusedKindCase{"Three", 3}, RefusedKindCase{"None", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The new back end has to exist before the old one is let go. In the other order a failed build
// would leave the document with none.
TEST_F(DocumentTest, SetKindKeepsTheBackEndWhenMakingTheNewOneFails)
{
    CTheDocument document(kSqlBackEnd);
    // Switched on after construction, so that just the replacement fails.
    failMaking = true;
    EXPECT_FALSE(document.SetKind(kJobFileBackEnd));
    EXPECT_EQ(document.GetKind(), kSqlBackEnd);
    EXPECT_FALSE(made[0].expired());
}

TEST_F(DocumentTest, SetKindToSqlNeedsTheOpenSharedConnection)
{
    BREVANTO_REQUIRE_MYSQL_SERVER(server);
    const sqltest::TestDatabase database(server);
    ASSERT_TRUE(database.IsReady());
    // QCoreApplication takes argc by reference and keeps using argv, so these locals are declared
    // before it and outlive it.
    int argc = 1;
    char name[] = "document_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    CTheDocument document(kJobFileBackEnd);
    EXPECT_FALSE(document.SetKind(kSqlBackEnd)) << "not connected yet";

    ASSERT_TRUE(database.Connect(*GetSqlServer()));
    EXPECT_TRUE(document.SetKind(kSqlBackEnd));
    EXPECT_EQ(document.GetKind(), kSqlBackEnd);
    GetSqlServer()->Close();
}

// --- Signal relays --------------------------------------------------------------------------

struct SignalCounts {
    int closing = 0;
    int closed = 0;
    int icm = 0;
    bool operator==(const SignalCounts&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of SignalCounts. Failures then show named counts in place of raw bytes.
void PrintTo(const SignalCounts& counts, std::ostream* out)
{
    *out << "{closing " << counts.closing << ", closed " << counts.closed << ", icm " << counts.icm << "}";
}

// Connected once to the document's signals, for the whole test.
class SignalSubscriber : public QObject {
public:
    explicit SignalSubscriber(TheDocumentSignals& document)
    {
        // Passing `this` as the context object makes Qt drop the connection when the subscriber is
        // destroyed, so the lambda cannot run on a dead object.
        connect(&document, &TheDocumentSignals::fileClosing, this, [this] { ++counts.closing; });
        connect(&document, &TheDocumentSignals::fileClosed, this, [this] { ++counts.closed; });
        connect(&document, &TheDocumentSignals::icmChanged, this, [this] { ++counts.icm; });
    }
    SignalCounts counts;
};

// Builds a back end without placing it in the document, so that a test can hand it to SetImpl and
// keep its own reference.
std::shared_ptr<TestBackEnd> MakeBackEnd(std::int32_t kind, CTheDocument& document)
{
    if (kind == kSqlBackEnd)
        return std::make_shared<TestSqlBackEnd>(&document);
    return std::make_shared<TestJobFileBackEnd>(&document);
}

// Opens first so that there is a job to close. While the back end is relayed, one call adds one to
// each of the three counts; the opening itself adds to none.
void CloseAndChangeColours(TestBackEnd& backEnd)
{
    backEnd.OpenJob(QStringLiteral("job"), 0);
    backEnd.CloseJob();
    emit backEnd.icmChanged();
}

struct RelayCase {
    const char* name;
    std::int32_t first;
    std::int32_t second;
};

class DocumentRelay : public BackEndTest, public ::testing::WithParamInterface<RelayCase> {};

// Subscribers connect to the document, so a swap asks nothing of them. The counts go from {1, 1,
// 1} to {2, 2, 2} through the second back end and stay there when the first one signals again,
// which shows that the old relays are cut. SqlToSql shows that this hangs on the object and not on
// a change of kind.
TEST_P(DocumentRelay, KeepsSubscribersAcrossAChangeOfBackEnd)
{
    CTheDocument document(GetParam().first);
    ASSERT_EQ(document.GetKind(), GetParam().first);
    const SignalSubscriber subscriber(document);
    // This strong reference keeps the first back end alive after it is replaced, so that it can
    // signal once more at the end.
    const std::shared_ptr<TestBackEnd> first = made.back().lock();

    CloseAndChangeColours(*first);
    EXPECT_EQ(subscriber.counts, (SignalCounts{1, 1, 1}));

    const auto second = MakeBackEnd(GetParam().second, document);
    document.SetImpl(second);
    EXPECT_EQ(document.GetKind(), GetParam().second);
    CloseAndChangeColours(*second);
    EXPECT_EQ(subscriber.counts, (SignalCounts{2, 2, 2}));

    CloseAndChangeColours(*first);
    EXPECT_EQ(subscriber.counts, (SignalCounts{2, 2, 2})) << "the replaced back end no longer reaches them";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentRelay,
                         ::testing::Values(RelayCase{"SqlToJobFile", kSqlBackEnd, kJobFileBackEnd},
                                           RelayCase{"JobFileToSql", kJobFileBackEnd, kSqlBackEnd},
                                           RelayCase{"SqlToSql", kSqlBackEnd, kSqlBackEnd}),
                         [](const auto& info) { return std::string(info.param.name); });

// Connecting the same back end again without cutting the earlier relay would pass the signal on
// twice and give a count of 2.
TEST_F(DocumentTest, SetImplWithTheBackEndHeldRelaysOnce)
{
    CTheDocument document(kJobFileBackEnd);
    const SignalSubscriber subscriber(document);
    const std::shared_ptr<TestBackEnd> held = made.back().lock();
    document.SetImpl(held);
    emit held->icmChanged();
    EXPECT_EQ(subscriber.counts.icm, 1);
}

TEST_F(DocumentTest, SetKindKeepsSubscribers)
{
    CTheDocument document(kSqlBackEnd);
    const SignalSubscriber subscriber(document);
    ASSERT_TRUE(document.SetKind(kJobFileBackEnd));
    CloseAndChangeColours(*LastMade());
    EXPECT_EQ(subscriber.counts, (SignalCounts{1, 1, 1}));
}

TEST_F(DocumentTest, IsAQtObjectThatAnswersTheCastToItsEventSource)
{
    CTheDocument document(kJobFileBackEnd);
    QObject& object = document;
    // className() names the nearest class with a Q_OBJECT of its own, so an object of a derived
    // class can answer with the name of its base.
    EXPECT_STREQ(object.metaObject()->className(), "TheDocumentSignals");
    // The cast by name returns a void pointer, so it must already point at the EventSource part,
    // whose address can differ from that of the QObject part.
    EXPECT_EQ(object.qt_metacast("EventSource"), static_cast<void*>(static_cast<EventSource*>(&document)));
    EXPECT_STREQ(LastMade()->metaObject()->className(), "CTheDocumentImpl");
}

// --- Forwarders and helpers -----------------------------------------------------------------

TEST_F(DocumentTest, ForwardsToTheBackEnd)
{
    CTheDocument document(kSqlBackEnd);
    TestBackEnd& backEnd = *LastMade();
    backEnd.OpenJob(QStringLiteral("SQL:Spring:ABCD2345"), 0);
    backEnd.title = QStringLiteral("Spring");
    backEnd.indexedImages = true;
    document.SetTemplateFolder(QStringLiteral("/templates"));

    EXPECT_EQ(document.GetPathName(), QStringLiteral("SQL:Spring:ABCD2345"));
    EXPECT_EQ(document.GetJobTitle(), QStringLiteral("Spring"));
    EXPECT_EQ(document.GetJobFileName(), QStringLiteral("Spring.qzh"));
    EXPECT_TRUE(document.IsDatabaseJob());
    // The back end's flag is the same for both calls, so the argument decides: -2 gives true and
    // -1 gives false.
    EXPECT_TRUE(document.HasIndexedImages(-2));
    EXPECT_FALSE(document.HasIndexedImages(-1));
    EXPECT_TRUE(document.IsImageSetIndexed(-2));
    EXPECT_FALSE(document.IsImageSetIndexed(-1));
    EXPECT_EQ(backEnd.templateFolder, QStringLiteral("/templates"));
    EXPECT_EQ(document.GetTemplateFolder(), QStringLiteral("/templates"));
    EXPECT_EQ(document.GetDesigns(), nullptr);
}

TEST_F(DocumentTest, ForwardsTheAspectRatiosToTheBackEnd)
{
    CTheDocument document(kSqlBackEnd);
    TestBackEnd& backEnd = *LastMade();
    AspectRatioSet set;
    set.TrimOn = true;
    document.SetAspectRatios(-1, set);
    bool solidLines = false;

    EXPECT_EQ(backEnd.aspectRatiosType, -1);
    // Comparing addresses shows that the document returns a reference to the back end's own set
    // and not to a copy. The reference is good only as long as that back end lives.
    EXPECT_EQ(&document.GetAspectRatios(-1), &backEnd.aspectRatios);
    EXPECT_EQ(document.GetAspectRatios(-1), set);
    EXPECT_TRUE(document.EditAspectRatios(nullptr, solidLines));
    EXPECT_TRUE(solidLines) << "the style the back end handed back";
}

// Setting a value is allowed but has no effect, so TrimOn is lost on reading back. solidLines
// starts as true because a refused edit must leave it alone, and a reset to false would show.
TEST_F(DocumentTest, WithoutABackEndTheAspectRatiosAreTheDefaultSetAndCannotBeEdited)
{
    CTheDocument document(0);
    AspectRatioSet set;
    set.TrimOn = true;
    document.SetAspectRatios(-1, set);
    bool solidLines = true;

    EXPECT_EQ(document.GetAspectRatios(-1), AspectRatioSet());
    EXPECT_FALSE(document.EditAspectRatios(nullptr, solidLines));
    EXPECT_TRUE(solidLines);
}

TEST_F(DocumentTest, FirePostPrintReachesTheSinks)
{
    CTheDocument document(kJobFileBackEnd);
    EventRecorder recorder;
    document.Connect(&recorder);
    document.FirePostPrint();
    EXPECT_EQ(recorder.Count<PostPrintEvent>(), 1);
    EXPECT_EQ(recorder.events.size(), 1u);
}

struct HeightCase {
    const char* name;
    HeightSettings settings;
    const char16_t* text;
    std::int32_t centimetres;
};

// The codes 65 to 75 span 150 to 170 centimetres, so one code is worth 20 / 10 = 2 centimetres.
const HeightSettings kAtoK{u'A', QStringLiteral("150"), u'K', QStringLiteral("170")};

class DocumentHeightFromText : public BackEndTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(DocumentHeightFromText, PlacesLettersBetweenTheIndicators)
{
    CTheDocument document(kJobFileBackEnd);
    LastMade()->heights = GetParam().settings;
    EXPECT_EQ(document.HeightFromText(QString::fromUtf16(GetParam().text)), GetParam().centimetres);
}

// Settings that define no usable line give 0: equal heights, equal codes, where the slope would
// divide by zero, or a height that is not a number. When the second indicator is missing, a single
// character is read as a height itself, so 7 stays 7.
INSTANTIATE_TEST_SUITE_P(
    Heights, DocumentHeightFromText,
    ::testing::Values(HeightCase{"FirstIndicator", kAtoK, u"A", 150}, HeightCase{"SecondIndicator", kAtoK, u"K", 170},
                      HeightCase{"Between", kAtoK, u"F", 160}, HeightCase{"Beyond", kAtoK, u"P", 180},
                      HeightCase{"LowerCaseIsNotFolded", kAtoK, u"f", 224},
                      HeightCase{"DigitIsALetterToo", kAtoK, u"7", 130},
                      HeightCase{"LongerTextIsAHeight", kAtoK, u"5'7\"", 170},
                      HeightCase{"EmptyText", kAtoK, u"", 0},
                      HeightCase{"EqualHeights", {u'A', QStringLiteral("150"), u'K', QStringLiteral("150")}, u"F", 0},
                      HeightCase{"EqualCodes", {u'A', QStringLiteral("150"), u'A', QStringLiteral("170")}, u"F", 0},
                      HeightCase{"UnreadableHeight", {u'A', QStringLiteral("tall"), u'K', QStringLiteral("170")}, u"F", 0},
                      HeightCase{"IncompleteSettings", {u'A', QStringLiteral("150"), 0, QString()}, u"7", 7},
                      HeightCase{"NoSettings", {}, u"F", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Commands -------------------------------------------------------------------------------

// The document's states, in the order of CommandCase::enabled.
enum DocumentState { NoBackEnd, SqlClosed, SqlOpen, JobFileClosed, JobFileOpen, StateCount };

struct CommandCase {
    const char* name;
    unsigned int id;
    std::vector<bool> enabled; // per DocumentState
};

class DocumentCommandState : public BackEndTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DocumentCommandState, FollowsTheJob)
{
    for (int state = 0; state < StateCount; ++state) {
        const std::int32_t kind = state == NoBackEnd ? kNoBackEnd
                                  : state == SqlClosed || state == SqlOpen ? kSqlBackEnd
                                                                           : kJobFileBackEnd;
        // A fresh document for each state keeps a job opened in one state out of the next.
        CTheDocument document(kind);
        if (state == SqlOpen || state == JobFileOpen)
            LastMade()->OpenJob(QStringLiteral("job"), 0);
        // at() throws when a list is shorter than StateCount, so a new state cannot be forgotten
        // in the lists below. A command the document does not decide gives an empty optional,
        // which differs from false and fails here too.
        EXPECT_EQ(document.UpdateCommand(GetParam().id), std::optional<bool>(GetParam().enabled.at(state)))
            << "state " << state;
    }
}

// The columns follow DocumentState: no back end, SQL closed, SQL open, job file closed, job file
// open. Save, for example, uses kJobFileOpen and is enabled in the fifth column alone.
const std::vector<bool> kAlways{true, true, true, true, true};
const std::vector<bool> kJobOpen{false, false, true, false, true};
const std::vector<bool> kJobFileOpen{false, false, false, false, true};
const std::vector<bool> kSqlJobOpen{false, false, true, false, false};

INSTANTIATE_TEST_SUITE_P(
    Commands, DocumentCommandState,
    ::testing::Values(
        CommandCase{"New", 57600, kAlways}, CommandCase{"Open", 57601, kAlways},
        CommandCase{"Close", 57602, kJobOpen}, CommandCase{"Save", 57603, kJobFileOpen},
        CommandCase{"SaveAs", 57604, kJobFileOpen}, CommandCase{"CloseAndCompact", 32821, kJobFileOpen},
        CommandCase{"Delete", 32845, kSqlJobOpen}, CommandCase{"Merge", 32828, kJobOpen},
        CommandCase{"MergeJobFile", 32842, kJobOpen}, CommandCase{"MergeSqlJob", 32843, kJobOpen},
        CommandCase{"NewJobFile", 32837, kAlways}, CommandCase{"OpenJobFile", 32838, kAlways},
        CommandCase{"NewFromJobFile", 32834, kAlways}, CommandCase{"ExportToJobFile", 32836, kSqlJobOpen},
        CommandCase{"ImportJobFile", 32844, kAlways}, CommandCase{"NewSqlJob", 32839, kAlways},
        CommandCase{"OpenSqlJob", 32840, kAlways}, CommandCase{"Properties", 32825, kJobOpen},
        CommandCase{"Notes", 32832, kJobOpen}, CommandCase{"Fields", 32812, kJobOpen},
        CommandCase{"ImportTextFile", 34002, kJobOpen}, CommandCase{"FileImportTextFile", 34925, kJobOpen},
        CommandCase{"ImportRows", 33817, kJobOpen},
        CommandCase{"ExportGroupNames", 33816, kJobOpen}, CommandCase{"Print", 32822, kJobOpen},
        CommandCase{"ExportImages", 33002, kJobOpen}, CommandCase{"AspectRatioGuides", 32808, kJobOpen},
        CommandCase{"UploadPages", 32846, kJobOpen}, CommandCase{"PurgeImages", 35292, kJobOpen}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty result is not the same as false: false disables a command, while an empty one leaves
// the decision to others.
TEST_F(DocumentTest, CommandsOfOthersAreNotDecidedHere)
{
    CTheDocument document(kJobFileBackEnd);
    EXPECT_EQ(document.UpdateCommand(35400), std::nullopt);
    EXPECT_EQ(document.UpdateCommand(1), std::nullopt);
}

} // namespace
