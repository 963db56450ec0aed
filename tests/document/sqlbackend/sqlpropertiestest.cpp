// An SQL job's notes and properties on the test server: the Jobs row, the caption, and the
// job's bitmaps as its store is switched, made or moved.

#include "document/documentevents.h"
#include "document/sql/auxiliarystore.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "document/sqlbackend/sqlpropertiesdialog.h"
#include "foundation/errors/messagepresenter.h"
#include "shell/modalrunner.h"
#include "shell/notesdlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace {

using sql::Value;

// What AddJobBitmaps puts in a store, as StoredBitmaps reads it back.
const std::string kJobBitmaps = "image bytes|background bytes|mask bytes|graphic bytes";

// Plays the user of the properties dialog for as long as it lives: the change is made to the
// properties shown, and OK given unless cancel is set.
class ScriptedProperties {
public:
    explicit ScriptedProperties(std::function<void(SqlJobProperties&)> change, bool ok = true)
        : m_previous(SetSqlPropertiesDialog(
              [this, change = std::move(change), ok](QWidget*, std::shared_ptr<sql::Server>, std::int32_t,
                                                     SqlJobProperties& properties) {
                  // Recorded before the change, so a test can check what the user was offered. It
                  // stays empty if the dialog was never asked for.
                  shown = properties;
                  // The change works on a copy and runs even for a cancel; the caller's properties
                  // are overwritten only on OK.
                  SqlJobProperties edited = properties;
                  change(edited);
                  if (ok)
                      properties = edited;
                  return ok;
              }))
    {
    }
    ~ScriptedProperties() { SetSqlPropertiesDialog(m_previous); }
    // The installed function holds this object's address, and the destructor restores the previous
    // one, so a copy would restore it a second time.
    ScriptedProperties(const ScriptedProperties&) = delete;
    ScriptedProperties& operator=(const ScriptedProperties&) = delete;

    std::optional<SqlJobProperties> shown;

private:
    SqlPropertiesDialog m_previous;
};

// Opens one job named "Spring" and records messages instead of showing them. A typical test
// installs a ScriptedProperties, runs Document().OnFileProperties(), and then compares the Jobs
// row, the number of change events, the messages and the bitmaps in the store.
class SqlJobPropertiesTest : public sqlbackendtest::SqlDocumentTest {
protected:
    void SetUp() override
    {
        SqlDocumentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        job = AddJob("Spring", "ABCDEFGH");
        BackEnd().OpenAs(job, QStringLiteral("Spring"));
        Document().SetFileCommandHost(&host);
        // Every message is kept, whatever its kind, so an empty list proves that the command
        // reported nothing.
        m_presenter = SetMessagePresenter([this](const UserMessage& message) {
            messages.push_back(message.text);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        SetMessagePresenter(m_presenter);
        // The job id is still 0 when the set-up stopped early, and then no host was installed that
        // would need removing.
        if (job != 0)
            Document().SetFileCommandHost(nullptr);
        SqlDocumentTest::TearDown();
    }

    // The argument is pasted into the SELECT, so an expression such as HEX(Notes) works as well as
    // a column name. A database NULL reads as the text "NULL", which keeps it apart from an empty
    // string.
    std::string JobColumn(const char* column)
    {
        const auto value = Run(std::string("SELECT ") + column + " FROM Jobs WHERE JobID=" + std::to_string(job))
                               ->ScalarValue(true);
        return value.IsNull() ? "NULL" : value.ToStringA();
    }
    // The log stores the type name of each event, so the events are counted by comparing names.
    // Tests clear the log first to count only what their command raised.
    int PropertiesEvents() const
    {
        return static_cast<int>(std::count(log.entries.begin(), log.entries.end(), typeid(PropertiesChangeEvent).name()));
    }

    // An image, a background, a mask and a graphic of the job, with a bitmap of each in the
    // job's store.
    void AddJobBitmaps(AuxiliaryStore& store)
    {
        const std::string ofJob = std::to_string(job);
        // The rows in the job database come first, because their new ids are the keys under which
        // the store keeps the bitmaps.
        image = Insert("INSERT INTO Images (JobID,Filename) VALUES (" + ofJob + ",'a.jpg')");
        background = Insert("INSERT INTO Backgrounds (BackgroundKey,JobID) VALUES ('B1'," + ofJob + ")");
        mask = Insert("INSERT INTO Masks (MaskKey,JobID) VALUES ('M1'," + ofJob + ")");
        graphic = Insert("INSERT INTO Graphics (GraphicKey,JobID) VALUES ('G1'," + ofJob + ")");
        auto insertImage = store.Prepare("REPLACE INTO Images (ExtImageID,Filename,Size,Quality,Image) VALUES(?,?,?,?,?)");
        insertImage->BindValue(0, Value::FromInt32(image));
        insertImage->BindValue(1, Value::FromString(QStringLiteral("a.jpg")));
        insertImage->BindValue(2, Value::FromInt32(400));
        insertImage->BindValue(3, Value::FromInt32(5));
        insertImage->BindValue(4, Value::FromBlob(QByteArray("image bytes")));
        insertImage->Execute();
        for (const auto& [table, id, bytes] : {std::tuple("Backgrounds", background, "background bytes"),
                                               std::tuple("Masks", mask, "mask bytes")}) {
            const std::string name(table);
            // The id column is formed from the table name without its plural s: "Backgrounds"
            // gives ExtBackgroundID and "Masks" gives ExtMaskID.
            auto insert = store.Prepare("REPLACE INTO " + name + " (Ext" + name.substr(0, name.size() - 1)
                                        + "ID,Filename,Image) VALUES(?,?,?)");
            insert->BindValue(0, Value::FromInt32(id));
            insert->BindValue(1, Value::FromString(QStringLiteral("b.png")));
            insert->BindValue(2, Value::FromBlob(QByteArray(bytes)));
            insert->Execute();
        }
        auto insertGraphic
            = store.Prepare("REPLACE INTO Graphics (ExtGraphicID,Filename,Bitmap,Vector,Mask) VALUES(?,?,?,?,?)");
        insertGraphic->BindValue(0, Value::FromInt32(graphic));
        insertGraphic->BindValue(1, Value::FromString(QStringLiteral("g.png")));
        insertGraphic->BindValue(2, Value::FromBlob(QByteArray("graphic bytes")));
        // The graphic has only a bitmap; Vector and Mask are bound without a value.
        insertGraphic->BindValue(3, Value(), false);
        insertGraphic->BindValue(4, Value(), false);
        insertGraphic->Execute();
    }
    // The bytes of the job's image, background, mask and graphic in the store, joined; empty
    // when missing.
    std::string StoredBitmaps(AuxiliaryStore& store) const
    {
        std::string joined;
        // The order of the statements must match kJobBitmaps, since the results are compared as
        // one text.
        for (const auto& [statement, id] : {std::pair("SELECT Image FROM Images WHERE ExtImageID=?", image),
                                            std::pair("SELECT Image FROM Backgrounds WHERE ExtBackgroundID=?", background),
                                            std::pair("SELECT Image FROM Masks WHERE ExtMaskID=?", mask),
                                            std::pair("SELECT Bitmap FROM Graphics WHERE ExtGraphicID=?", graphic)}) {
            auto select = store.Prepare(statement);
            select->BindValue(0, Value::FromInt32(id));
            // A missing mask leaves two bars in a row, as in "image bytes|background
            // bytes||graphic bytes". If the image is missing, the text starts with the background.
            // Neither equals kJobBitmaps, so any loss shows up.
            joined += (joined.empty() ? "" : "|") + select->Execute()->ScalarValue(false).ToStringA();
        }
        return joined;
    }
    // The job on an auxiliary file of the name in the folder, holding the job's bitmaps.
    QString PutJobOnFile(const QString& name)
    {
        const QString path = folder.filePath(name + QStringLiteral(".auxiliary"));
        // EXPECT is used here because the ASSERT macros return without a value and this function
        // returns a path.
        EXPECT_TRUE(BackEnd().CreateAuxiliaryStore(name, path, 0));
        // The row is pointed at the new file directly, so the properties command under test is not
        // needed to get there.
        Run("UPDATE Jobs SET Auxiliary='" + name.toStdString() + "' WHERE JobID=" + std::to_string(job));
        auto store = OpenAuxiliaryFile(path, true, false);
        EXPECT_TRUE(store);
        // Without a store there is nothing to fill; the failed expectation above has already
        // marked the test.
        if (store)
            AddJobBitmaps(*store);
        return path;
    }

    std::int32_t job = 0;
    std::int32_t image = 0;
    std::int32_t background = 0;
    std::int32_t mask = 0;
    std::int32_t graphic = 0;
    sqlbackendtest::MainWindowHost host;
    QTemporaryDir folder;
    std::vector<QString> messages;

private:
    MessagePresenter m_presenter;
};

// --- Notes ---------------------------------------------------------------------------------

TEST_F(SqlJobPropertiesTest, NotesRoundTripAsUtf8AndAnEmptyTextStoresNull)
{
    // A new job has no notes, so a NULL column reads back as an empty text.
    EXPECT_EQ(BackEnd().GetJobNotes(), QString());
    const QString notes = QStringLiteral("\U0001F600 Grüße");
    BackEnd().SetJobNotes(notes);
    // Comparing the stored bytes shows a wrong encoding that a symmetric conversion on writing and
    // reading would hide. The emoji needs four bytes, F09F9880. The expected hex is in upper case
    // because MySQL's HEX writes it so.
    EXPECT_EQ(JobColumn("HEX(Notes)"), QByteArray(notes.toUtf8().toHex().toUpper()).toStdString());
    EXPECT_EQ(BackEnd().GetJobNotes(), notes);
    BackEnd().SetJobNotes(QString());
    EXPECT_EQ(JobColumn("Notes"), "NULL");
    EXPECT_EQ(BackEnd().GetJobNotes(), QString());
    EXPECT_TRUE(log.entries.empty()) << "notes fire no event";
}

TEST_F(SqlJobPropertiesTest, TheNotesCommandStoresOnOkOnly)
{
    BackEnd().SetJobNotes(QStringLiteral("before"));
    // Builds a runner for either answer. The text is typed both times, so only the answer decides
    // whether it is stored. The checks inside also show that the dialog opens with the stored
    // notes and can be edited.
    const auto typeAndAnswer = [](int answer) {
        return [answer](QDialog& shown) {
            auto& dialog = dynamic_cast<CNotesDlg&>(shown);
            EXPECT_EQ(dialog.NotesEdit()->toPlainText(), QStringLiteral("before"));
            EXPECT_FALSE(dialog.NotesEdit()->isReadOnly());
            dialog.NotesEdit()->setPlainText(QStringLiteral("after"));
            if (answer == QDialog::Accepted)
                dialog.accept();
            return answer;
        };
    };
    {
        // The runner is in force only within its block, so the cancelled and the confirmed run do
        // not mix.
        const ScopedModalRunner cancel(typeAndAnswer(QDialog::Rejected));
        Document().OnFileNotes();
    }
    EXPECT_EQ(BackEnd().GetJobNotes(), QStringLiteral("before"));
    {
        const ScopedModalRunner ok(typeAndAnswer(QDialog::Accepted));
        Document().OnFileNotes();
    }
    EXPECT_EQ(Document().GetJobNotes(), QStringLiteral("after"));
}

// --- Name and placement ----------------------------------------------------------------------

TEST_F(SqlJobPropertiesTest, CancelChangesNothing)
{
    // Name and ids are all edited before the cancel, so a leak of the edited copy into the job
    // would be noticed.
    ScriptedProperties user([](SqlJobProperties& p) {
        p.name = QStringLiteral("Autumn");
        p.seasonId = 0;
        p.subSampleId = 0;
    }, false);
    log.entries.clear();
    Document().OnFileProperties();
    // Without this the test would also pass if the command never opened the dialog. It must be
    // fatal, as the next line reads the value.
    ASSERT_TRUE(user.shown);
    EXPECT_EQ(user.shown->name, QStringLiteral("Spring"));
    EXPECT_EQ(JobColumn("Name"), "Spring");
    EXPECT_EQ(BackEnd().GetJobTitle(), QStringLiteral("Spring"));
    EXPECT_EQ(PropertiesEvents(), 0);
}

TEST_F(SqlJobPropertiesTest, TheSameNameRunsNoStatementAndRaisesNothing)
{
    // A statement on a missing row would still run; a job id of its own shows whether one ran.
    Run("UPDATE Jobs SET Name='Changed behind' WHERE JobID=" + std::to_string(job));
    ScriptedProperties user([](SqlJobProperties&) {});
    log.entries.clear();
    Document().OnFileProperties();
    // The job was opened as "Spring", so an update writing its name would have replaced this text.
    EXPECT_EQ(JobColumn("Name"), "Changed behind");
    EXPECT_EQ(PropertiesEvents(), 0);
}

TEST_F(SqlJobPropertiesTest, ANewNameUpdatesTheRowAndTheCaption)
{
    ScriptedProperties user([](SqlJobProperties& p) { p.name = QStringLiteral("Spring 2025"); });
    log.entries.clear();
    Document().OnFileProperties();
    EXPECT_EQ(JobColumn("Name"), "Spring 2025");
    // The caption is read from the host's window, which the set-up gave to the document.
    EXPECT_EQ(host.window.windowTitle(), QStringLiteral("Brevanto - Spring 2025"));
    EXPECT_EQ(PropertiesEvents(), 1);
}

// The recent-file list keeps an SQL job by its name: the entry follows the new one.
TEST_F(SqlJobPropertiesTest, ANewNameRenamesTheJobsRecentFileEntry)
{
    host.recentFiles = QStringList({"SQL:Spring:ABCDEFGH", "/jobs/other.qzh"});
    {
        // The first run changes something other than the name, which shows that the entry is tied
        // to the name alone.
        ScriptedProperties user([](SqlJobProperties& p) { p.seasonId = 0; });
        Document().OnFileProperties();
    }
    EXPECT_EQ(host.recentFiles, QStringList({"SQL:Spring:ABCDEFGH", "/jobs/other.qzh"})) << "the name stayed";
    {
        ScriptedProperties user([](SqlJobProperties& p) { p.name = QStringLiteral("Spring 2025"); });
        Document().OnFileProperties();
    }
    // Only the name within the job's entry changes; its key, its place in the list and the other
    // entry stay.
    EXPECT_EQ(host.recentFiles, QStringList({"SQL:Spring 2025:ABCDEFGH", "/jobs/other.qzh"}));
}

TEST_F(SqlJobPropertiesTest, ScopeIdsKeepWithoutSelectionStoreNullForNoneAndKeepLargeIds)
{
    // Both ids lie beyond a signed 16-bit number, and the account's beyond an unsigned one as
    // well. Cut to 16 bits, 70000 would become 4464.
    const std::int32_t season = Insert("INSERT INTO Seasons (SeasonID,Code) VALUES (40000,'S')");
    const std::int32_t account = Insert("INSERT INTO Accounts (AccountID,Code) VALUES (70000,'A')");
    Run("UPDATE Jobs SET SeasonID=" + std::to_string(season) + " WHERE JobID=" + std::to_string(job));
    // The set-up opened the job before its row had a season, so it is opened again with the
    // season.
    BackEnd().OpenAs(job, QStringLiteral("Spring"), season);
    {
        ScriptedProperties user([&](SqlJobProperties& p) {
            // A season of -1 means that nothing was selected and leaves the column as it is, while
            // 0 in the second run means none and stores NULL.
            p.seasonId = -1;
            p.accountId = account;
        });
        Document().OnFileProperties();
    }
    EXPECT_EQ(JobColumn("SeasonID"), std::to_string(season));
    EXPECT_EQ(JobColumn("AccountID"), "70000");
    {
        ScriptedProperties user([](SqlJobProperties& p) { p.seasonId = 0; });
        Document().OnFileProperties();
    }
    EXPECT_EQ(JobColumn("SeasonID"), "NULL");
    // The second run did not touch the account, so the value from the first has to survive it.
    EXPECT_EQ(JobColumn("AccountID"), "70000");
    // Each of the two confirmed runs changed the row and raised one event.
    EXPECT_EQ(PropertiesEvents(), 2);
}

// --- The auxiliary store -------------------------------------------------------------------

TEST_F(SqlJobPropertiesTest, UntickingTheFileMovesTheJobWithItsBitmapsToTheMysqlTables)
{
    PutJobOnFile(QStringLiteral("spring"));
    ScriptedProperties user([](SqlJobProperties& p) {
        EXPECT_EQ(p.auxiliaryName, QStringLiteral("spring"));
        // Clearing both name and folder is how the dialog reports that the job no longer uses a
        // file.
        p.auxiliaryName.clear();
        p.auxiliaryFolder.clear();
    });
    log.entries.clear();
    Document().OnFileProperties();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(JobColumn("Auxiliary"), "NULL");
    EXPECT_EQ(PropertiesEvents(), 1);
    // The back end opens whichever store the job now uses, so this checks the switch itself as
    // well as the copied bytes.
    auto store = BackEnd().OpenAuxiliary(false, false);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsFile());
    EXPECT_EQ(StoredBitmaps(*store), kJobBitmaps);
}

TEST_F(SqlJobPropertiesTest, AStoreWhoseBitmapsCannotBeCopiedKeepsTheJobOnItAndSaysSo)
{
    const QString path = PutJobOnFile(QStringLiteral("spring"));
    // Taken before the file is overwritten, to compare with after the failed move.
    const CTheDocumentSQL::ImageSizeList sizesBefore = BackEnd().GetAuxiliaryImageSizes(-1);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file still exists but its content is replaced by filler, so the move gets as far as
        // the store and fails on reading it.
        file.write(QByteArray(4096, 'x'));
    }
    ScriptedProperties user([](SqlJobProperties& p) {
        p.auxiliaryName.clear();
        p.auxiliaryFolder.clear();
    });
    log.entries.clear();
    Document().OnFileProperties();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(JobColumn("Auxiliary"), "spring");
    EXPECT_EQ(PropertiesEvents(), 0);
    EXPECT_EQ(BackEnd().GetAuxiliaryImageSizes(-1), sizesBefore);
    // The MySQL store is queried directly, because the job is still on its file and the back end
    // would answer for that one.
    const auto sizes = Run("SELECT COUNT(*) FROM `" + GetAuxiliaryDbName(Database().Name()).toStdString()
                           + "`.ImageSizes WHERE JobID=" + std::to_string(job))
                           ->ScalarValue(true);
    EXPECT_EQ(sizes.ToInt(), 0) << "the new store's sizes are rolled back";
}

TEST_F(SqlJobPropertiesTest, TickingTheFileCopiesTheJobsBitmapsIntoTheNewFile)
{
    // Empty name and path make the store in MySQL tables rather than in a file.
    ASSERT_TRUE(BackEnd().CreateAuxiliaryStore(QString(), QString(), 0));
    auto mysqlStore = BackEnd().OpenAuxiliary(true, false);
    ASSERT_TRUE(mysqlStore);
    AddJobBitmaps(*mysqlStore);
    const QString target = folder.filePath(QStringLiteral("made.auxiliary"));
    ScriptedProperties user([this](SqlJobProperties& p) {
        // Name and folder together give the target path: "made" in the temporary folder becomes
        // made.auxiliary there.
        p.auxiliaryName = QStringLiteral("made");
        p.auxiliaryFolder = folder.path();
    });
    Document().OnFileProperties();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(JobColumn("Auxiliary"), "made");
    auto store = BackEnd().OpenAuxiliary(false, false);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsFile());
    // The bitmaps are looked up by the same ids as before, so the copy must keep the ids as well
    // as the bytes.
    EXPECT_EQ(StoredBitmaps(*store), kJobBitmaps);
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(SqlJobPropertiesTest, AnExistingTargetFileIsRefusedAndNothingChanges)
{
    // The job starts on MySQL tables, and the last lines check that it is still there after the
    // refusal.
    ASSERT_TRUE(BackEnd().CreateAuxiliaryStore(QString(), QString(), 0));
    const QString other = folder.filePath(QStringLiteral("other.auxiliary"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("another job's bitmaps");
    }
    ScriptedProperties user([this](SqlJobProperties& p) {
        p.auxiliaryName = QStringLiteral("other");
        p.auxiliaryFolder = folder.path();
    });
    log.entries.clear();
    Document().OnFileProperties();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().contains(other)) << messages.front().toStdString();
    EXPECT_EQ(JobColumn("Auxiliary"), "NULL");
    EXPECT_EQ(PropertiesEvents(), 0);
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole content is compared, since a file that merely still exists could have been
    // overwritten.
    EXPECT_EQ(file.readAll(), QByteArray("another job's bitmaps"));
    auto store = BackEnd().OpenAuxiliary(false, false);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsFile());
}

TEST_F(SqlJobPropertiesTest, ANewFolderMovesTheFileUnderItsNameWithoutTouchingTheRow)
{
    const QString path = PutJobOnFile(QStringLiteral("spring"));
    const QString moved = folder.filePath(QStringLiteral("moved"));
    ScriptedProperties user([&](SqlJobProperties& p) {
        EXPECT_EQ(p.auxiliaryFolder + "/", folder.path() + "/");
        // Only the folder differs, so the file keeps its name. Nothing in the test creates this
        // folder, so the command has to.
        p.auxiliaryFolder = moved;
    });
    log.entries.clear();
    Document().OnFileProperties();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(moved + QStringLiteral("/spring.auxiliary")));
    EXPECT_EQ(JobColumn("Auxiliary"), "spring");
    EXPECT_EQ(PropertiesEvents(), 0) << "only the place of the file changed";
    auto store = BackEnd().OpenAuxiliary(false, false);
    ASSERT_TRUE(store);
    // Reading the bitmaps through the back end shows that it follows the file to its new place.
    EXPECT_EQ(StoredBitmaps(*store), kJobBitmaps);
}

TEST_F(SqlJobPropertiesTest, ANewNameOntoAnExistingFileIsRefusedAndNothingChanges)
{
    const QString path = PutJobOnFile(QStringLiteral("spring"));
    const QString other = folder.filePath(QStringLiteral("autumn.auxiliary"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // The folder stays as shown, so the new name leads to autumn.auxiliary, the file just written.
    ScriptedProperties user([](SqlJobProperties& p) { p.auxiliaryName = QStringLiteral("autumn"); });
    log.entries.clear();
    Document().OnFileProperties();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(path));
    // The other file still has its single byte, so it was not replaced by the job's store.
    EXPECT_EQ(QFileInfo(other).size(), 1);
    EXPECT_EQ(JobColumn("Auxiliary"), "spring");
    EXPECT_EQ(PropertiesEvents(), 0);
}

TEST_F(SqlJobPropertiesTest, ANewSubSampleRewritesTheGroupSetsSizes)
{
    // The sub-sample's type is -1, the same set number the sizes are asked for below.
    Run("INSERT INTO SubSamples (SubSampleID,Type,Description,IsDefault) VALUES (7,-1,'big',0)");
    Run("INSERT INTO SubSampleSizes (SubSampleID,Size,Quality) VALUES (7,3000,4),(7,900,6)");
    PutJobOnFile(QStringLiteral("spring"));
    ScriptedProperties user([](SqlJobProperties& p) { p.subSampleId = 7; });
    log.entries.clear();
    Document().OnFileProperties();
    // Each pair is size and quality. The rows were inserted with 3000 first, while the expected
    // list runs from the smaller size to the larger.
    const CTheDocumentSQL::ImageSizeList expected{{900, 6}, {3000, 4}};
    EXPECT_EQ(BackEnd().GetAuxiliaryImageSizes(-1), expected);
    EXPECT_EQ(PropertiesEvents(), 1);
}

} // namespace
