// The file reader and what an image loads beyond its first picture: the pictures a file holds
// and their sizes, text tags, a chosen picture, load progress and a barcode in the picture.
#include "imagingtestsupport.h"
#include "support/picturefiles/picturefiles.h"

#include "com/classregistry.h"
#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "imaging/engine.h"
#include "imaging/fileinterfaces.h"
#include "imaging/interfaces.h"
#include "oleauto/bstr.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace imagingtest {
namespace {

using namespace qyvImage;

// Shared ground for the tests below: a registered engine, a temporary folder for the files each
// test writes, and short helpers to open a reader and read its tags.
class FileReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterImagingEngine();
        // A fatal failure in SetUp keeps the test body from running, so no test works with paths
        // in a folder that could not be made.
        ASSERT_TRUE(folder.isValid());
    }

    QString PathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    static ComPtr<IImageFileReader> Reader()
    {
        ComPtr<IImageFileReader> reader;
        // The function returns a value, and GoogleTest's ASSERT macros work only in functions
        // returning void, so a failure is recorded with EXPECT and the pointer is returned as it
        // is.
        EXPECT_EQ(CoCreateInstance(CLSID_ImageFileReader, nullptr, CLSCTX_INPROC_SERVER, IID_IImageFileReader,
                                   reinterpret_cast<void**>(reader.ReleaseAndGetAddressOf())),
                  S_OK);
        return reader;
    }

    // Gives the string's own buffer without a copy. A temporary such as the result of PathOf lives
    // to the end of the full expression, which covers the call it is passed to, but the pointer
    // must not be stored.
    static const char16_t* Utf16(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

    static QString Tag(IImageFileReader* reader, std::int32_t tag)
    {
        const ComPtr<IImageMetadata> metadata = Ask<IImageMetadata>(reader, IID_IImageMetadata);
        VARIANT value;
        VariantInit(&value);
        EXPECT_EQ(metadata->GetTextTag(tag, &value), S_OK);
        const QString text = value.vt == VT_BSTR ? oleauto::ToQString(value.bstrVal) : QStringLiteral("<none>");
        // Frees the string in the variant, so the text has to be taken out before this.
        VariantClear(&value);
        return text;
    }

    QTemporaryDir folder;
};

TEST_F(FileReading, ATiffTellsItsPagesAndTheChosenPageLoads)
{
    const QString path = PathOf("pages.tif");
    // The three sizes differ, so a size is enough to tell which page was loaded, and the page
    // chosen later is neither the first nor the last.
    ASSERT_TRUE(picturefiles::WriteTiff(path, {QSize(40, 30), QSize(120, 90), QSize(60, 45)},
                                        QStringLiteral("Auxiliary=123(7),A,B;")));
    const ComPtr<IImageFileReader> reader = Reader();
    ASSERT_EQ(reader->Open(Utf16(path)), S_OK);
    std::int32_t count = 0;
    ASSERT_EQ(reader->GetPictureCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    std::vector<std::pair<int, int>> sizes;
    for (std::int32_t index = 0; index < count; ++index) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        ASSERT_EQ(reader->GetPictureSize(index, &width, &height), S_OK);
        sizes.emplace_back(width, height);
    }
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{40, 30}, {120, 90}, {60, 45}}));
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Valid indexes are 0 to count - 1; with three pages, 3 is the first one refused.
    EXPECT_EQ(reader->GetPictureSize(3, &width, &height), E_INVALIDARG);
    EXPECT_EQ(Tag(reader.Get(), kTagImageDescription), "Auxiliary=123(7),A,B;");

    const ComPtr<IBitmapPersist> image = NewImage();
    const ComPtr<IImageFileLoad> load = Ask<IImageFileLoad>(image.Get(), IID_IImageFileLoad);
    ASSERT_EQ(load->LoadPictureOfSize(Utf16(path), 120, 90, 0), S_OK);
    EXPECT_EQ(ShapeOf(image.Get()), (Shape{120, 90, 24}));
    // No page is 10 by 10. Besides failing, the call empties the image, which held the 120 by 90
    // page until now; callers cannot count on keeping the old picture after a failed load.
    EXPECT_EQ(load->LoadPictureOfSize(Utf16(path), 10, 10, 0), E_CANNOT_OPEN_IMAGE_FILE);
    EXPECT_EQ(ShapeOf(image.Get()), (Shape{0, 0, 0}));
}

TEST_F(FileReading, AJpegGivesItsUserCommentWithoutTheCodePrefix)
{
    const QString path = PathOf("comment.jpg");
    // In EXIF, a user comment starts with eight bytes naming its character code. The text read
    // back must begin after them, at the slash.
    ASSERT_TRUE(picturefiles::WriteJpeg(path, QSize(64, 48), Qt::gray, QStringLiteral("/%Fclass 1,extra")));
    const ComPtr<IImageFileReader> reader = Reader();
    ASSERT_EQ(reader->Open(Utf16(path)), S_OK);
    EXPECT_EQ(Tag(reader.Get(), kTagUserComment), "/%Fclass 1,extra");
    EXPECT_EQ(Tag(reader.Get(), kTagImageDescription), "<none>");
    std::int64_t size = 0;
    ASSERT_EQ(reader->GetDataSize(&size), S_OK);
    // The data size is that of the whole file on disk, not that of the decoded pixels.
    EXPECT_EQ(size, QFileInfo(path).size());
}

TEST_F(FileReading, OpenTellsAMissingFileFromANonPicture)
{
    const QString text = PathOf("notes.txt");
    ASSERT_TRUE(picturefiles::WriteText(text, "no picture here"));
    // A JPEG's first marker and nothing after it: the reader takes it for a JPEG whose header
    // it cannot read, and tells no pixel format for it.
    const QString broken = PathOf("broken.jpg");
    ASSERT_TRUE(picturefiles::WriteText(broken, QByteArray("\xFF\xD8\xFF\xE0 not a picture", 20)));
    const ComPtr<IImageFileReader> reader = Reader();
    // One reader is used for three failing calls. A missing file has its own error code, while a
    // file that exists but cannot be read as a picture gives the other, whether it is plain text
    // or a damaged JPEG.
    EXPECT_EQ(reader->Open(Utf16(PathOf("gone.jpg"))), E_CANNOT_FIND_IMAGE_FILE);
    EXPECT_EQ(reader->Open(Utf16(text)), E_CANNOT_OPEN_IMAGE_FILE);
    EXPECT_EQ(reader->Open(Utf16(broken)), E_CANNOT_OPEN_IMAGE_FILE);
    std::int32_t count = 0;
    // After failed opens the reader holds no file, and asking it for pictures is a call out of
    // order.
    EXPECT_EQ(reader->GetPictureCount(&count), E_UNEXPECTED);
}

// The PDF output marks a picture grey or colour from its header alone, before any decoding.
TEST_F(FileReading, TheHeaderTellsGreyColourAndAlphaPictures)
{
    struct Case {
        const char* name;
        QImage::Format format;
        const char* type;
        std::int32_t bits;
    };
    // Each picture is filled with the same opaque grey, so the pixels cannot tell the rows apart.
    // The colour JPEG must still count as colour and the PNG as having alpha, because the answer
    // comes from how the file stores its pixels.
    for (const Case& c : {Case{"grey.jpg", QImage::Format_Grayscale8, "JPEG", kBitsGrey},
                          Case{"colour.jpg", QImage::Format_RGB32, "JPEG", kBitsColour},
                          Case{"alpha.png", QImage::Format_ARGB32, "PNG", kBitsAlpha}}) {
        SCOPED_TRACE(c.name);
        QImage picture(8, 6, c.format);
        picture.fill(Qt::gray);
        ASSERT_TRUE(picture.save(PathOf(c.name), c.type));
        const ComPtr<IImageFileReader> reader = Reader();
        std::int32_t bits = -1;
        // A new reader for each file makes this check possible: before Open the question is
        // refused with E_UNEXPECTED.
        EXPECT_EQ(reader->GetMainPictureBits(&bits), E_UNEXPECTED);
        ASSERT_EQ(reader->Open(Utf16(PathOf(c.name))), S_OK);
        ASSERT_EQ(reader->GetMainPictureBits(&bits), S_OK);
        EXPECT_EQ(bits, c.bits);
    }
}

// A picture changed in its file's place is written in the file's own kind.
TEST_F(FileReading, TheFileKindGivesTheFormatItIsSavedIn)
{
    struct Case {
        const char* name;
        const char* type;
        HRESULT result;
        std::int32_t format;
    };
    // PNG maps to the lossless format. The PPM row shows that a file can be opened and still have
    // no format to be saved in: Open succeeds, GetSaveFormat gives E_NOTIMPL and the format reads
    // 0.
    for (const Case& c : {Case{"page.jpg", "JPEG", S_OK, kFormatJpeg}, Case{"page.png", "PNG", S_OK, kFormatLossless},
                          Case{"page.tif", "TIFF", S_OK, kFormatTiff}, Case{"page.bmp", "BMP", S_OK, kFormatBmp},
                          Case{"page.ppm", "PPM", E_NOTIMPL, 0}}) {
        SCOPED_TRACE(c.name);
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        ASSERT_TRUE(picture.save(PathOf(c.name), c.type));
        const ComPtr<IImageFileReader> reader = Reader();
        std::int32_t format = 0;
        EXPECT_EQ(reader->GetSaveFormat(&format), E_UNEXPECTED);
        ASSERT_EQ(reader->Open(Utf16(PathOf(c.name))), S_OK);
        EXPECT_EQ(reader->GetSaveFormat(&format), c.result);
        EXPECT_EQ(format, c.format);
    }
}

TEST_F(FileReading, APictureGivesTheTextOfItsBarcode)
{
    const QString coded = PathOf("coded.png");
    ASSERT_TRUE(picturefiles::WriteBarcodePng(coded, QStringLiteral("/%Kteam7")));
    const QString plain = PathOf("plain.jpg");
    ASSERT_TRUE(picturefiles::WriteJpeg(plain, QSize(200, 100), Qt::white));
    // A picture without a barcode is no failure: the call gives S_OK and the text is empty.
    for (const auto& [path, text] : {std::pair{coded, QStringLiteral("/%Kteam7")}, std::pair{plain, QString()}}) {
        const ComPtr<IBitmapPersist> image = NewImage();
        ASSERT_EQ(image->LoadFromFile(Utf16(path), 0), S_OK);
        BSTR found = nullptr;
        ASSERT_EQ(Ask<IImageBarcode>(image.Get(), IID_IImageBarcode)->GetBarcodeText(&found), S_OK);
        EXPECT_EQ(oleauto::ToQString(found), text) << path.toStdString();
        // The caller owns the returned string. SysFreeString accepts null, so nothing special is
        // needed when no text was found.
        SysFreeString(found);
    }
}

// Records each report of an armed load or save.
class ProgressRecorder final : public MultiInterfaceObject<IBitmapEvents> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return FindInterface({{IID_IUnknown, this}, {IID_IBitmapEvents, this}}, riid, ppv);
    }
    HRESULT OnProgress(std::int32_t done, std::int32_t total, std::intptr_t user) override
    {
        // The three arguments have different integer types; kept as 64-bit numbers, they fit one
        // list that can be compared as a whole.
        reports.push_back({done, total, user});
        return S_OK;
    }
    std::vector<std::vector<std::int64_t>> reports;
};

TEST_F(FileReading, AnArmedLoadReportsItsStartAndEndUntilDisarmed)
{
    const QString path = PathOf("progress.jpg");
    ASSERT_TRUE(picturefiles::WriteJpeg(path, QSize(64, 48), Qt::red));
    const ComPtr<IBitmapPersist> image = NewImage();
    const ComPtr<IImageProgress> progress = Ask<IImageProgress>(image.Get(), IID_IImageProgress);
    const ComPtr<ProgressRecorder> recorder(new ProgressRecorder);
    // The new object starts with a reference of its own and the ComPtr adds another. Giving up the
    // first leaves the ComPtr as the owner, so the recorder is freed when the last holder lets go.
    recorder->Release();
    // The total and the user value are the caller's and come back in each report: 4 and 77 give
    // {0, 4, 77} at the start and {4, 4, 77} at the end.
    ASSERT_EQ(progress->Advise(recorder.Get(), 4, 77), S_OK);
    ASSERT_EQ(image->LoadFromFile(Utf16(path), 0), S_OK);
    ASSERT_EQ(progress->Unadvise(), S_OK);
    // This second load comes after Unadvise and must add nothing, so the list below still holds
    // two reports from two loads.
    ASSERT_EQ(image->LoadFromFile(Utf16(path), 0), S_OK);
    EXPECT_EQ(recorder->reports, (std::vector<std::vector<std::int64_t>>{{0, 4, 77}, {4, 4, 77}}));
    // A total of zero is refused.
    EXPECT_EQ(progress->Advise(recorder.Get(), 0, 0), E_INVALIDARG);
}

TEST_F(FileReading, AnArmedSaveReportsItsStartAndOnlyAWrittenFileItsEnd)
{
    const ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(8, 6), "png"));
    const ComPtr<IImageProgress> progress = Ask<IImageProgress>(image.Get(), IID_IImageProgress);
    const ComPtr<ProgressRecorder> recorder(new ProgressRecorder);
    recorder->Release();
    ASSERT_EQ(progress->Advise(recorder.Get(), 100, 5), S_OK);
    ASSERT_EQ(image->SaveToFile(Utf16(PathOf("saved.png")), kFormatLossless, 24, 0), S_OK);
    EXPECT_EQ(recorder->reports, (std::vector<std::vector<std::int64_t>>{{0, 100, 5}, {100, 100, 5}}));
    // Cleared so that the failing save is judged by its own reports; the recorder stays armed from
    // the first save.
    recorder->reports.clear();
    // The folder does not exist, so the file cannot be written. The start has been reported by
    // then, but the end report must not follow, so a listener cannot take the start as a promise
    // of an end.
    EXPECT_NE(image->SaveToFile(Utf16(PathOf("missing/folder/saved.png")), kFormatLossless, 24, 0), S_OK);
    EXPECT_EQ(recorder->reports, (std::vector<std::vector<std::int64_t>>{{0, 100, 5}}));
}

} // namespace
} // namespace imagingtest
