// The job file's notes and its "File Properties" sheet.
#include "jobfiletest.h"

#include "document/documentevents.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/qzhstreams.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/modalrunner.h"
#include "shell/propertiesdlg.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <string>

namespace {

// Tests two things a job file keeps about itself: the notes in their own stream, and the import
// and draft sizes edited in the "File Properties" sheet. The notes tests build or edit raw streams
// while the job is closed, then open, save and compare bytes to see whether a save rewrote them.
// The sheet tests run the real dialog with a function in the user's place, then check the modified
// mark, the change event and the attributes that the next save writes. Refused input must leave
// the job as it was.
const QString kNotes = QStringLiteral("@Notes");

// Builds the expected stream: schema word, string, and an optional tail that a save by the job
// would not write. The tail and an unusual schema word make a rewrite visible.
QByteArray NotesBytes(std::uint16_t schema, const QString& notes, const QByteArray& tail = QByteArray())
{
    ArchiveMemory archive;
    archive.WriteWord(schema);
    archive.WriteString(notes);
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()))
        + tail;
}

class JobFileNotes : public JobFileTest {
protected:
    // A saved job file whose streams are replaced: "@Notes" as given, none for an empty value.
    QString FileWithNotes(const QByteArray& notes)
    {
        const QString path = PathOf(QStringLiteral("notes.qzh"));
        MakeSavedJob(path);
        FileStreams streams = ReadFileStreams(path);
        streams.erase(kNotes);
        // A null array leaves the file without the stream. An empty array that is not null would
        // still be stored, as a stream of no bytes.
        if (!notes.isNull())
            streams[kNotes] = notes;
        WriteFileStreams(path, streams);
        return path;
    }
};

TEST_F(JobFileNotes, ANewJobHasNoNotesAndSettingThemMarksItModified)
{
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    // Clears the mark a new job may carry, so that the check below sees the effect of SetJobNotes
    // alone.
    backEnd.SetModified(false);
    EXPECT_EQ(backEnd.GetJobNotes(), QString());
    backEnd.SetJobNotes(QStringLiteral("Bring the red backdrop"));
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_EQ(backEnd.GetJobNotes(), QStringLiteral("Bring the red backdrop"));
}

TEST_F(JobFileNotes, ASaveWritesTheSchemaWordAndTheNotesString)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    ASSERT_TRUE(backEnd.NewJob(path, 0, {}, false));
    // The text has letters outside ASCII and a character that takes two UTF-16 units, so a
    // narrowing conversion on the way to the file would show.
    const QString notes = QStringLiteral("Grüße \U0001F600");
    backEnd.SetJobNotes(notes);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const QByteArray bytes = StreamOf(path, kNotes);
    // Pins the byte order by hand, because NotesBytes uses the same archive class as the save and
    // would share its mistakes.
    EXPECT_EQ(bytes.left(2), QByteArray::fromHex("0001"));
    EXPECT_EQ(bytes, NotesBytes(0x0100, notes));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetJobNotes(), notes);
}

TEST_F(JobFileNotes, UnchangedNotesLeaveTheStreamAsItWas)
{
    // Another version 1 schema word and bytes after the string: a rewrite would drop both.
    const QByteArray stored = NotesBytes(0x0107, QStringLiteral("old"), QByteArray("tail"));
    const QString path = FileWithNotes(stored);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetJobNotes(), QStringLiteral("old"));
    ASSERT_TRUE(backEnd.Save());
    // The second save covers a job whose first save has already run; neither may write the notes.
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(StreamOf(path, kNotes), stored);
}

TEST_F(JobFileNotes, ChangedNotesAreWrittenByTheNextSaveOnly)
{
    const QString path = FileWithNotes(NotesBytes(0x0100, QStringLiteral("old")));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    backEnd.SetJobNotes(QStringLiteral("new"));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(StreamOf(path, kNotes), NotesBytes(0x0100, QStringLiteral("new")));
    // A second save of the same notes leaves a stream changed behind the job's back alone.
    FileStreams streams = ReadFileStreams(path);
    // Schema word 0x0102 and the extra byte differ from what a save would write, although the text
    // is the same, so a needless rewrite would change the stream.
    streams[kNotes] = NotesBytes(0x0102, QStringLiteral("new"), QByteArray("x"));
    WriteFileStreams(path, streams);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(StreamOf(path, kNotes), streams[kNotes]);
}

// Empty notes that were never set must not create the stream: a missing stream stays missing after
// a save.
TEST_F(JobFileNotes, AFileWithoutTheStreamHasNoNotesAndGetsNoneBySaving)
{
    const QString path = FileWithNotes(QByteArray());
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetJobNotes(), QString());
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_FALSE(RootElements(path).contains(kNotes));
}

TEST_F(JobFileNotes, ClosingWithoutSavingLosesTheNotes)
{
    const QString path = FileWithNotes(NotesBytes(0x0100, QStringLiteral("kept")));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    backEnd.SetJobNotes(QStringLiteral("dropped"));
    backEnd.SetModified(false);
    ASSERT_TRUE(backEnd.CloseJob());
    // Closing clears the notes in memory too, so the next job does not inherit them.
    EXPECT_EQ(backEnd.GetJobNotes(), QString());
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetJobNotes(), QStringLiteral("kept"));
}

// The text id tells the two kinds of failure apart: a version that is too new and a stream that
// cannot be read.
struct BadNotesCase {
    const char* name;
    QByteArray stream;
    unsigned int textId;
};

class JobFileBadNotes : public JobFileNotes, public ::testing::WithParamInterface<BadNotesCase> {};

TEST_P(JobFileBadNotes, FailTheOpenWithTheirText)
{
    const QString path = FileWithNotes(GetParam().stream);
    try {
        backEnd.OpenJob(path, 0);
        ADD_FAILURE() << "opened";
    } catch (const CMyException& e) {
        EXPECT_EQ(QString::fromLatin1(e.what()), LoadStringResource(GetParam().textId));
    }
    // Failing on the notes must undo the whole open, not leave a job open without them.
    EXPECT_FALSE(backEnd.IsOpen());
}

// Version2 has a readable string, so its schema word alone refuses it. CutInsideTheString keeps 5
// bytes, the 2 of the schema word and 3 of the string, so reading ends before the string is
// complete.
INSTANTIATE_TEST_SUITE_P(
    , JobFileBadNotes,
    ::testing::Values(BadNotesCase{"Version2", NotesBytes(0x0200, QStringLiteral("x")), IDS_FILE_TOO_NEW},
                      BadNotesCase{"CutInsideTheString", NotesBytes(0x0100, QStringLiteral("longer")).left(5),
                                   IDS_FILE_INVALID},
                      BadNotesCase{"SchemaWordOnly", QByteArray::fromHex("00"), IDS_FILE_INVALID}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The "File Properties" sheet ---------------------------------------------------------

class JobFileProperties : public JobFileTest {
protected:
    void SetUp() override
    {
        // The job starts with a draft size of 300 * 1024 = 307200 bytes, which the sheet shows as
        // 300, and without an import limit.
        ASSERT_TRUE(backEnd.NewJob(path, 0, {{QStringLiteral("DraftSize"), oleauto::Variant(std::int32_t{300 * 1024})}},
                                   false));
        ASSERT_TRUE(backEnd.Save());
        savedDefault = GetJobFileSettings().DefaultDraftSize;
    }
    // The default draft size lives in settings outside the job, so a test that changes it would
    // otherwise affect the tests after it.
    void TearDown() override { GetJobFileSettings().DefaultDraftSize = savedDefault; }

    // Runs the command with the user's part played by the function; the sheet answers for
    // itself (OK only when its page takes the entries).
    void RunSheet(const std::function<void(CPropertiesSizesPpg&, CPropertiesDlg&)>& user)
    {
        // Takes the place of the modal loop: the sheet is handed to this function and its return
        // value serves as the dialog's result, so no test waits for input.
        const ScopedModalRunner runner([&](QDialog& shown) {
            auto& sheet = dynamic_cast<CPropertiesDlg&>(shown);
            EXPECT_EQ(sheet.windowTitle(), QStringLiteral("File Properties"));
            auto* page = dynamic_cast<CPropertiesSizesPpg*>(sheet.Pages()->widget(0));
            EXPECT_NE(page, nullptr);
            // An ASSERT cannot be used in a function that returns a value, so a missing page is
            // recorded above and skipped here.
            if (page)
                user(*page, sheet);
            // A sheet on which nobody pressed OK still has the result Rejected, so a user function
            // that clicks nothing plays a cancel.
            return sheet.result();
        });
        // Drops events from the setup or an earlier sheet, so counts cover this run alone.
        events.types.clear();
        backEnd.EditProperties(nullptr);
    }

    // The click runs its handlers before it returns, so the caller can check the sheet's result
    // straight afterwards.
    static void Ok(CPropertiesDlg& sheet)
    {
        for (QPushButton* button : sheet.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("OK"))
                button->click();
    }

    // The sizes the job holds, as its next save writes them.
    JobAttributes Saved()
    {
        // Saves and closes the job, so call this last in a test: checks of the modified mark have
        // to come before it.
        EXPECT_TRUE(backEnd.Save());
        EXPECT_TRUE(backEnd.CloseJob());
        const QByteArray bytes = StreamOf(path, QStringLiteral("@Attributes"));
        ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
        JobAttributes attributes;
        ReadAttributesStream(archive, attributes);
        return attributes;
    }

    const QString path = PathOf(QStringLiteral("properties.qzh"));
    std::int32_t savedDefault = 0;
};

TEST_F(JobFileProperties, NoLimitOpensOnKeepOriginalSizeShowing4096Disabled)
{
    RunSheet([](CPropertiesSizesPpg& page, CPropertiesDlg&) {
        EXPECT_TRUE(page.KeepOriginalRadio()->isChecked());
        EXPECT_EQ(page.LimitEdit()->text(), QStringLiteral("4096"));
        EXPECT_FALSE(page.LimitEdit()->isEnabled());
        EXPECT_EQ(page.DraftEdit()->text(), QStringLiteral("300"));
    });
    // Opening the sheet and leaving it without OK has no effect on the job, even though the page
    // displays 4096 where no limit is stored.
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(events.Count<PropertiesChangeEvent>(), 0);
}

TEST_F(JobFileProperties, AdjustToStoresKilobytesTimes1024AndAnnouncesIt)
{
    RunSheet([](CPropertiesSizesPpg& page, CPropertiesDlg& sheet) {
        // The limit field is disabled until this choice is made.
        page.AdjustRadio()->click();
        EXPECT_TRUE(page.LimitEdit()->isEnabled());
        page.LimitEdit()->setText(QStringLiteral("2000"));
        page.DraftEdit()->setText(QStringLiteral("512"));
        Ok(sheet);
    });
    EXPECT_TRUE(backEnd.IsModified());
    // Two sizes change, but one OK sends one event.
    EXPECT_EQ(events.Count<PropertiesChangeEvent>(), 1);
    const JobAttributes saved = Saved();
    // The fields take kilobytes and the job stores bytes: 2000 * 1024 = 2048000.
    EXPECT_EQ(saved.ImportSize, 2048000u);
    EXPECT_EQ(saved.DraftSize, 512 * 1024);
}

TEST_F(JobFileProperties, SwitchingBackToKeepOriginalSizeStoresNoLimit)
{
    RunSheet([](CPropertiesSizesPpg& page, CPropertiesDlg& sheet) {
        page.AdjustRadio()->click();
        page.LimitEdit()->setText(QStringLiteral("2000"));
        Ok(sheet);
    });
    // The second sheet has to read the limit back from the job: 2048000 / 1024 = 2000, with the
    // matching choice already made.
    RunSheet([](CPropertiesSizesPpg& page, CPropertiesDlg& sheet) {
        EXPECT_TRUE(page.AdjustRadio()->isChecked());
        EXPECT_EQ(page.LimitEdit()->text(), QStringLiteral("2000"));
        page.KeepOriginalRadio()->click();
        EXPECT_FALSE(page.LimitEdit()->isEnabled());
        Ok(sheet);
    });
    // Zero stands for no limit; the 2000 left in the disabled field is not stored.
    EXPECT_EQ(Saved().ImportSize, 0u);
}

TEST_F(JobFileProperties, SetAsDefaultChangesTheDefaultEvenWhenTheSheetIsCancelled)
{
    RunSheet([](CPropertiesSizesPpg& page, CPropertiesDlg&) {
        page.DraftEdit()->setText(QStringLiteral("640"));
        // The button writes the default at once, 640 * 1024 = 655360, without waiting for OK. The
        // job's own draft size is a separate value and stays at 307200.
        page.SetDefaultButton()->click();
    });
    EXPECT_EQ(GetJobFileSettings().DefaultDraftSize, 640 * 1024);
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(events.Count<PropertiesChangeEvent>(), 0);
    EXPECT_EQ(Saved().DraftSize, 300 * 1024);
}

struct RefusedEntryCase {
    const char* name;
    const char* limit;
    const char* draft;
};

class JobFilePropertiesRefused : public JobFileProperties, public ::testing::WithParamInterface<RefusedEntryCase> {};

TEST_P(JobFilePropertiesRefused, KeepTheSheetOpenWithAMessageAndChangeNothing)
{
    RunSheet([](CPropertiesSizesPpg& page, CPropertiesDlg& sheet) {
        page.AdjustRadio()->click();
        page.LimitEdit()->setText(QString::fromLatin1(GetParam().limit));
        page.DraftEdit()->setText(QString::fromLatin1(GetParam().draft));
        Ok(sheet);
        // OK was pressed but the page refused its entries, so the sheet has not been accepted.
        EXPECT_EQ(sheet.result(), int(QDialog::Rejected));
    });
    // One message per press of OK, even though the sheet has two fields to check.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(events.Count<PropertiesChangeEvent>(), 0);
}

// The limits come from the byte values: 4194304 * 1024 is 2^32, one more than an unsigned 32-bit
// number holds, and 2097152 * 1024 is 2^31, one more than a signed one holds. In each case the
// other field is valid, so the refusal can be traced to a single entry.
INSTANTIATE_TEST_SUITE_P(, JobFilePropertiesRefused,
                         ::testing::Values(RefusedEntryCase{"LimitTooLargeForBytes", "4194304", "300"},
                                           RefusedEntryCase{"DraftTooLargeForBytes", "2000", "2097152"},
                                           RefusedEntryCase{"EmptyDraft", "2000", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
