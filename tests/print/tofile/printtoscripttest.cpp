// The print-job file back end through the print driver: the file's name, its header, page
// records, design store entries and previews read back field by field, the colour section,
// the preview flag, and the runs that must leave no file.
#include "printjobfilereading.h"
#include "tofiletestsupport.h"

#include "designengine/pagestore.h"
#include "foundation/archive/archivestream.h"
#include "oleauto/variantvalue.h"
#include "platform/registry/temporarysettings.h"
#include "print/output/printjobflags.h"
#include "print/output/printto.h"
#include "print/output/printtoscript.h"
#include "document/printsettings/cutter.h"
#include "registry/regkey.h"
#include "storage/storage.h"
#include "win/win32error.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <string>
#include <vector>

namespace tofiletest {
namespace {

using printtest::MessageCapture;

// Drives CPrintToScript over small one-colour pages and checks what is left on disk. A test
// normally goes through Run, which calls Begin, then PrintPage for each page, then End, and
// returns the path of the finished file. The test then opens that file as a compound storage and
// reads its streams in the order they were written. The settings are global state: the base SetUp
// gives them known values and an output folder, and only then does this fixture choose the
// print-job output. The suites for preview size, preview flag and file name call static or free
// functions and need no run.
class PrintJobFile : public ToFileTest {
protected:
    void SetUp() override
    {
        ToFileTest::SetUp();
        GetPrintSettings().outputKind = PrintOutputKind::PrintJobFile;
        // Built-in space 1 is what puts the entries 0 and 1 at the start of the header, which the
        // field-by-field test expects.
        GetColorManagementSettings().BitmapSpace = 1;
    }

    // One run of the pages with copies each; the file's path, empty when the run failed.
    QString Run(CPrintToScript& backEnd, const std::vector<CPage*>& pages, std::int32_t copies = 1)
    {
        bool ok = backEnd.Begin(nullptr, std::int32_t(pages.size()));
        // Once a step has failed, the && keeps PrintPage from being called for the remaining
        // pages, although the loop itself runs on.
        for (CPage* page : pages)
            ok = ok && backEnd.PrintPage(*page, copies, -1);
        // The path is asked for while the run is still open, and handed out only if the run then
        // ends well.
        const QString path = backEnd.GetPath();
        // End stands first in the condition so that it is called after a failure too, even one in
        // Begin: it gets the outcome and has the half-made file to remove.
        return backEnd.End(ok) && ok ? path : QString();
    }
    // Makes its own back end with the second constructor argument false, so previews are written;
    // tests that need another back end pass it to the overload above.
    QString Run(const std::vector<CPage*>& pages, std::int32_t copies = 1)
    {
        CPrintToScript backEnd(nullptr, false);
        return Run(backEnd, pages, copies);
    }

};

TEST_F(PrintJobFile, TheFileReadsBackFieldByField)
{
    ColourPage first(QStringLiteral("Class 1"), Qt::red, 2.0, 1.0);
    // Only the first page gets a cut mark, so reading the marks of the wrong page, or none at all,
    // shows up in the comparison.
    first.cutMarks.m_marks = {{0.5, true}};
    ColourPage second(QStringLiteral("Class 2"), Qt::blue, 8.0, 10.0);
    // Differs from the 1 that the fixture sets, so the 4 read from each page record can only come
    // from this setting.
    GetPrintSettings().align = 4;
    const QString path = Run({&first, &second}, 3);
    ASSERT_FALSE(path.isEmpty());
    const ComPtr<IStorage> root = Open(path);
    ASSERT_TRUE(root);
    const ComPtr<IStream> headerStream = Stream(root.Get(), u"@Header");
    ASSERT_TRUE(headerStream);
    const QByteArray bytes = Bytes(headerStream.Get());
    // The opening bytes are compared raw, before any archive reading, so a mistake shared by
    // writer and reader cannot hide here. The 30 hex digits are the 15 bytes taken.
    EXPECT_EQ(bytes.left(15), QByteArray::fromHex("4076717840073C7072696E743E0004"));
    EXPECT_TRUE(Storage(root.Get(), u"@Images"));
    const ComPtr<IStorage> bitmaps = Storage(root.Get(), u"@Bitmaps");
    ASSERT_TRUE(bitmaps);
    EXPECT_FALSE(Stream(root.Get(), u"@Cutter"));

    const LARGE_INTEGER start{};
    // The raw read above went through this same stream, so it has to be wound back before the
    // archive can start at the first byte.
    ASSERT_EQ(headerStream->Seek(start, STREAM_SEEK_SET, nullptr), S_OK);
    ArchiveStream header(headerStream.Get());
    EXPECT_EQ(ReadHeaderStart(header), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(U32(header), 2u);
    const std::vector<ColourPage*> pages{&first, &second};
    // Each read moves the stream on, so the order of these checks is the layout of a page record.
    // One field too many or too few shifts all that follow, which is why the trace names the page.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(U16(header), 0x0200);
        EXPECT_EQ(U32(header), 0u);
        EXPECT_EQ(ReadText(header), pages[i]->title);
        // Numbers start at 0, so the second page is "Page1". The same name finds its design in
        // "@Images" and its preview in "@Bitmaps".
        EXPECT_EQ(ReadText(header), QStringLiteral("Page%1").arg(i));
        // The copies are a number in the record; three copies do not make three records, as the
        // page count of 2 above shows.
        EXPECT_EQ(U32(header), 3u);
        EXPECT_EQ(F64(header), pages[i]->width);
        EXPECT_EQ(F64(header), pages[i]->height);
        CCutMarks marks;
        ReadCutMarks(header, marks);
        EXPECT_EQ(marks, pages[i]->cutMarks);
        EXPECT_EQ(U32(header), 4u);
        EXPECT_EQ(U32(header), 0u);
        // Filled with text beforehand, so that a read which leaves the variant untouched is not
        // taken for an empty one.
        oleauto::Variant empty(QStringLiteral("not read"));
        header.ReadVariant(*empty.Receive());
        EXPECT_EQ(empty.get().vt, VT_EMPTY);
    }
    char past;
    // Nothing may follow the last page record: a read of one more byte gets none.
    EXPECT_EQ(header.Read(&past, 1), 0u);

    // The designs are the store's, and the previews lie beside them.
    ComPtr<IStorage> images = Storage(root.Get(), u"@Images");
    const ComPtr<IDesignPageStore> store =
        designenginetest::Make<IDesignPageStore>(CLSID_DesignPageStore, IID_IDesignPageStore);
    // The store has to be attached to the "@Images" storage before it can be asked for pages.
    ASSERT_EQ(store->Attach(images.Get()), S_OK);
    for (const char16_t* name : {u"Page0", u"Page1"}) {
        const oleauto::Variant key(QString::fromUtf16(name));
        EXPECT_EQ(store->Exists(key.get()), S_OK);
    }
    const ComPtr<IStream> preview = Stream(bitmaps.Get(), u"Page1");
    ASSERT_TRUE(preview);
    const QImage image = QImage::fromData(Bytes(preview.Get()));
    // The bitmap is asked for at the preview size and keeps the page's shape within it.
    EXPECT_EQ(image.width(), 373);
    // One row of play: a width of 373 at 8 by 10 inches gives 373 × 10 / 8 = 466.25 rows, while
    // the size asked for is 467.
    EXPECT_GE(image.height(), 466);
    // The middle of a 373 by 466 picture. Bounds are used instead of exact blue, so small colour
    // shifts from scaling or encoding do not fail the test.
    const QRgb centre = image.pixel(186, 233);
    EXPECT_GT(qBlue(centre), 200);
    EXPECT_LT(qRed(centre), 60);
}

// A page whose design is one item, not a page, is stored as a page holding that item.
TEST_F(PrintJobFile, AnItemThatIsNoPageIsStoredInAPageOfItsOwn)
{
    ColourPage page(QStringLiteral("Item"), Qt::red);
    // GetRootItem hands out this member, so replacing it makes the page's design a lone bitmap
    // element.
    page.root = designenginetest::NewBitmapElement(8, 8, Qt::green);
    const QString path = Run({&page});
    ASSERT_FALSE(path.isEmpty());
    const ComPtr<IStorage> root = Open(path);
    const ComPtr<IStorage> images = Storage(root.Get(), u"@Images");
    ASSERT_TRUE(images);
    const ComPtr<IDesignPageStore> store =
        designenginetest::Make<IDesignPageStore>(CLSID_DesignPageStore, IID_IDesignPageStore);
    ASSERT_EQ(store->Attach(images.Get()), S_OK);
    ComPtr<IDesignPage> stored;
    // That Open yields an IDesignPage at all shows the item was wrapped; the child count then
    // shows that the page holds just the one item.
    ASSERT_EQ(store->Open(oleauto::Variant(QStringLiteral("Page0")).get(), stored.ReleaseAndGetAddressOf()), S_OK);
    std::int32_t children = 0;
    ASSERT_EQ(stored->GetChildCount(&children), S_OK);
    EXPECT_EQ(children, 1);
}

// Reads the file with a reader that shares no code with the program. It needs /usr/bin/python3
// with the olefile module; an import error or a defect raised by olefile ends the script with a
// non-zero exit code, and its error output goes into the failure text.
TEST_F(PrintJobFile, OlefileReadsTheFile)
{
    ColourPage page(QStringLiteral("Class 1"), Qt::red);
    const QString path = Run({&page});
    ASSERT_FALSE(path.isEmpty());
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, olefile\n"
                                 "ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
                                 "print(ole.sectorsize)\n"
                                 "print(ole.openstream('@Header').read()[:15].hex())\n"
                                 "print(len(ole.openstream('@Bitmaps/Page0').read()) > 0)\n"
                                 "print(ole.exists('@Images/Page0'))\n"),
                  path});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Each print ends with a newline, so splitting four lines gives five parts, the last one
    // empty.
    EXPECT_EQ(QString::fromLatin1(python.readAllStandardOutput()).split(u'\n'),
              (QStringList{QStringLiteral("4096"), QStringLiteral("4076717840073c7072696e743e0004"),
                           QStringLiteral("True"), QStringLiteral("True"), QString()}));
}

TEST_F(PrintJobFile, WithoutPreviewsThePagesAreStoredAlone)
{
    ColourPage page(QStringLiteral("Class 1"), Qt::red);
    // True as the second argument turns the previews off.
    CPrintToScript backEnd(nullptr, true);
    const QString path = Run(backEnd, {&page});
    ASSERT_FALSE(path.isEmpty());
    const ComPtr<IStorage> root = Open(path);
    const ComPtr<IStorage> bitmaps = Storage(root.Get(), u"@Bitmaps");
    // The storage for the previews is made all the same; it just holds no stream for the page.
    ASSERT_TRUE(bitmaps);
    EXPECT_FALSE(Stream(bitmaps.Get(), u"Page0"));
}

// A cutter of the tests' own, with a header page, that keeps how its batch ended.
class TestCutter final : public CPrint::CCutter {
public:
    QString GetName() const override { return QStringLiteral("SCR"); }
    float GetStripWidth() const override { return 0.05f; }
    bool IsOtherSide() const override { return false; }
    // Hands out the address of a member: the cutter keeps ownership, and the page lives as long as
    // the cutter does.
    CPage* CreateHeaderPage(float) override { return &header; }
    void DrawBarcode(QPainter&, const qyvImage::DeviceRect&, const FrameSize&, std::int32_t) override {}
    QString GetParameters() override { return QStringLiteral("batch=12;width=4"); }
    // Passes the outcome on unchanged, so this cutter never turns a good run into a failed one.
    bool EndBatch(bool ok) override
    {
        ended.push_back(ok);
        return ok;
    }

    ColourPage header{QStringLiteral("Header"), Qt::black};
    // Gets one entry per EndBatch call, so comparing it with a single true also proves that the
    // batch ended exactly once.
    std::vector<bool> ended;
};

struct CutterCase {
    const char* name;
    bool printCutter;
};

class PrintJobCutter : public PrintJobFile, public ::testing::WithParamInterface<CutterCase> {};

TEST_P(PrintJobCutter, TheCutterHasAStreamOnlyWhenItIsOn)
{
    TestCutter* cutter = nullptr;
    // The raw pointer is taken before ownership passes to the caller, so the test can look into
    // the cutter after the run. It is valid only while the settings still hold the cutter.
    SetCutterFactory([&cutter] {
        auto made = std::make_unique<TestCutter>();
        cutter = made.get();
        return made;
    });
    GetPrintSettings().printCutter = GetParam().printCutter;
    ColourPage page(QStringLiteral("Class 1"), Qt::red);
    const QString path = Run({&page});
    ASSERT_FALSE(path.isEmpty());
    const ComPtr<IStorage> root = Open(path);
    const ComPtr<IStream> headerStream = Stream(root.Get(), u"@Header");
    ASSERT_TRUE(headerStream);
    ArchiveStream header(headerStream.Get());
    // The result is dropped: the call only moves the archive past the colour entries, up to the
    // page count.
    ReadHeaderStart(header);
    const ComPtr<IStream> cutterStream = Stream(root.Get(), u"@Cutter");
    if (!GetParam().printCutter) {
        EXPECT_FALSE(cutterStream);
        EXPECT_EQ(U32(header), 1u);
    } else {
        // The cutter's header page is the job's first page.
        EXPECT_EQ(U32(header), 2u);
        ASSERT_TRUE(cutterStream);
        ArchiveStream stream(cutterStream.Get());
        EXPECT_EQ(ReadText(stream), QStringLiteral("SCR"));
        EXPECT_EQ(ReadText(stream), QStringLiteral("batch=12;width=4"));
        // The cutter stream holds the name, the parameters and a zero, and then ends.
        EXPECT_EQ(U32(stream), 0u);
        char past;
        EXPECT_EQ(stream.Read(&past, 1), 0u);
        ASSERT_NE(cutter, nullptr);
        EXPECT_EQ(cutter->ended, std::vector<bool>{true});
        // The settings let their cutter go when they are saved.
        TemporarySettingsFolder settingsFolder;
        GetPrintSettings().Save();
    }
    // The factory refers to a local variable of this test, so it must not stay installed after it.
    SetCutterFactory({});
}

INSTANTIATE_TEST_SUITE_P(Settings, PrintJobCutter,
                         ::testing::Values(CutterCase{"On", true}, CutterCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PreviewCase {
    const char* name;
    float width;
    float height;
    QSize size;
};

class PrintJobPreview : public ::testing::TestWithParam<PreviewCase> {};

// Half a mebibyte at three bytes a pixel is 524288 / 3, about 174762 pixels. 373 × 467 = 174191
// and 418 × 418 = 174724 both stay just below that while keeping the page's shape.
TEST_P(PrintJobPreview, ThePreviewHoldsAboutHalfAMebibyteOfPixels)
{
    EXPECT_EQ(CPrintToScript::PreviewSize(GetParam().width, GetParam().height), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Pages, PrintJobPreview,
                         ::testing::Values(PreviewCase{"EightByTen", 8.0f, 10.0f, {373, 467}},
                                           PreviewCase{"Square", 4.0f, 4.0f, {418, 418}},
                                           // h × w × 3 below one: a pixel rather than a division by 0.
                                           PreviewCase{"TooSmallToMeasure", 0.1f, 0.1f, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The type says how "NoPreview" is stored. REG_NONE stands for a key that exists but lacks the
// value.
struct FlagCase {
    const char* name;
    DWORD type;
    bool noPreview;
};

class PrintJobFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(PrintJobFlag, OnlyANonZeroNumberTurnsPreviewsOff)
{
    TemporarySettingsFolder settings;
    RegKey key;
    ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Vellacord\\PrintJobFlags")), ERROR_SUCCESS);
    // A text "1" must not count as the number 1. In the last branch another value is written, so
    // the key is there and only "NoPreview" is missing.
    if (GetParam().type == REG_DWORD)
        key.SetDWORD(QStringLiteral("NoPreview"), GetParam().noPreview ? 1 : 0);
    else if (GetParam().type == REG_SZ)
        key.SetString(QStringLiteral("NoPreview"), QStringLiteral("1"));
    else
        key.SetDWORD(QStringLiteral("Other"), 1);
    EXPECT_EQ(ReadPrintJobNoPreview(), GetParam().noPreview);
}

INSTANTIATE_TEST_SUITE_P(Values, PrintJobFlag,
                         ::testing::Values(FlagCase{"One", REG_DWORD, true}, FlagCase{"Zero", REG_DWORD, false},
                                           FlagCase{"Text", REG_SZ, false}, FlagCase{"Missing", REG_NONE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    QString title;
    QString pattern;
};

class PrintJobName : public ::testing::TestWithParam<NameCase> {};

// The number is padded to four digits, 42 becoming 0042. In "School: Class 1.B" everything up to
// the colon goes as if it were a drive and ".B" as if it were an extension, which leaves " Class
// 1" with its leading space. A "?" is replaced by "_" instead.
TEST_P(PrintJobName, TheTitleIsCutLikeAPathAndMadeFitForAFileName)
{
    EXPECT_EQ(CPrintToScript::FileName(GetParam().title, 42), GetParam().pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, PrintJobName,
    ::testing::Values(NameCase{"Question", QStringLiteral("Smith? Class 1"), QStringLiteral("@Smith_ Class 1_0042.zqw")},
                      NameCase{"Drive", QStringLiteral("School: Class 1.B"), QStringLiteral("@ Class 1_0042.zqw")},
                      NameCase{"Path", QStringLiteral("D:\\Jobs\\Spring.qzh"), QStringLiteral("@Spring_0042.zqw")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintJobFile, TwoRunsMakeTwoFiles)
{
    ColourPage page(QStringLiteral("Class 1"), Qt::red);
    const QString first = Run({&page});
    const QString second = Run({&page});
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(Files().size(), 2);
    // Begin got no job, so the title part is empty and just "@", "_" and the four digits are left.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^@_\\d{4}\\.zqw$")).match(Files()[0]).hasMatch());
}

TEST_F(PrintJobFile, ARunFailingAfterTwoPagesLeavesNoFile)
{
    ColourPage first(QStringLiteral("Class 1"), Qt::red);
    ColourPage second(QStringLiteral("Class 2"), Qt::green);
    printtest::PlainPage empty(QStringLiteral("Nothing"));
    // The first two pages are there to give the run something to undo when the third fails. Run
    // returns an empty path for any failure, so it is the empty folder checked next that proves
    // the clean-up.
    EXPECT_TRUE(Run({&first, &second, &empty}).isEmpty());
    EXPECT_TRUE(Files().isEmpty());
}

// A back end whose count cannot be written, as when the disk fills at the end.
class UnpatchableBackEnd final : public CPrintToScript {
public:
    UnpatchableBackEnd()
        : CPrintToScript(nullptr, false)
    {
    }

protected:
    // Fails the way a write error would, by recording the error and returning false.
    bool PatchCounts() override { return RecordError(E_FAIL, true); }
};

TEST_F(PrintJobFile, ACountThatCannotBeSetFailsTheRunAndLeavesNoFile)
{
    ColourPage page(QStringLiteral("Class 1"), Qt::red);
    UnpatchableBackEnd backEnd;
    // The steps are called one by one instead of through Run, to show that Begin and PrintPage
    // succeed and that End(true) alone reports the failure.
    ASSERT_TRUE(backEnd.Begin(nullptr, 1));
    ASSERT_TRUE(backEnd.PrintPage(page, 1, -1));
    EXPECT_FALSE(backEnd.End(true));
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(PrintJobFile, AFolderHoldingEveryNameFailsInsteadOfTryingForEver)
{
    // Takes the names a run without a title would try, from 1 up to the limit, so Begin finds none
    // free.
    for (int n = 1; n <= CPrintToScript::kNameTries; ++n) {
        QFile taken(folder.filePath(CPrintToScript::FileName(QString(), n)));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    CPrintToScript backEnd(nullptr, false);
    EXPECT_FALSE(backEnd.Begin(nullptr, 1));
    EXPECT_EQ(backEnd.GetErrorCode(), STG_E_FILEALREADYEXISTS);
    // The count is unchanged, so the failed Begin neither added a file nor deleted one of those it
    // ran into.
    EXPECT_EQ(Files().size(), CPrintToScript::kNameTries);
    // Nobody else's file is touched.
    QFile one(folder.filePath(CPrintToScript::FileName(QString(), 1)));
    EXPECT_EQ(one.size(), 0);
}

// The entries are what ReadHeaderStart should return; they are not looked at when the run is meant
// to fail.
struct ColourCase {
    const char* name;
    std::int32_t space;
    qint64 profileBytes;
    std::vector<std::int32_t> entries;
    bool succeeds;
};

class PrintJobColours : public PrintJobFile, public ::testing::WithParamInterface<ColourCase> {};

// Without a job's own spaces the settings' bitmap space stands, with its profile file.
TEST_P(PrintJobColours, TheSettingsSpaceStandsForAJobWithoutSpaces)
{
    const QString profile = folder.filePath(QStringLiteral("profile.icc"));
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the length matters here: the file is stretched to the size wanted and holds no real
    // profile.
    ASSERT_TRUE(file.resize(GetParam().profileBytes));
    file.close();
    GetColorManagementSettings().BitmapSpace = GetParam().space;
    GetColorManagementSettings().BitmapSpaceFile = profile;
    // The profile folder lies inside the output folder: only the print-job file is counted.
    const QString output = folder.filePath(QStringLiteral("out"));
    GetPrintSettings().folderJobFile = output;
    ColourPage page(QStringLiteral("Class 1"), Qt::red);
    // Has to stand before the run, to catch the message that a refused profile brings up.
    MessageCapture messages;
    const QString path = Run({&page});
    EXPECT_EQ(!path.isEmpty(), GetParam().succeeds);
    if (!GetParam().succeeds) {
        EXPECT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(QDir(output).entryList(QDir::Files).isEmpty());
        return;
    }
    const ComPtr<IStorage> root = Open(path);
    const ComPtr<IStream> headerStream = Stream(root.Get(), u"@Header");
    ASSERT_TRUE(headerStream);
    ArchiveStream header(headerStream.Get());
    // A built-in space is its number alone, as in 0, 1. A profile file is -2 followed by the
    // file's length, as in 0, -2, 1000.
    EXPECT_EQ(ReadHeaderStart(header), GetParam().entries);
    EXPECT_EQ(U32(header), 1u);
}

// The limit is inclusive: a profile of 4194304 bytes is taken, and one byte more fails the run.
INSTANTIATE_TEST_SUITE_P(
    Spaces, PrintJobColours,
    ::testing::Values(ColourCase{"BuiltIn", 1, 0, {0, 1}, true},
                      ColourCase{"ProfileFile", -2, 1000, {0, -2, 1000}, true},
                      ColourCase{"ProfileOfFourMebibytes", -2, 4 * 1024 * 1024, {0, -2, 4 * 1024 * 1024}, true},
                      ColourCase{"ProfileTooLarge", -2, 4 * 1024 * 1024 + 1, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Create goes by the output kind in the settings, which SetUp has set to the print-job file.
TEST_F(PrintJobFile, TheFactoryMakesThePrintJobBackEnd)
{
    const std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(nullptr);
    EXPECT_NE(dynamic_cast<CPrintToScript*>(backEnd.get()), nullptr);
}

} // namespace
} // namespace tofiletest
