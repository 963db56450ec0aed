// The SQL back end's core on the test server: the open job's naming, key and global id, the
// scope texts of the info-source fields, the template folder, and closing and freezing with
// deferred image writes pending.

#include "document/templates/designs.h"
#include "document/documentevents.h"
#include "document/orders/orderevents.h"
#include "document/sql/casename.h"
#include "document/sqlbackend/sqlbackendregistration.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "document/sqlbackend/sqlidlework.h"
#include "foundation/archive/base64.h"
#include "foundation/archive/md5.h"
#include "foundation/errors/myexception.h"
#include "oleauto/bstr.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

using sqlbackendtest::SqlBackEndTest;
using sqlbackendtest::SqlDocumentTest;

// Any value that is not a text gives a marker that no case expects. An empty string would let a
// value of the wrong type pass where an empty text is expected.
QString TextOf(const oleauto::Variant& value)
{
    return value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QStringLiteral("<not a text>");
}

TEST(ImageSetStatusFlag, TellsTheGroupImagesApart)
{
    // Only -1 has a flag of its own; -2 and 0 share the other one.
    EXPECT_EQ(ImageSetStatusFlag(-1), 0x80000u);
    EXPECT_EQ(ImageSetStatusFlag(-2), 0x10000u);
    EXPECT_EQ(ImageSetStatusFlag(0), 0x10000u);
}

TEST(SqlBackEndRegistration, MakesTheDocumentsBackEndOfKindOne)
{
    sqlbackendtest::EnsureApplication();
    // The document is given nothing but the kind, so the back end must be registered under that
    // kind before the document is made.
    const BackEndRegistration registration = RegisterSqlBackEnd();
    CTheDocument document(kSqlBackEnd);
    EXPECT_EQ(document.GetKind(), kSqlBackEnd);
    EXPECT_TRUE(document.IsDatabaseJob());
    // Being a database job follows from the kind alone: it is true although no job is open and the
    // path is empty.
    EXPECT_FALSE(document.IsOpen());
    EXPECT_EQ(document.GetPathName(), QString());
}

TEST_F(SqlBackEndTest, NamesTheOpenJobByItsNameAndKey)
{
    // The colon and the blanks in the name are deliberate: the path keeps them as they are, while
    // the safe name turns the colon into an underscore and leaves the blanks.
    const std::int32_t job = AddJob("Spring: Day 1", "ABCDEFGH");
    auto backEnd = MakeBackEnd();
    EXPECT_EQ(backEnd->GetPathName(), QString()) << "no job is open";
    EXPECT_EQ(backEnd->GetJobTitle(), QString());
    backEnd->OpenAs(job, QStringLiteral("Spring: Day 1"));
    EXPECT_EQ(backEnd->GetPathName(), QStringLiteral("SQL:Spring: Day 1:ABCDEFGH"));
    EXPECT_EQ(backEnd->GetJobTitle(), QStringLiteral("Spring: Day 1"));
    EXPECT_EQ(backEnd->GetJobFileName(), QStringLiteral("Spring: Day 1"));
    EXPECT_EQ(backEnd->EnsureJobKey(), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(backEnd->GetSafeJobName(), QStringLiteral("Spring_ Day 1"));

    const QString renewed = backEnd->NewJobKey();
    EXPECT_NE(renewed, QStringLiteral("ABCDEFGH"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[23456789ABCDEFGHJKLMNPQRSTUVWXYZ]{8}$")).match(renewed).hasMatch());
    EXPECT_EQ(
        Run("SELECT JobKey FROM Jobs WHERE JobID=" + std::to_string(job))->ScalarValue(true).ToQString(), renewed);

    // The key is emptied past the back end, and the next path already lacks it, so the path
    // follows the table and not a key remembered from NewJobKey.
    Run("UPDATE Jobs SET JobKey='' WHERE JobID=" + std::to_string(job));
    EXPECT_EQ(backEnd->GetPathName(), QStringLiteral("SQL:Spring: Day 1")) << "no colon without a key";
}

// One stored value of the job's global id column and the id that the back end must answer for it.
struct GlobalIdCase {
    const char* name;
    const char* stored; // null for NULL
    std::string expected;
};

class SqlJobGlobalId : public SqlBackEndTest, public ::testing::WithParamInterface<GlobalIdCase> {};

TEST_P(SqlJobGlobalId, IsTheStoredIdOrTheDigestOfItsText)
{
    const std::int32_t job = AddJob("Spring", "ABCDEFGH");
    // The value is bound as a parameter because a literal in the statement could not switch
    // between a text and NULL so simply.
    auto update = Connection().Prepare("UPDATE Jobs SET JobGID=? WHERE JobID=?", 2);
    // The last argument tells whether there is a value; false binds NULL. The text must still be a
    // valid string then, since a std::string cannot be made from a null pointer.
    update->BindValue(
        0, sql::Value::FromStdString(GetParam().stored ? GetParam().stored : ""), GetParam().stored != nullptr);
    update->BindValue(1, sql::Value::FromInt32(job));
    update->Execute();
    auto backEnd = MakeBackEnd();
    backEnd->OpenAs(job, QStringLiteral("Spring"));
    EXPECT_EQ(backEnd->GetJobGlobalId(), GetParam().expected);
}

// Gives the digest of a text in the 22-character form that global ids have.
std::string DigestOf(const std::string& text)
{
    std::array<std::uint8_t, 16> digest{};
    MD5Digest(digest, text.data(), text.size());
    return EncodeDigest(digest);
}

// A stored text that already has the form of an id, 22 characters with - and _ allowed, comes back
// unchanged. "{1234}" has only 6 characters and is not such an id, so its digest is given. NULL
// also gives a digest and not an empty id.
INSTANTIATE_TEST_SUITE_P(Cases, SqlJobGlobalId,
    ::testing::Values(GlobalIdCase{"Stored", "abcdefghij-_ABCDEFGHIJ", "abcdefghij-_ABCDEFGHIJ"},
        GlobalIdCase{"Null", nullptr, "1B2M2Y8AsgTpgAmY7PhCfg"},
        GlobalIdCase{"OtherText", "{1234}", DigestOf("{1234}")}),
    [](const auto& info) { return std::string(info.param.name); });

// A key asked of the job and its answer. The text counts only when answered is true.
struct FieldCase {
    const char* name;
    const char* key;
    bool answered;
    QString text;
};

class SqlJobFields : public SqlBackEndTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(SqlJobFields, AnswerTheScopeOfTheJob)
{
    // Each scope row has a code and a description that differ, so a mix-up of the two columns
    // shows.
    const std::int32_t season = Insert("INSERT INTO Seasons (Code,Description) VALUES ('S24','Spring 2024')");
    const std::int32_t account = Insert("INSERT INTO Accounts (Code,Description) VALUES ('ACC','Acme School')");
    const std::int32_t offer = Insert("INSERT INTO Offers (Code,Description) VALUES ('OF','Portraits')");
    const std::int32_t job = AddJob("Spring", "ABCDEFGH");
    auto backEnd = MakeBackEnd();
    // The 0 after the season leaves the job without a workspace, which the two workspace cases
    // rely on.
    backEnd->OpenAs(job, QStringLiteral("Spring"), season, 0, account, offer);
    oleauto::Variant value;
    EXPECT_EQ(backEnd->GetJobFieldValue(QString::fromLatin1(GetParam().key), value, 0), GetParam().answered);
    // For a key that is not answered the value is not looked at, so nothing is promised about what
    // it holds.
    if (GetParam().answered) {
        EXPECT_EQ(TextOf(value), GetParam().text);
    }
}

// The keys are spelled in mixed case because case must not matter. A key ending in "Code" gives
// the code, the bare key the description. A scope the job lacks is still answered, with an empty
// text, whereas the unknown key "site" is not answered at all.
INSTANTIATE_TEST_SUITE_P(Cases, SqlJobFields,
    ::testing::Values(FieldCase{"SeasonCode", "SeasonCode", true, QStringLiteral("S24")},
        FieldCase{"Season", "SEASON", true, QStringLiteral("Spring 2024")},
        FieldCase{"AccountCode", "accountcode", true, QStringLiteral("ACC")},
        FieldCase{"Account", "Account", true, QStringLiteral("Acme School")},
        FieldCase{"OfferCode", "offercode", true, QStringLiteral("OF")},
        FieldCase{"Offer", "offer", true, QStringLiteral("Portraits")},
        FieldCase{"NoWorkspace", "workspace", true, QString()},
        FieldCase{"NoWorkspaceCode", "WorkspaceCode", true, QString()},
        FieldCase{"JobName", "jobname", true, QStringLiteral("Spring")},
        FieldCase{"Unknown", "site", false, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlBackEndTest, ReadsEachScopeTextOncePerJob)
{
    const std::int32_t season = Insert("INSERT INTO Seasons (Code,Description) VALUES ('S24','Spring 2024')");
    const std::int32_t job = AddJob("Spring", "ABCDEFGH", season);
    auto backEnd = MakeBackEnd();
    backEnd->OpenAs(job, QStringLiteral("Spring"), season);
    EXPECT_EQ(backEnd->GetSeasonText(true), QStringLiteral("Spring 2024"));
    // Both columns change after only the description was asked for. The code still reads "S24", so
    // the first read fetched and kept both.
    Run("UPDATE Seasons SET Code='S25',Description='Spring 2025'");
    EXPECT_EQ(backEnd->GetSeasonText(false), QStringLiteral("S24")) << "read with the description";
    oleauto::Variant value;
    EXPECT_FALSE(backEnd->GetJobFieldValue(QStringLiteral("season"), value, 1)) << "other modes are the base's";

    // Closing is what drops the kept texts. Opening the same job with the same season then reads
    // the row again and finds "Spring 2025".
    backEnd->CloseJob();
    backEnd->OpenAs(job, QStringLiteral("Spring"), season);
    EXPECT_EQ(backEnd->GetSeasonText(true), QStringLiteral("Spring 2025")) << "a closed job forgets its texts";
}

TEST_F(SqlDocumentTest, AnnouncesANewTemplateFolderOnce)
{
    BackEnd().SetTemplateFolder(QStringLiteral("/srv/templates"));
    // Setting the same folder again is silent. The third call differs only in the case of one
    // letter and counts as a new folder, so two entries are logged and not three.
    BackEnd().SetTemplateFolder(QStringLiteral("/srv/templates"));
    BackEnd().SetTemplateFolder(QStringLiteral("/srv/Templates"));
    EXPECT_EQ(
        log.entries, (std::vector<std::string>{"template folder /srv/templates", "template folder /srv/Templates"}));
    EXPECT_EQ(Document().GetTemplateFolder(), QStringLiteral("/srv/Templates"));
    // Asking twice must give the same designs object, not a new one for each call.
    EXPECT_EQ(Document().GetDesigns(), Document().GetDesigns());
}

TEST_F(SqlDocumentTest, PassesTheEventsOfItsOwnChangesToTheDocument)
{
    ProcessOrdersEndEvent event;
    BackEnd().FireEvent(event);
    // The text of a type's name depends on the compiler, so it is compared with typeid's own
    // answer and not with a literal.
    EXPECT_EQ(log.entries, (std::vector<std::string>{typeid(ProcessOrdersEndEvent).name()}));
}

TEST_F(SqlBackEndTest, RaisesNothingWithoutADocument)
{
    ProcessOrdersEndEvent event;
    // This back end is made without a document, so the event has nowhere to go; firing it must be
    // harmless.
    EXPECT_NO_THROW(MakeBackEnd()->FireEvent(event));
}

TEST_F(SqlDocumentTest, ClosingWritesTheDeferredChangesFirst)
{
    sqlbackendtest::EnsureApplication();
    int closingSignals = 0;
    int closedSignals = 0;
    QObject::connect(&Document(), &TheDocumentSignals::fileClosing, [&] {
        ++closingSignals;
        log.entries.push_back("fileClosing");
    });
    QObject::connect(&Document(), &TheDocumentSignals::fileClosed, [&] {
        ++closedSignals;
        log.entries.push_back("fileClosed");
    });
    // Closing when no job is open succeeds and leaves no trace: no freeze, no event and no signal.
    EXPECT_TRUE(BackEnd().CloseJob()) << "with no job open";
    EXPECT_TRUE(log.entries.empty());

    BackEnd().OpenAs(AddJob("Spring", "ABCDEFGH"), QStringLiteral("Spring"));
    // Gives the designs a source, so that the check for kNoSource after the close shows a real
    // reset.
    BackEnd().GetDesigns()->SetDatabaseSource();
    // The images are deferred as 2, then 1, but the log expects "write 1" before "write 2": writes
    // run in the order of the image ids and not in that of the calls. The pointer is captured by
    // value because the loop variable is gone by the time a write runs.
    for (const char* image : {"2", "1"})
        BackEnd().DeferImageWrite(CObjectID(QString::fromLatin1(image)), CTheDocumentSQL::kImageMarks, 0,
            [this, image] { log.entries.push_back(std::string("write ") + image); });
    // Pending writes keep the idle timer running at 100. The check after the close, that there is
    // no interval, shows that the timer stops once nothing is left to write.
    ASSERT_EQ(SqlIdleTimerInterval(), 100);

    EXPECT_TRUE(BackEnd().CloseJob());
    // The writes come inside the freeze and before the first closing event, while the job is still
    // open. Each event precedes its signal, and the unfreeze comes last, after listeners have
    // heard that the job is closed.
    EXPECT_EQ(log.entries,
        (std::vector<std::string>{
            "freeze", "write 1", "write 2", "closing", "fileClosing", "closed", "fileClosed", "unfreeze"}));
    EXPECT_EQ(closingSignals, 1);
    EXPECT_EQ(closedSignals, 1);
    EXPECT_FALSE(Document().IsOpen());
    EXPECT_EQ(BackEnd().GetDesigns()->GetSourceMode(), CDesigns::kNoSource);
    EXPECT_EQ(SqlIdleTimerInterval(), std::nullopt);
}

TEST_F(SqlDocumentTest, FreezingWritesTheDeferredChanges)
{
    sqlbackendtest::EnsureApplication();
    BackEnd().DeferImageWrite(
        CObjectID(QStringLiteral("1")), CTheDocumentSQL::kImageMarks, 0, [this] { log.entries.push_back("write"); });
    // Freezes nest. The first one logs "freeze" and runs the write, the second only raises the
    // count. Likewise only the last Unfreeze returns true and logs "unfreeze".
    BackEnd().Freeze(1);
    BackEnd().Freeze(0);
    EXPECT_FALSE(BackEnd().Unfreeze(0));
    EXPECT_TRUE(BackEnd().Unfreeze(1));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"freeze", "write", "unfreeze"}));

    // A freeze whose writes fail is undone, so that the count stays balanced.
    log.entries.clear();
    BackEnd().DeferImageWrite(CObjectID(QStringLiteral("1")), CTheDocumentSQL::kImageMarks, 0,
        [] { throw CMyException(E_FAIL, "the image is gone"); });
    EXPECT_THROW(BackEnd().Freeze(0), CMyException);
    // This freeze goes through, so the write that failed is not tried a second time.
    BackEnd().Freeze(0);
    // True on the first call means that the count was 1. Had the failed freeze stayed counted, it
    // would be 2 and this would give false. The first pair in the log is the failed freeze being
    // undone.
    EXPECT_TRUE(BackEnd().Unfreeze(0));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"freeze", "unfreeze", "freeze", "unfreeze"}));
}

} // namespace
