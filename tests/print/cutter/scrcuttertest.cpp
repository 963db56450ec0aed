/*
 * Follows the cutter through whole batches and compares the text files, the settings and the
 * stored profile with what is expected. BeginBatch takes the next number and opens the file,
 * WritePageLine adds the pages, BeginEnvelope sets the texts for the page that follows, and
 * EndBatch keeps or removes the file. The cutter loads the shared settings when it is built and
 * writes them back when it is destroyed, so the order in which a test sets them, builds the cutter
 * and lets it go matters.
 */
#include "print/cutter/scrcutter.h"

#include "cuttertestsupport.h"
#include "document/infosource.h"
#include "print/cutter/scrcutterregistration.h"
#include "document/printsettings/printsettings.h"
#include "registry/profile.h"

#include <QDir>
#include <QFile>

#include <ios>
#include <string>

namespace {

const QString kSection = QStringLiteral("Print\\Cutter\\SCR");

// A file that cannot be opened gives a text of its own, so a missing file is not mistaken for an
// empty one.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

using ScrCutterBatches = CutterTest;

TEST_F(ScrCutterBatches, TheFileIsNamedByTheNextNumberAndHasALinePerPageAfterTheHeader)
{
    // A folder typed the Windows way is made and written to as this system names it.
    TheScrCutterSettings().path = BatchFolder() + QStringLiteral("\\made\\here");
    CSCRCutter cutter;
    // The number comes from the batchNext setting, not from the 12345 passed in, and batchNext
    // moves on here already, before a page is written.
    ASSERT_TRUE(cutter.BeginBatch(12345, false));
    EXPECT_EQ(cutter.GetBatchNumber(), 32767u);
    EXPECT_EQ(TheScrCutterSettings().batchNext, 32768u);
    const QString path = BatchFolder() + QStringLiteral("/made/here/32767.TXT");
    // The path is reported as it was typed, backslashes included, with only the file name added;
    // the file itself is found under the converted path above.
    EXPECT_EQ(cutter.GetBatchPath(), BatchFolder() + QStringLiteral("\\made\\here/32767.TXT"));
    EXPECT_TRUE(cutter.WritePageLine(QStringLiteral("header"), 5.0f, 1));
    EXPECT_TRUE(cutter.WritePageLine(QString(), 4.0f, 1));
    EXPECT_TRUE(cutter.WritePageLine(QString(), 2.505f, 3));
    EXPECT_TRUE(cutter.WritePageLine(QString(), 6.0f, 2));
    EXPECT_TRUE(cutter.EndBatch(true));
    // The first call, for the header, leaves no row, so counting starts at the page after it. The
    // third column is the width in hundredths of an inch, rounded: 2.505 gives 251. The twelfth is
    // the last argument of WritePageLine, and the four after it are the envelope texts, empty
    // here.
    EXPECT_EQ(FileBytes(path), QByteArray("1,0,400,0,1,0,0,0,0,0,0,1,,,,\r\n"
                                          "2,0,251,0,1,0,0,0,0,0,0,3,,,,\r\n"
                                          "3,0,600,0,1,0,0,0,0,0,0,2,,,,\r\n"));
    EXPECT_TRUE(m_messages.isEmpty());
}

// The cycle and the next number before a batch, then the number the batch must use and the value
// batchNext must have afterwards.
struct NumberCase {
    const char* name;
    std::uint32_t from, to, next;
    std::uint32_t used, nextAfter;
};

class ScrCutterNumbers : public CutterTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ScrCutterNumbers, ABatchTakesNextAndMovesItOnWithinTheCycle)
{
    const NumberCase& c = GetParam();
    ScrCutterSettings& settings = TheScrCutterSettings();
    settings.path = BatchFolder();
    settings.batchFrom = c.from;
    settings.batchTo = c.to;
    settings.batchNext = c.next;
    CSCRCutter cutter;
    ASSERT_TRUE(cutter.BeginBatch(0, false));
    EXPECT_EQ(cutter.GetBatchNumber(), c.used);
    EXPECT_EQ(settings.batchNext, c.nextAfter);
    EXPECT_TRUE(cutter.EndBatch(true));
    // The file is there even though no page was written.
    EXPECT_TRUE(QFile::exists(BatchFolder() + QStringLiteral("/%1.TXT").arg(c.used)));
}

// After the last number the cycle starts again at from. In the final case adding 1 to 0xFFFFFFFF
// would overflow to 0, which is not greater than to, so the end has to be recognised before the
// number is raised.
INSTANTIATE_TEST_SUITE_P(Cycle, ScrCutterNumbers,
    ::testing::Values(NumberCase{"FirstOfTheDefaults", 32767, 65530, 32767, 32767, 32768},
        NumberCase{"LastWrapsToFrom", 32767, 65530, 65530, 65530, 32767},
        NumberCase{"OneNumberCycle", 40000, 40000, 40000, 40000, 40000},
        NumberCase{"TopOfTheRangeStillWraps", 32767, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 32767}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

TEST_F(ScrCutterBatches, AFailedBatchLosesItsFileButKeepsItsNumberUsed)
{
    TheScrCutterSettings().path = BatchFolder();
    CSCRCutter cutter;
    ASSERT_TRUE(cutter.BeginBatch(0, false));
    cutter.WritePageLine(QString(), 1.0f, 1);
    cutter.WritePageLine(QString(), 1.0f, 1);
    EXPECT_TRUE(QFile::exists(cutter.GetBatchPath()));
    EXPECT_FALSE(cutter.EndBatch(false));
    EXPECT_FALSE(QFile::exists(cutter.GetBatchPath()));
    // The number is not given back, so the next batch cannot reuse 32767.
    EXPECT_EQ(TheScrCutterSettings().batchNext, 32768u);
    // A batch ended twice has nothing left to end.
    EXPECT_TRUE(cutter.EndBatch(true));
}

TEST_F(ScrCutterBatches, AWriteErrorReachesThePageLoopAndTheBatchLosesItsFile)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    TheScrCutterSettings().path = BatchFolder();
    const QString path = BatchFolder() + QStringLiteral("/32767.TXT");
    // Linux lets /dev/full be opened but fails each write to it as if the disk were full. A link
    // under the batch's file name therefore lets BeginBatch succeed and makes the first row fail.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path));
    CSCRCutter cutter;
    ASSERT_TRUE(cutter.BeginBatch(0, false));
    // The header call has no row to write and so meets no error; the first real page does, and
    // throws.
    EXPECT_TRUE(cutter.WritePageLine(QString(), 1.0f, 1));
    EXPECT_THROW(cutter.WritePageLine(QString(), 1.0f, 1), std::ios_base::failure);
    // A write error outweighs the true passed in: the batch counts as failed and its file is
    // removed.
    EXPECT_FALSE(cutter.EndBatch(true));
    // exists() follows a link to its target, so the link itself is asked about as well.
    EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink());
}

TEST_F(ScrCutterBatches, AFolderThatCannotBeMadeFailsQuietlyAndAFileThatCannotOpenSaysWhy)
{
    const QString blocker = BatchFolder() + QStringLiteral("/file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder cannot be made below a plain file, so this BeginBatch fails before there is a file
    // to open.
    TheScrCutterSettings().path = blocker + QStringLiteral("/below");
    CSCRCutter cutter;
    EXPECT_FALSE(cutter.BeginBatch(0, false));
    EXPECT_TRUE(m_messages.isEmpty());

    TheScrCutterSettings().path = BatchFolder();
    // A folder standing under the batch's file name keeps the file from being opened. It is 32768
    // because the failed attempt above has already used up 32767.
    ASSERT_TRUE(QDir(BatchFolder()).mkdir(QStringLiteral("32768.TXT")));
    EXPECT_FALSE(cutter.BeginBatch(0, false));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_FALSE(m_messages.front().isEmpty());
    EXPECT_FALSE(cutter.IsInMemory());
}

class ScrCutterEmptyFolder : public CutterTest, public ::testing::WithParamInterface<const char*> {};

// Batch files written to an empty folder would land wherever the program was started: the
// print command refuses such a run with this text.
TEST_P(ScrCutterEmptyFolder, NamesTheSettingToFillIn)
{
    // A path of blanks counts as no folder, just like an empty one.
    TheScrCutterSettings().path = QString::fromUtf8(GetParam());
    CSCRCutter cutter;
    EXPECT_EQ(cutter.EmptyBatchFolderText(),
              "No folder is set for the cutter's batch files: enter one as \"TXT file path\" in the SCR Cutter Setup.");
    // The same cutter now accepts the folder: the setting is read at each call, not remembered
    // from construction.
    TheScrCutterSettings().path = BatchFolder();
    EXPECT_TRUE(cutter.EmptyBatchFolderText().isEmpty());
}

// The names are spelled out because a test name may hold only letters and digits, which neither of
// these values offers.
INSTANTIATE_TEST_SUITE_P(Paths, ScrCutterEmptyFolder, ::testing::Values("", "   "),
                         [](const auto& info) { return std::string(info.index == 0 ? "Empty" : "Blanks"); });

TEST_F(ScrCutterBatches, ABatchInMemoryMakesNoFile)
{
    TheScrCutterSettings().path = BatchFolder();
    CSCRCutter cutter;
    ASSERT_TRUE(cutter.BeginBatch(0, true));
    EXPECT_TRUE(cutter.IsInMemory());
    cutter.WritePageLine(QString(), 1.0f, 1);
    cutter.WritePageLine(QString(), 1.0f, 1);
    EXPECT_TRUE(cutter.EndBatch(true));
    // The in-memory state ends with the batch.
    EXPECT_FALSE(cutter.IsInMemory());
    EXPECT_TRUE(QDir(BatchFolder()).isEmpty());
}

// Answers every field with its own name in capitals, so that a test sees what was asked.
class NamingSource : public CInfoSource {
public:
    bool GetField(const QString*, const QString& key, std::int32_t, oleauto::Variant& result, std::int32_t) override
    {
        result = oleauto::Variant(key.toUpper());
        return true;
    }
};

TEST_F(ScrCutterBatches, AnEnvelopeNamesItselfOnItsFirstPageOnly)
{
    ScrCutterSettings& settings = TheScrCutterSettings();
    settings.path = BatchFolder();
    CSCRCutter cutter;
    // Set up while the cutter is alive, as its setup dialog does: a tab is then still a tab.
    settings.lines = {QStringLiteral("@school, class"), QStringLiteral("a\tb"), QString(QLatin1Char('x')).repeated(90),
        QString()};
    ASSERT_TRUE(cutter.BeginBatch(0, false));
    cutter.WritePageLine(QString(), 1.0f, 1);
    NamingSource source;
    EXPECT_TRUE(cutter.BeginEnvelope(&source));
    const QString eighty = QString(QLatin1Char('x')).repeated(80);
    // The envelope's number and its four texts, parted by tabs. "@school" is replaced by the
    // field's value; the comma and the tab inside a text become underscores, since they would
    // otherwise split the columns; 90 characters are cut to 80.
    EXPECT_EQ(cutter.GetEnvelopeText(), QStringLiteral("1\tSCHOOL_ class\ta_b\t") + eighty + QStringLiteral("\t"));
    cutter.WritePageLine(QString(), 1.0f, 1);
    cutter.WritePageLine(QString(), 1.0f, 1);
    ASSERT_TRUE(cutter.EndBatch(true));
    // Both rows carry envelope number 1 in the second column, but only the first has the texts;
    // the second leaves them empty.
    EXPECT_EQ(FileBytes(BatchFolder() + QStringLiteral("/32767.TXT")),
        QByteArray("1,1,100,0,1,0,0,0,0,0,0,1,SCHOOL_ class,a_b,") + eighty.toLatin1()
            + QByteArray(",\r\n2,1,100,0,1,0,0,0,0,0,0,1,,,,\r\n"));
}

struct ParametersCase {
    const char* name;
    const char* path;
    bool otherSide;
    double headerWidth;
    const char* parameters;
};

class ScrCutterParameters : public CutterTest, public ::testing::WithParamInterface<ParametersCase> {};

// Asking for the parameters only looks at the next number: 40000 appears in the text and is still
// next afterwards.
TEST_P(ScrCutterParameters, NameTheSettingsAndTheNextBatchWithoutUsingItUp)
{
    const ParametersCase& c = GetParam();
    ScrCutterSettings& settings = TheScrCutterSettings();
    settings.path = QString::fromUtf8(c.path);
    settings.otherSide = c.otherSide;
    settings.headerWidth = c.headerWidth;
    settings.batchNext = 40000;
    CSCRCutter cutter;
    EXPECT_EQ(cutter.GetParameters(), QString::fromUtf8(c.parameters));
    EXPECT_EQ(cutter.GetBatchNumber(), 40000u);
    EXPECT_EQ(settings.batchNext, 40000u);
}

// An equals sign and a bar separate the parameters, so inside the path they are written as
// &equals; and &upright;. The width drops needless decimals: 5.0 becomes 5.
INSTANTIATE_TEST_SUITE_P(Text, ScrCutterParameters,
    ::testing::Values(ParametersCase{"EqualsAndBarsEscaped", "a=b|c", false, 5.0,
                          "other-side=0|header-width=5|path=a&equals;b&upright;c|batch=40000"},
        ParametersCase{"OtherSideAndAHalfInch", "D:\\Cut", true, 5.5, "other-side=1|header-width=5.5|path=D:\\Cut|batch=40000"},
        // The path is put in once: a percent sign in it is not a place for the batch number.
        ParametersCase{"PercentInThePathStays", "/cut/%4", false, 5.0, "other-side=0|header-width=5|path=/cut/%4|batch=40000"}),
    [](const ::testing::TestParamInfo<ParametersCase>& info) { return info.param.name; });

TEST_F(ScrCutterBatches, SettingsWrittenWhenTheCutterGoesLoadAtTheNextStartButNotTheHeaderWidth)
{
    // Written before the cutter exists, because its constructor is what loads the profile. Only
    // two of the four lines are stored; the others must come out empty.
    ASSERT_TRUE(WriteProfileString(kSection, QStringLiteral("Lines"), QStringLiteral("first\tsecond")));
    ASSERT_TRUE(WriteProfileString(kSection, QStringLiteral("Header Width"), QStringLiteral("2.75")));
    ASSERT_TRUE(WriteProfileInt(kSection, QStringLiteral("Batch Next"), 50000));
    {
        CSCRCutter cutter;
        const ScrCutterSettings& loaded = TheScrCutterSettings();
        EXPECT_EQ(loaded.lines[0], QStringLiteral("first"));
        EXPECT_EQ(loaded.lines[1], QStringLiteral("second"));
        EXPECT_TRUE(loaded.lines[2].isEmpty());
        EXPECT_TRUE(loaded.lines[3].isEmpty());
        EXPECT_EQ(loaded.headerWidth, 2.75);
        EXPECT_EQ(loaded.batchFrom, 32767u);
        // Before any batch the header page shows the number the next batch takes.
        EXPECT_EQ(cutter.GetBatchNumber(), 50000u);
        // Changed behind the living cutter's back. If the destructor wrote the width, the 1.0 set
        // below would replace this 9.
        ASSERT_TRUE(WriteProfileString(kSection, QStringLiteral("Header Width"), QStringLiteral("9")));
        ScrCutterSettings& settings = TheScrCutterSettings();
        settings.path = QStringLiteral("/cut");
        settings.batchFrom = 33000;
        settings.otherSide = true;
        settings.lines[3] = QStringLiteral("fourth");
        settings.headerWidth = 1.0;
    }
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("Path")), QStringLiteral("/cut"));
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Batch From"), 0), 33000);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Batch To"), 0), 65530);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Batch Next"), 0), 50000);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Other Side"), 0), 1);
    // The empty third line keeps its place as two tabs in a row, so "fourth" loads back as the
    // last line.
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("Lines")), QStringLiteral("first\tsecond\t\tfourth"));
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("Header Width")), QStringLiteral("9"));

    // Clears the shared settings, so that the values checked below can only have come from the
    // profile.
    TheScrCutterSettings() = ScrCutterSettings{};
    CSCRCutter next;
    const ScrCutterSettings& reloaded = TheScrCutterSettings();
    EXPECT_EQ(reloaded.path, QStringLiteral("/cut"));
    EXPECT_EQ(reloaded.batchFrom, 33000u);
    EXPECT_TRUE(reloaded.otherSide);
    EXPECT_EQ(reloaded.lines[3], QStringLiteral("fourth"));
    EXPECT_EQ(reloaded.headerWidth, 9.0);
}

TEST_F(ScrCutterBatches, EnvelopeLinesWithQuotesComeBackWholeAtTheNextStart)
{
    // Quotes at the very start of the joined text and around a whole line in the middle must both
    // survive being stored.
    const std::array<QString, 4> lines{QStringLiteral("\"Class\" 5A"), QStringLiteral("second"), QStringLiteral("\"third\""),
        QStringLiteral("fourth")};
    {
        CSCRCutter cutter;
        // Set after construction, which would otherwise overwrite them with the profile's values;
        // the end of the block stores them.
        TheScrCutterSettings().lines = lines;
    }
    TheScrCutterSettings() = ScrCutterSettings{};
    CSCRCutter next;
    EXPECT_EQ(TheScrCutterSettings().lines, lines);
}

TEST_F(ScrCutterBatches, ThePrintSettingsHandOutTheScrCutterOnceItIsRegistered)
{
    RegisterScrCutter();
    CPrintSettings settings;
    CPrint::CCutter* cutter = settings.GetCutter();
    ASSERT_NE(cutter, nullptr);
    EXPECT_EQ(cutter->GetName(), QStringLiteral("SCR"));
    EXPECT_FALSE(cutter->UsesPageFileText());
    EXPECT_FLOAT_EQ(cutter->GetStripWidth(), 0.05f);
    // The registration is global and the fixture does not undo it, so it is taken back here for
    // the tests that follow.
    SetCutterFactory(nullptr);
}

} // namespace
