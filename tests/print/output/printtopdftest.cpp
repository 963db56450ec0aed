// The PDF builder and the PDF back end: pages rendered once and embedded once, their sizes,
// the names of the files, cut pieces, and runs that fail or are abandoned leaving no file.
#include "printoutputtestsupport.h"

#include "print/pdf/pdffilechecks.h"
#include "render/letterpage.h"

#include "com/classregistry.h"
#include "designengine/designengine.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/subjects/colorprofilestreams.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "imaging/bitmapinterfaces.h"
#include "imaging/engine.h"
#include "imaging/fileinterfaces.h"
#include "imaging/maskinterfaces.h"
#include "print/output/printabort.h"
#include "print/output/printingdlg.h"
#include "print/output/printtopdf.h"
#include "print/output/printtopdfbackend.h"
#include "shell/compression.h"
#include "shell/controls/dialogitem.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace printtest {
namespace {

constexpr std::int32_t kInch = qyvImage::kUnitInches;

// A job "Spring" whose folders are named by the test.
class SpringJob final : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;
    QString GetJobTitle() override { return QStringLiteral("Spring"); }
    bool FolderExists(const CObjectID&) override { return true; }
    // The owner's id serves as its name, so a test sets the name through the CObjectID alone.
    // FolderExists agrees to any id, so the lookup does not fail first.
    QString GetFolderName(const CObjectID& folder) override { return folder; }
};

// A sheet of photographs at any size, with the owners and cut marks a test gives it.
class PhotoPage final : public CPage {
public:
    // The drawing comes from the inner sheet, while size, owners and cut marks are plain members
    // that a test may change before it prints the page.
    PhotoPage(CTheDocument* document, FrameSize size, int photographs = 2)
        : CPage(document)
        , size(size)
        , m_sheet(photographs, QSize(40, 30), QSize(80, 60))
    {
    }

    FrameSize GetPageSize() override { return size; }
    ComPtr<IDesignElement> GetRootItem(std::int32_t level) override { return m_sheet.GetRootItem(level); }
    CObjectRef GetOwner() override { return owner; }
    CObjectRef GetSecondOwner() override { return secondOwner; }
    CCutMarks GetCutMarks() override { return marks; }

    FrameSize size;
    CObjectRef owner;
    CObjectRef secondOwner;
    CCutMarks marks;

private:
    rendertest::LetterPage m_sheet;
};

class PdfOutput : public ::testing::Test {
protected:
    // The factories are registered for the whole process, so once for the suite is enough.
    // EngineImage and the page rendering create their objects through them.
    static void SetUpTestSuite()
    {
        qyvImage::RegisterImagingEngine();
        RegisterDesignEngine();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_TRUE(m_output.isValid());
        // Temporary files go to a folder of the test's own, so TempFiles can show what a run left
        // behind without seeing files of other programs. The variable belongs to the process and
        // is put back in TearDown.
        m_savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        CPrintSettings& settings = GetPrintSettings();
        // The values fill Saved by position, so this list and the struct's fields must keep the
        // same order.
        m_saved = {settings.folderPdf, settings.pdfDpi, settings.cutMarksOn, settings.rerenderCopies, settings.batchPrint};
        settings.outputKind = PrintOutputKind::PdfFile;
        settings.folderPdf = m_output.path();
        // A low resolution keeps the pictures small: a letter page is 170 by 220 pixels. Tests
        // that depend on the picture's size set their own.
        settings.pdfDpi = 20;
        // With 0 the PDF is named after the job title and the owner. Tests of the running number
        // switch to 2.
        settings.filenameUse = 0;
        settings.filenamePrefix.clear();
        settings.printCutter = false;
        settings.cutMarksOn = true;
        settings.rerenderCopies = false;
        m_document.SetImpl(m_job);
        // The abort flag is global, so one left set by an earlier run would stop the first page
        // here.
        PrintAbortFlag() = false;
    }

    void TearDown() override
    {
        qputenv("TMPDIR", m_savedTemp);
        CPrintSettings& settings = GetPrintSettings();
        settings.folderPdf = m_saved.folder;
        settings.pdfDpi = m_saved.dpi;
        settings.cutMarksOn = m_saved.cutMarksOn;
        settings.rerenderCopies = m_saved.rerenderCopies;
        settings.batchPrint = m_saved.batchPrint;
        settings.filenamePrefix.clear();
        PrintAbortFlag() = false;
    }

    QStringList OutputFiles() const { return QDir(m_output.path()).entryList(QDir::Files, QDir::Name); }
    QStringList TempFiles() const { return QDir(m_temp.path()).entryList(QDir::Files, QDir::Name); }

    // A run of the pages through the driver, each with its copies; the file it leaves, which
    // the checker and the renderer accept.
    QString Run(const std::vector<std::pair<CPage*, int>>& pages, bool success = true)
    {
        // The back end lives for this one run. Its calls go in the order the driver must keep:
        // Begin with the number of pages, PrintPage for each, then End.
        CPrintToPdf backEnd(&m_document);
        EXPECT_TRUE(backEnd.Begin(nullptr, std::int32_t(pages.size())));
        for (const auto& [page, copies] : pages)
            EXPECT_TRUE(backEnd.PrintPage(*page, copies, 0));
        EXPECT_EQ(backEnd.End(success), success);
        const QStringList files = OutputFiles();
        // Anything but a single file gives an empty path, which callers notice by the path itself
        // or by the missing pages.
        if (files.size() != 1)
            return QString();
        const QString path = m_output.filePath(files.front());
        pdftest::ExpectValidPdf(path);
        return path;
    }

    CTheDocument m_document{0};
    // Built from m_document, so it must be declared after it. SetUp then hands the job to the
    // document.
    std::shared_ptr<SpringJob> m_job = std::make_shared<SpringJob>(m_document);
    PrintSettingsScope m_settings;
    QTemporaryDir m_temp;
    QTemporaryDir m_output;

private:
    struct Saved {
        QString folder;
        std::int32_t dpi;
        bool cutMarksOn;
        bool rerenderCopies;
        std::int32_t batchPrint;
    } m_saved;
    QByteArray m_savedTemp;
};

// The numbers of the file's page objects, in the page tree's order.
std::vector<int> PageNumbers(const QByteArray& file)
{
    // The pattern leans on the writer's exact layout, its CRLF line ends and tabs. If the layout
    // changes, nothing matches and the list comes back empty.
    const QRegularExpression kids(QStringLiteral("/Type /Pages\r\n\t/Kids \\[ ((?:\\d+ 0 R )*)\\]"));
    // Latin-1 turns each byte into one character, so binary streams in the file cannot upset the
    // decoding.
    const QString text = QString::fromLatin1(file.constData(), file.size());
    std::vector<int> numbers;
    // "4 0 R 9 0 R " splits into "4", "9" and an empty rest, which is skipped.
    for (const QString& number : kids.match(text).captured(1).split(QStringLiteral(" 0 R "), Qt::SkipEmptyParts))
        numbers.push_back(number.toInt());
    return numbers;
}

QByteArray MediaBox(const QByteArray& file, int page)
{
    const QByteArray text = pdftest::ObjectText(file, page);
    const int start = text.indexOf("/MediaBox ");
    // "/MediaBox " is 10 characters long, so the text begins at start + 10. The length, end -
    // start - 9, takes in the closing bracket.
    return text.mid(start + 10, text.indexOf("]", start) - start - 9);
}

// The page's content, decompressed.
QByteArray ContentOf(const QByteArray& file, int page)
{
    // Follows the page's /Contents reference to the stream object and unpacks what lies between
    // its keywords.
    const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    const QByteArray pageText = pdftest::ObjectText(file, page);
    const int number = contents.match(QString::fromLatin1(pageText)).captured(1).toInt();
    const QByteArray stream = pdftest::ObjectText(file, number);
    // Skips "stream" and its CRLF, 8 bytes together.
    const int start = stream.indexOf("stream\r\n") + 8;
    // The end is searched from the back, because the compressed bytes might by chance hold the
    // same sequence.
    const QByteArray data = stream.mid(start, stream.lastIndexOf("\r\nendstream") - start);
    const std::vector<std::uint8_t> text =
        UncompressBytes(reinterpret_cast<const std::uint8_t*>(data.constData()), std::uint32_t(data.size()));
    return QByteArray(reinterpret_cast<const char*>(text.data()), int(text.size()));
}

// The engine holding the pixels.
ComPtr<qyvImage::IImage> EngineImage(QImage pixels)
{
    ComPtr<qyvImage::IImage> image;
    EXPECT_EQ(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IImage,
                               reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())),
              S_OK);
    ComPtr<qyvImage::IImageBitmap> taker;
    EXPECT_EQ(image->QueryInterface(qyvImage::IID_IImageBitmap, reinterpret_cast<void**>(taker.ReleaseAndGetAddressOf())), S_OK);
    // The engine gets the address of the by-value parameter, so the caller's QImage stays as it
    // was and can be used for further pictures.
    EXPECT_EQ(taker->TakeBitmap(&pixels), S_OK);
    return image;
}

TEST_F(PdfOutput, ALetterPageAt300DpiIsOnePictureFillingItsPoints)
{
    // 8.5 by 11 inches at 300 dpi make 2550 by 3300 pixels, and at 72 points to the inch 612 by
    // 792 points. The resolution changes the picture but not the page.
    GetPrintSettings().pdfDpi = 300;
    PhotoPage page(&m_document, {kInch, 8.5, 11, 0});
    const QString path = Run({{&page, 1}});
    ASSERT_FALSE(path.isEmpty());
    const QByteArray file = pdftest::FileBytes(path);
    EXPECT_TRUE(file.contains("/Width 2550\r\n\t/Height 3300\r\n"));
    const std::vector<int> pages = PageNumbers(file);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(MediaBox(file, pages[0]), QByteArray("[ 0.0 0.0 612.0 792.0 ]"));
    // A PDF image fills a unit square, so the matrix scales it by the page's width and height in
    // points, with no offset.
    EXPECT_EQ(ContentOf(file, pages[0]), QByteArray("q\r\n612 0 0 792 0 0 cm\r\n/Img1 Do\r\nQ\r\n"));
    // Drawn at 10 dpi the page must measure 85 by 110 pixels, a check of the page size that does
    // not rely on the file's text.
    const QImage shown = pdftest::RenderPage(path, 1, 10);
    EXPECT_EQ(shown.size(), QSize(85, 110));
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u',').toStdString();
}

TEST_F(PdfOutput, AMillimetrePageIsTruncatedToWholePoints)
{
    // 210 mm are 595.28 points and 297 mm are 841.89. Rounding would give 842 for the height, so
    // this size tells truncation from rounding.
    PhotoPage page(&m_document, {qyvImage::kUnitMillimetres, 210, 297, 0});
    const QByteArray file = pdftest::FileBytes(Run({{&page, 1}}));
    const std::vector<int> pages = PageNumbers(file);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(MediaBox(file, pages[0]), QByteArray("[ 0.0 0.0 595.0 841.0 ]"));
}

// The parameter is the rerenderCopies setting.
class RepeatedPage : public PdfOutput, public ::testing::WithParamInterface<bool> {};

TEST_P(RepeatedPage, EmbedsOnePictureEvenWhenRenderedAgain)
{
    GetPrintSettings().rerenderCopies = GetParam();
    PhotoPage page(&m_document, {kInch, 8.5, 11, 0});
    // The same page is printed twice, with 1 and 2 copies, which makes three pages in the file
    // that must all draw one picture object.
    const QString path = Run({{&page, 1}, {&page, 2}});
    const QByteArray file = pdftest::FileBytes(path);
    EXPECT_EQ(file.count("/Subtype /Image"), 1);
    EXPECT_EQ(PageNumbers(file).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Copies, RepeatedPage, ::testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "Rerendered" : "ByDigest"); });

// The pattern is a regular expression for the whole file name, so brackets and dots in it are
// escaped.
struct NameCase {
    const char* name;
    std::int32_t ownerKind;
    const char* owner;
    const char* pattern;
};

class PdfFileName : public PdfOutput, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PdfFileName, ComesFromTheTitleAndTheOwner)
{
    const NameCase& c = GetParam();
    PhotoPage page(&m_document, {kInch, 2, 2, 0}, 1);
    page.owner = CObjectRef(c.ownerKind, CObjectID(QString::fromUtf8(c.owner)));
    const QString path = Run({{&page, 1}});
    // Anchored at both ends, so an extra number or a leftover part of a path in the name fails the
    // match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1$").arg(QString::fromUtf8(c.pattern))).match(QFileInfo(path).fileName()).hasMatch())
        << path.toStdString();
    // An owner such as "a/../b" must not move the file: its slashes become underscores and the
    // file stays directly in the output folder.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(m_output.path()).absoluteFilePath());
}

// With an owner the name is the title and the owner in brackets. Without one, an underscore and
// four digits take the owner's place.
INSTANTIATE_TEST_SUITE_P(Owners, PdfFileName,
    ::testing::Values(NameCase{"OneOwner", CObjectRef::kFolder, "Class 3", "Spring \\(Class 3\\)\\.pdf"},
        NameCase{"NoOwner", CObjectRef::kNone, "", "Spring_\\d{4}\\.pdf"},
        NameCase{"OwnerWithSeparatorsStaysInTheFolder", CObjectRef::kFolder, "a/../b", "Spring \\(a_\\.\\._b\\)\\.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PdfOutput, ATakenNameGetsTheNextNumber)
{
    PhotoPage page(&m_document, {kInch, 2, 2, 0}, 1);
    page.owner = CObjectRef(CObjectRef::kFolder, CObjectID(QStringLiteral("name")));
    // Both runs have the same title and owner and so want the same name. The second finds it taken
    // and puts 2 before the extension, leaving the first file as it is.
    for (int run = 0; run < 2; ++run) {
        CPdf pdf(&m_document);
        pdf.Begin();
        pdf.AddPage(page, {kInch, 1, 1, 2, 2, 0}, 1);
        pdf.Finish(true);
    }
    EXPECT_EQ(OutputFiles(), (QStringList{QStringLiteral("Spring (name).pdf"), QStringLiteral("Spring (name)2.pdf")}));
}

TEST_F(PdfOutput, SequentialNumbersSkipFilesThatExist)
{
    CPrintSettings& settings = GetPrintSettings();
    settings.filenameUse = 2;
    settings.nextNumber = 7;
    // Empty files are enough, since it is their existence that makes a name taken.
    for (const char* taken : {"7.pdf", "8.pdf"}) {
        QFile file(m_output.filePath(QString::fromLatin1(taken)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CPdf pdf(&m_document);
    pdf.Begin();
    // From 7 the search passes 7 and 8 and settles on 9. The setting is left at 10, one past the
    // number used, so the next run need not try the taken ones again.
    EXPECT_EQ(pdf.Finish(true), m_output.path() + QStringLiteral("/9.pdf"));
    EXPECT_EQ(settings.nextNumber, 10);
}

// The print setup's prefix leads the name of the PDF file as it leads the bitmap files',
// whichever way the rest is made, and never leads it out of the folder.
TEST_F(PdfOutput, TheFileNamePrefixLeadsTheName)
{
    CPrintSettings& settings = GetPrintSettings();
    const struct {
        const char* prefix;
        std::int32_t use;
        const char* name;
    } cases[] = {
        {"Class_", 2, "Class_1.pdf"},
        {"Proof ", 0, "Proof Spring (name).pdf"},
        {"../up/", 2, ".._up_2.pdf"},
    };
    // Set once for all cases: the first uses 1, the second is named by title and owner and uses
    // none, so the third gets 2.
    settings.nextNumber = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        // The slashes of "../up/" become underscores, giving ".._up_". The dots may stay, as
        // without a separator they are no step to another folder.
        settings.filenamePrefix = QString::fromLatin1(c.prefix);
        settings.filenameUse = c.use;
        PhotoPage page(&m_document, {kInch, 2, 2, 0}, 1);
        page.owner = CObjectRef(CObjectRef::kFolder, CObjectID(QStringLiteral("name")));
        CPdf pdf(&m_document);
        pdf.Begin();
        pdf.AddPage(page, {kInch, 1, 1, 2, 2, 0}, 1);
        EXPECT_EQ(pdf.Finish(true), m_output.path() + QLatin1Char('/') + QString::fromLatin1(c.name));
    }
}

TEST_F(PdfOutput, AFileNotKeptLeavesNothingInEitherFolder)
{
    PhotoPage page(&m_document, {kInch, 2, 2, 0}, 1);
    CPdf pdf(&m_document);
    pdf.Begin();
    pdf.AddPage(page, {kInch, 1, 1, 2, 2, 0}, 1);
    // Finish(false) throws the file away and returns an empty path in place of a name.
    EXPECT_EQ(pdf.Finish(false), QString());
    EXPECT_TRUE(TempFiles().isEmpty());
    EXPECT_TRUE(OutputFiles().isEmpty());
}

// The engine's masks are opaque at 255; what they clear must show the paper.
TEST_F(PdfOutput, AMaskedPictureShowsOnlyItsOpaquePart)
{
    QImage red(40, 20, QImage::Format_RGB888);
    red.fill(Qt::red);
    QImage levels(40, 20, QImage::Format_RGB888);
    levels.fill(Qt::black);
    // The left half stays black and the right half, columns 20 to 39, becomes white, so the
    // picture should show from column 20 on.
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            levels.setPixel(x, y, qRgb(255, 255, 255));
    const ComPtr<qyvImage::IImage> picture = EngineImage(red);
    ComPtr<qyvImage::IImageMask> mask;
    // The mask interface is asked of the picture itself, so setting a mask through it changes what
    // AddEngineImage reads from that picture.
    ASSERT_EQ(picture->QueryInterface(qyvImage::IID_IImageMask, reinterpret_cast<void**>(mask.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(mask->SetMaskImage(EngineImage(levels).Get()), S_OK);

    CPdf pdf(&m_document);
    pdf.Begin();
    pdf.AddPicturePage(pdf.AddEngineImage(picture.Get()), 40, 20, 1);
    const QString path = pdf.Finish(true);
    const QByteArray file = pdftest::FileBytes(path);
    // In PDF a Decode of [ 1 0 ] turns the samples round, so a stored 0 is opaque. The engine's
    // 255 therefore has to arrive in the stream as 0.
    EXPECT_TRUE(file.contains("/ColorSpace /DeviceGray\r\n\t/S /Alpha\r\n\t/Decode [ 1 0 ]"));
    EXPECT_TRUE(file.contains("/SMask "));
    pdftest::ExpectValidPdf(path);
    // The page is 40 by 20 points, so at 72 dpi one pixel stands for one point and the mask's
    // columns can be read off directly.
    const QImage shown = pdftest::RenderPage(path, 1, 72).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(40, 20));
    const QRgb cleared = shown.pixel(5, 10);
    const QRgb opaque = shown.pixel(35, 10);
    // Green tells paper from picture: white has much of it and red almost none. Both samples lie
    // 15 columns from the mask's edge, and the wide limits allow for small shifts in rendering.
    EXPECT_GT(qGreen(cleared), 200) << std::hex << cleared;
    EXPECT_GT(qRed(opaque), 200) << std::hex << opaque;
    EXPECT_LT(qGreen(opaque), 60) << std::hex << opaque;
}

// Without a file reader the writer can embed no picture; the page must fail, not draw a
// resource that no dictionary names.
TEST_F(PdfOutput, APictureTheWriterCannotReadFailsThePage)
{
    // Replaces the reader's factory for the whole process with one that creates nothing.
    RegisterClassFactory(qyvImage::CLSID_ImageFileReader, [](REFIID, void** ppv) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
    PhotoPage page(&m_document, {kInch, 2, 2, 0}, 1);
    CPrintToPdf backEnd(&m_document);
    ASSERT_TRUE(backEnd.Begin(nullptr, 1));
    // EXPECT instead of ASSERT, so that a failure here still reaches the next line, which brings
    // the real reader back for the tests that follow.
    EXPECT_FALSE(backEnd.PrintPage(page, 1, 0));
    qyvImage::RegisterImagingEngine();
    EXPECT_TRUE(backEnd.HasError());
    // After a failed page the run ends without success, and End says so too.
    EXPECT_FALSE(backEnd.End(false));
    EXPECT_TRUE(OutputFiles().isEmpty());
}

// A run that printed no page (each was left out for want of a design) ends well but keeps no
// file: a PDF without pages is refused by every reader.
TEST_F(PdfOutput, ARunWithoutPagesKeepsNoFile)
{
    CPrintToPdf backEnd(&m_document);
    ASSERT_TRUE(backEnd.Begin(nullptr, 1));
    // End reports success although nothing was written. CPdf used directly does keep a file
    // without pages, as other tests here rely on, so the back end has to make this decision.
    EXPECT_TRUE(backEnd.End(true));
    EXPECT_TRUE(OutputFiles().isEmpty());
    EXPECT_TRUE(TempFiles().isEmpty());
}

// Blank pages of the same area hold the same pixel bytes whatever their shape.
TEST_F(PdfOutput, PicturesOfEqualBytesButAnotherShapeAreEmbeddedApart)
{
    // Both pictures hold 2400 white bytes: 40 x 20 x 3 and 20 x 40 x 3, with rows of 120 and 60
    // bytes that need no padding. A comparison of the bytes alone would take them for one picture.
    QImage wide(40, 20, QImage::Format_RGB888);
    wide.fill(Qt::white);
    QImage tall(20, 40, QImage::Format_RGB888);
    tall.fill(Qt::white);
    CPdf pdf(&m_document);
    pdf.Begin();
    const pdf::ImageRef first = pdf.AddEngineImage(EngineImage(wide).Get());
    const pdf::ImageRef second = pdf.AddEngineImage(EngineImage(tall).Get());
    EXPECT_NE(first.object, second.object);
    // Just the tall picture is placed on a page, and its own width of 20 must be in the file.
    pdf.AddPicturePage(second, 20, 40, 1);
    const QString path = pdf.Finish(true);
    EXPECT_TRUE(pdftest::FileBytes(path).contains("/Width 20\r\n"));
    pdftest::ExpectValidPdf(path);
}

// The pixels alone do not tell a picture: under another mask it shows something else.
TEST_F(PdfOutput, PicturesOfEqualPixelsShareOnlyUnderAnEqualMask)
{
    QImage red(40, 20, QImage::Format_RGB888);
    red.fill(Qt::red);
    // Makes a new engine picture at each call, so two equal results can be matched by their
    // content but not by being the same object. The mask lets the picture show from column
    // opaqueFrom to the right edge.
    const auto masked = [&red](int opaqueFrom) {
        QImage levels(40, 20, QImage::Format_RGB888);
        levels.fill(Qt::black);
        for (int y = 0; y < 20; ++y)
            for (int x = opaqueFrom; x < 40; ++x)
                levels.setPixel(x, y, qRgb(255, 255, 255));
        const ComPtr<qyvImage::IImage> picture = EngineImage(red);
        ComPtr<qyvImage::IImageMask> mask;
        EXPECT_EQ(picture->QueryInterface(qyvImage::IID_IImageMask, reinterpret_cast<void**>(mask.ReleaseAndGetAddressOf())), S_OK);
        EXPECT_EQ(mask->SetMaskImage(EngineImage(levels).Get()), S_OK);
        return picture;
    };
    CPdf pdf(&m_document);
    pdf.Begin();
    const pdf::ImageRef unmasked = pdf.AddEngineImage(EngineImage(red).Get());
    const pdf::ImageRef left = pdf.AddEngineImage(masked(20).Get());
    const pdf::ImageRef right = pdf.AddEngineImage(masked(10).Get());
    // The same pixels under the same mask as the first "left", but in another object: this one
    // must share.
    const pdf::ImageRef leftAgain = pdf.AddEngineImage(masked(20).Get());
    EXPECT_NE(unmasked.object, left.object);
    EXPECT_NE(left.object, right.object);
    EXPECT_EQ(leftAgain.object, left.object);
    // The order of the pages matters below: page 1 is opaque from column 20, page 2 from column
    // 10, and column 15 lies between them.
    pdf.AddPicturePage(left, 40, 20, 1);
    pdf.AddPicturePage(right, 40, 20, 1);
    const QString path = pdf.Finish(true);
    pdftest::ExpectValidPdf(path);
    const QImage first = pdftest::RenderPage(path, 1, 72).convertToFormat(QImage::Format_RGB32);
    const QImage second = pdftest::RenderPage(path, 2, 72).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(second.size(), QSize(40, 20));
    // Between the two masks' edges the first page shows the paper, the second the picture.
    EXPECT_GT(qGreen(first.pixel(15, 10)), 200) << std::hex << first.pixel(15, 10);
    EXPECT_LT(qGreen(second.pixel(15, 10)), 60) << std::hex << second.pixel(15, 10);
}

// The umask of the process for the guard's life.
class UmaskGuard {
public:
    // umask sets the new mask and returns the old one in a single call, which the destructor puts
    // back.
    explicit UmaskGuard(mode_t mask)
        : m_before(::umask(mask))
    {
    }
    ~UmaskGuard() { ::umask(m_before); }
    // A copy would put the mask back a second time, perhaps after another guard had set its own.
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t m_before;
};

// The file grew as a private temporary file; in the PDF folder it is the user's like any
// new file, and a second Finish finds nothing left to do.
TEST_F(PdfOutput, AKeptFileHasANewFilesModeAndOutlivesASecondFinish)
{
    // A new file asks for 0666, and the mask 022 takes away the write bits of group and others,
    // leaving 0644. Fixing the mask makes the result independent of the user's shell.
    const UmaskGuard umask(022);
    CPdf pdf(&m_document);
    pdf.Begin();
    const QString path = pdf.Finish(true);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // 07777 keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    QString again;
    // The second call neither raises nor names a file, and the first call's file must still be
    // there afterwards.
    EXPECT_NO_THROW(again = pdf.Finish(true));
    EXPECT_EQ(again, QString());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(TempFiles().isEmpty());
}

// A job whose profile for the image sets reads as the test says.
class ProfileJob final : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;
    // Claims a profile for whichever image set is asked about, so that Begin goes on to read it
    // through the function below.
    std::int32_t GetImageColorSpace(std::int32_t) override { return -2; }
    bool ReadImageColorProfile(ColorProfileStreamOut& sink, std::int32_t) override { return read(sink); }

    // Must be set before Begin: calling an empty std::function raises std::bad_function_call.
    std::function<bool(ColorProfileStreamOut&)> read;
};

struct ProfileReadCase {
    const char* name;
    std::function<bool(ColorProfileStreamOut&)> read;
};

class UnreadableProfile : public PdfOutput, public ::testing::WithParamInterface<ProfileReadCase> {};

// Bytes of a profile read part way, or none, are no colour space: the file goes without it.
TEST_P(UnreadableProfile, IsLeftOutOfTheFile)
{
    const auto job = std::make_shared<ProfileJob>(m_document);
    job->read = GetParam().read;
    // Takes the place of the SpringJob that SetUp gave the document.
    m_document.SetImpl(job);
    CPdf pdf(&m_document);
    pdf.Begin();
    const QString path = pdf.Finish(true);
    EXPECT_FALSE(pdftest::FileBytes(path).contains("/ICCBased"));
    pdftest::ExpectQpdfAccepts(path);
}

// The first case hands over 4 bytes and then reports failure; the second reports success but hands
// over nothing. So neither bytes without success nor success without bytes may count as a profile.
INSTANTIATE_TEST_SUITE_P(Reads, UnreadableProfile,
                         ::testing::Values(ProfileReadCase{"FailingPartWay",
                                                           [](ColorProfileStreamOut& sink) {
                                                               sink.Write("acsp", 4);
                                                               return false;
                                                           }},
                                           ProfileReadCase{"GivingNothing", [](ColorProfileStreamOut&) { return true; }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A start that raises gets no Finish from the driver; the file it began must not stay.
TEST_F(PdfOutput, AStartThatRaisesLeavesNoTemporaryFile)
{
    const auto job = std::make_shared<ProfileJob>(m_document);
    // The return type is written out because the body only throws. It would otherwise be deduced
    // as void, which does not fit a function returning bool.
    job->read = [](ColorProfileStreamOut&) -> bool {
        throw CMyException(E_FAIL, QStringLiteral("The job cannot be read."));
    };
    m_document.SetImpl(job);
    {
        // The inner block destroys the PDF before the folders are looked at. No Finish is called,
        // so the clean-up has to come from the destructor.
        CPdf pdf(&m_document);
        EXPECT_THROW(pdf.Begin(), CMyException);
    }
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u',').toStdString();
    EXPECT_TRUE(OutputFiles().isEmpty());
}

// --- the back end ---------------------------------------------------------------------------

TEST_F(PdfOutput, CutPiecesBecomePagesOfTheirSizeInPieceOrderWithTheirCopies)
{
    PhotoPage page(&m_document, {kInch, 8.5, 11, 0});
    page.marks.m_unit = kInch;
    // Cuts at 3 and 6 inches divide the 8.5 inches into pieces of 3, 3 and 2.5 inches, which are
    // 216, 216 and 180 points wide at the full height of 792.
    page.marks.m_marks = {{3.0, true, false}, {6.0, true, false}};
    const QString path = Run({{&page, 2}});
    const QByteArray file = pdftest::FileBytes(path);
    EXPECT_EQ(file.count("/Subtype /Image"), 3);
    // Six pages but three compressed streams: the two copies of a piece share their content as
    // well as their picture.
    EXPECT_EQ(file.count("/Filter /FlateDecode"), 3);
    const std::vector<int> pages = PageNumbers(file);
    ASSERT_EQ(pages.size(), 6u);
    // One box for each piece. The copies of a piece follow each other, so page i belongs to piece
    // i / 2.
    const QByteArray boxes[] = {"[ 0.0 0.0 216.0 792.0 ]", "[ 0.0 0.0 216.0 792.0 ]", "[ 0.0 0.0 180.0 792.0 ]"};
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(MediaBox(file, pages[i]), boxes[i / 2]) << i;
    // Each piece's copies show its own picture, and the pieces differ.
    EXPECT_EQ(pdftest::ObjectText(file, pages[0]), pdftest::ObjectText(file, pages[1]));
    EXPECT_NE(pdftest::ObjectText(file, pages[0]), pdftest::ObjectText(file, pages[2]));
}

struct CutCase {
    const char* name;
    bool cutMarksOn;
    bool printCutter;
    bool marks;
    const char* box;
};

class CutChoice : public PdfOutput, public ::testing::WithParamInterface<CutCase> {};

// The first page's box is enough to tell the outcomes apart: a cut at 3 inches makes it 216 points
// wide, a whole page stays at 612.
TEST_P(CutChoice, DecidesBetweenTheWholePageAndItsPieces)
{
    const CutCase& c = GetParam();
    GetPrintSettings().cutMarksOn = c.cutMarksOn;
    GetPrintSettings().printCutter = c.printCutter;
    PhotoPage page(&m_document, {kInch, 8.5, 11, 0});
    page.marks.m_unit = kInch;
    if (c.marks)
        page.marks.m_marks = {{3.0, true, false}};
    const QByteArray file = pdftest::FileBytes(Run({{&page, 1}}));
    const std::vector<int> pages = PageNumbers(file);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(MediaBox(file, pages[0]), QByteArray(c.box));
}

// The cutter counts on pieces even where no mark is set, and then the single piece has the size of
// the whole page.
INSTANTIATE_TEST_SUITE_P(Settings, CutChoice,
    ::testing::Values(CutCase{"CutMarksOffWritesThePageWhole", false, false, true, "[ 0.0 0.0 612.0 792.0 ]"},
        CutCase{"CutMarksOnCutsThePage", true, false, true, "[ 0.0 0.0 216.0 792.0 ]"},
        CutCase{"TheCutterWithoutMarksGivesTheOnePiece", true, true, false, "[ 0.0 0.0 612.0 792.0 ]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PdfOutput, AFolderThatCannotBeMadeFailsTheStart)
{
    // A plain file stands where a parent folder would be needed. That stops the folder from being
    // made whatever rights the user has, which a write-protected folder would not do for root.
    QFile blocker(m_output.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = m_output.filePath(QStringLiteral("file/pdf"));
    GetPrintSettings().folderPdf = folder;
    MessageCapture messages;
    CPrintToPdf backEnd(&m_document);
    EXPECT_FALSE(backEnd.Begin(nullptr, 1));
    // Begin just returns false; the message comes out when the error is reported, and it names the
    // folder that was asked for.
    backEnd.ReportError();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Unable to create directory ") + folder});
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(PdfOutput, TheDialogShowsTheFileBeingWrittenNotTheOneBefore)
{
    PhotoPage page(&m_document, {kInch, 2, 2, 0}, 1);
    CPrintingDlg progress(0);
    // Looks the label up at each call, so it gives the text of that moment.
    const auto fileText = [&progress] {
        return static_cast<QLabel*>(FindDialogItem(&progress, CPrintingDlg::IDC_FILE))->text();
    };
    // One back end serves both batches, so the second Begin has to replace the finished file's
    // name that the first End left in the label.
    CPrintToPdf backEnd(&m_document);
    // One batch after another, as when the groups print one at a time.
    for (int batch = 0; batch < 2; ++batch) {
        ASSERT_TRUE(backEnd.Begin(&progress, 1));
        // While pages are written the label names the temporary file; after End it names the file
        // in the output folder.
        EXPECT_TRUE(TempFiles().contains(fileText())) << batch << ": " << fileText().toStdString();
        EXPECT_FALSE(OutputFiles().contains(fileText())) << batch;
        EXPECT_TRUE(backEnd.PrintPage(page, 1, 0));
        EXPECT_TRUE(backEnd.End(true));
        EXPECT_TRUE(OutputFiles().contains(fileText())) << batch << ": " << fileText().toStdString();
    }
    // Both batches have the same title and owner, so the second file must take another name
    // instead of replacing the first.
    EXPECT_EQ(OutputFiles().size(), 2);
}

TEST_F(PdfOutput, AnAbortedRunLeavesNoFile)
{
    PhotoPage page(&m_document, {kInch, 2, 2, 0}, 1);
    CPrintToPdf backEnd(&m_document);
    ASSERT_TRUE(backEnd.Begin(nullptr, 2));
    EXPECT_TRUE(backEnd.PrintPage(page, 1, 0));
    // The flag is raised between two pages, when the file already holds one. The next page is
    // refused, and the finished one must not survive as a partial PDF.
    PrintAbortFlag() = true;
    EXPECT_FALSE(backEnd.PrintPage(page, 1, 1));
    EXPECT_FALSE(backEnd.End(false));
    EXPECT_TRUE(OutputFiles().isEmpty());
    EXPECT_TRUE(TempFiles().isEmpty());
}

// Files may grow only so far while it lives: writes past the limit fail as on a full disk.
class FileSizeLimit {
public:
    // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the code under test can handle.
    explicit FileSizeLimit(rlim_t bytes)
        : m_previousSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        // Just the soft limit is lowered. A process may raise that again up to the hard limit
        // without special rights, so the destructor can undo it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal's handler, so no write can meet the small limit
        // with the default action in force.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previousSignal)(int);
};

TEST_F(PdfOutput, OutputThatFailsToWriteLeavesNoFileAndReportsTheError)
{
    GetPrintSettings().pdfDpi = 100;
    PhotoPage first(&m_document, {kInch, 4, 4, 0});
    // The pages differ in height so that their pictures differ. Equal ones would be embedded once,
    // and the file would not outgrow a single picture.
    PhotoPage second(&m_document, {kInch, 4, 3.5, 0});
    // The whole file's size, from a run that may write freely.
    const qint64 whole = QFileInfo(Run({{&first, 1}, {&second, 1}})).size();
    ASSERT_GT(whole, 0);
    // Clears the output folder, so that a file found there at the end could come only from the
    // failing run.
    ASSERT_TRUE(QFile::remove(m_output.filePath(OutputFiles().front())));

    MessageCapture messages;
    CPrintToPdf backEnd(&m_document);
    ASSERT_TRUE(backEnd.Begin(nullptr, 2));
    {
        // Each picture fits under the limit; the file holding both does not.
        const FileSizeLimit limit(rlim_t(whole * 3 / 4));
        // Both pages still succeed under the limit; the failure shows at End, which must return
        // false although it was asked to keep the file.
        EXPECT_TRUE(backEnd.PrintPage(first, 1, 0));
        EXPECT_TRUE(backEnd.PrintPage(second, 1, 1));
        EXPECT_FALSE(backEnd.End(true));
    }
    // Called after the limit is lifted. The capture must then hold this one message and no other.
    backEnd.ReportError();
    EXPECT_TRUE(OutputFiles().isEmpty());
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u',').toStdString();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The PDF file could not be written whole.")});
}

} // namespace
} // namespace printtest
