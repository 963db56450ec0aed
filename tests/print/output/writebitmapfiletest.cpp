// A rendered page written as a file in each of the engine's five file types reads back at its
// size, mirrored and turned as asked, with its resolution, and with the engine's own look-up
// table and sharpening.
#include "print/output/printto.h"
#include "print/output/writebitmapfile.h"

#include "com/errorinfo.h"
#include "imaging/bitmapinterfaces.h"
#include "imaging/engine.h"
#include "imaging/interfaces.h"
#include "imaging/processinginterfaces.h"
#include "oleauto/safearray.h"
#include "oleauto/variant.h"
#include "com/classregistry.h"
#include "storage/comptr.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Quarters of the page: red top left, green top right, blue bottom left, black bottom right,
// so that every mirror and turn shows.
void DrawQuarters(CPrintTo::CBitmapDC& dc, int width, int height)
{
    // The right and lower parts take what the halving leaves over, so odd sizes are covered too: a
    // width of 5 is split into 2 and 3.
    dc->fillRect(0, 0, width / 2, height / 2, Qt::red);
    dc->fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    dc->fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    dc->fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::black);
}

// Lossy JPEG shifts colours slightly, so each channel may be off by up to 39. The colours compared
// differ by 255 in at least one channel, so none passes for another.
bool Near(QRgb pixel, QColor expected)
{
    return std::abs(qRed(pixel) - expected.red()) < 40 && std::abs(qGreen(pixel) - expected.green()) < 40
           && std::abs(qBlue(pixel) - expected.blue()) < 40;
}

// Files hold whole dots per metre, so the way back must round: 150 per inch is 5905.5 per metre,
// and a stored 5905 gives 149.99, which cutting off would turn into 149.
int Dpi(int dotsPerMetre)
{
    return int(std::lround(dotsPerMetre * 0.0254));
}

struct WriteCase {
    const char* name;
    std::int32_t fileType;
    const char* reader; // the Qt reader's format
    bool mirror;
    // Counted in clockwise quarter turns: 1 is a quarter, 2 a half, 3 three quarters.
    std::int32_t rotation;
    // Colours of the quarters read back: top left, top right, bottom left, bottom right.
    QColor quarters[4];
    bool keepsResolution;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WrittenPage : public ::testing::TestWithParam<WriteCase> {
protected:
    void SetUp() override
    {
        // The engine's classes must be registered before an image can be created by its class id.
        // Each test here does so again, so repeated registration has to work.
        qyvImage::RegisterImagingEngine();
        ASSERT_TRUE(m_folder.isValid());
    }

    QTemporaryDir m_folder;
};

TEST_P(WrittenPage, ReadsBackAsDrawnMirroredAndTurned)
{
    const WriteCase& c = GetParam();
    constexpr int kWidth = 60;
    constexpr int kHeight = 40;
    CPrintTo::CBitmapDC dc;
    // Width and height differ, and so do the two resolutions, so a turn that forgets to swap
    // either pair is noticed.
    ASSERT_TRUE(dc.Create(150, 300, kWidth, kHeight));
    DrawQuarters(dc, kWidth, kHeight);
    // The name has no extension, so the kind of file written can come from the file type argument
    // alone.
    const QString path = m_folder.filePath(QStringLiteral("page"));

    WriteBitmapFile(dc, path, oleauto::Variant(), SharpenValues{}, c.fileType, 2, c.mirror, c.rotation);
    // The DC gave its bitmap away.
    EXPECT_TRUE(dc.GetBitmap().isNull());

    QImageReader reader(path, c.reader);
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << qPrintable(reader.errorString());
    const bool turned = c.rotation % 2 != 0;
    ASSERT_EQ(read.size(), turned ? QSize(kHeight, kWidth) : QSize(kWidth, kHeight));
    const int w = read.width();
    const int h = read.height();
    // Samples are taken in the middle of each quarter, away from the borders where JPEG mixes
    // colours. For 60 by 40 they are (15,10), (45,10), (15,30) and (45,30).
    const QPoint centres[4] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    for (int q = 0; q < 4; ++q)
        EXPECT_TRUE(Near(read.pixel(centres[q]), c.quarters[q]))
            << "quarter " << q << ": " << std::hex << read.pixel(centres[q]);
    if (c.keepsResolution) {
        // A quarter turn makes the rows the former columns.
        EXPECT_EQ(Dpi(read.dotsPerMeterX()), turned ? 300 : 150);
        EXPECT_EQ(Dpi(read.dotsPerMeterY()), turned ? 150 : 300);
    }
}

const QColor kRed(Qt::red);
const QColor kGreen(Qt::green);
const QColor kBlue(Qt::blue);
const QColor kBlack(Qt::black);

// Mirroring comes before turning, which the last case proves. Mirrored, the rows are green, red
// and black, blue; three quarters clockwise then gives red, blue and green, black, as expected.
// Turning first would give black, green and blue, red.
INSTANTIATE_TEST_SUITE_P(
    PrintTo, WrittenPage,
    ::testing::Values(
        WriteCase{"Jpeg", qyvImage::kFormatJpeg, "jpeg", false, 0, {kRed, kGreen, kBlue, kBlack}, true},
        WriteCase{"TiffMirrored", qyvImage::kFormatTiff, "tiff", true, 0, {kGreen, kRed, kBlack, kBlue}, true},
        // A quarter turn clockwise brings the bottom left to the top left.
        WriteCase{"PngTurnedAQuarter", qyvImage::kFormatAsIs, "png", false, 1, {kBlue, kRed, kBlack, kGreen}, true},
        WriteCase{"BmpTurnedAHalf", qyvImage::kFormatBmp, "bmp", false, 2, {kBlack, kBlue, kGreen, kRed}, true},
        // TARGA files hold no resolution.
        WriteCase{"TargaMirroredAndTurnedThreeQuarters", qyvImage::kFormatTarga, "tga", true, 3,
                  {kRed, kBlue, kGreen, kBlack}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The look-up table that inverts every channel (curve 0, the common one, left as it is).
oleauto::Variant InvertingTable()
{
    VARIANT value;
    VariantInit(&value);
    // The first bound varies fastest in a safe array's memory, so the 256 levels of a curve lie
    // side by side and curve * 256 + level finds an entry.
    const SAFEARRAYBOUND bounds[] = {{256, 0}, {4, 0}};
    value.vt = VT_ARRAY | VT_UI1;
    value.parray = SafeArrayCreate(VT_UI1, 2, bounds);
    void* data = nullptr;
    SafeArrayAccessData(value.parray, &data);
    for (int curve = 0; curve < 4; ++curve)
        for (int level = 0; level < 256; ++level)
            static_cast<std::uint8_t*>(data)[curve * 256 + level] = std::uint8_t(curve == 0 ? level : 255 - level);
    // The access lock must be released first, because VariantClear cannot destroy an array that is
    // still locked.
    SafeArrayUnaccessData(value.parray);
    oleauto::Variant table(value);
    // This frees the array held by value, so the table returned must have its own.
    VariantClear(&value);
    return table;
}

// The same drawing goes once through WriteBitmapFile and once through the engine's interfaces by
// hand, and both files must hold the same pixels.
TEST(WriteBitmapFile, TheTableAndTheSharpeningActAsTheEnginesOwn)
{
    qyvImage::RegisterImagingEngine();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const oleauto::Variant table = InvertingTable();
    const SharpenValues sharpen{true, 5, 200};

    CPrintTo::CBitmapDC dc;
    ASSERT_TRUE(dc.Create(300, 300, 30, 20));
    DrawQuarters(dc, 30, 20);
    // The white square lies across all four quarters and gives the sharpening more edges to work
    // on.
    dc->fillRect(10, 5, 9, 9, Qt::white);
    // The copy is taken before the write, because WriteBitmapFile leaves the DC without a bitmap.
    QImage drawn = dc.GetBitmap().copy();
    const QString written = folder.filePath(QStringLiteral("written.png"));
    WriteBitmapFile(dc, written, table, sharpen, qyvImage::kFormatAsIs, 0, false, 0);

    ComPtr<qyvImage::IImage> image;
    ASSERT_EQ(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_INPROC_SERVER, qyvImage::IID_IImage,
                               reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())),
              S_OK);
    ComPtr<qyvImage::IImageBitmap> bitmap;
    ComPtr<qyvImage::ILookupTable> lut;
    ComPtr<qyvImage::IImageProcessing> processing;
    // All three interfaces are asked of the one image object, so the bitmap, the table and the
    // sharpening act on the same picture that is saved at the end.
    ASSERT_EQ(image->QueryInterface(qyvImage::IID_IImageBitmap, reinterpret_cast<void**>(bitmap.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(image->QueryInterface(qyvImage::IID_ILookupTable, reinterpret_cast<void**>(lut.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(image->QueryInterface(qyvImage::IID_IImageProcessing, reinterpret_cast<void**>(processing.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(bitmap->TakeBitmap(&drawn), S_OK);
    // The table goes first and the sharpening second; the comparison below holds WriteBitmapFile
    // to the result of this order.
    ASSERT_EQ(lut->ApplyLut(table.get()), S_OK);
    ASSERT_EQ(processing->Sharpen(sharpen.kernel, sharpen.strength), S_OK);
    const QString expected = folder.filePath(QStringLiteral("expected.png"));
    ASSERT_EQ(image->SaveToFile(reinterpret_cast<const char16_t*>(expected.utf16()), qyvImage::kFormatAsIs, 0, 0), S_OK);

    const QImage made(written);
    ASSERT_FALSE(made.isNull());
    // QImage compares formats as well as pixels, so both are brought to one format first.
    EXPECT_EQ(made.convertToFormat(QImage::Format_RGB32), QImage(expected).convertToFormat(QImage::Format_RGB32));
    // The table did act: the red quarter is cyan.
    EXPECT_TRUE(Near(made.pixel(2, 2), QColor(Qt::cyan)));
}

TEST(WriteBitmapFile, AJpegTakesTheQualityOfItsLevel)
{
    qyvImage::RegisterImagingEngine();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](std::int32_t level) {
        CPrintTo::CBitmapDC dc;
        EXPECT_TRUE(dc.Create(300, 300, 64, 48));
        // Neighbouring pixels differ strongly, for example (0, 0, 0) beside (37, 5, 0), so the
        // quality has detail to discard and shows in the file size. A plain area would compress to
        // nearly the same size at each level.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                dc->fillRect(x, y, 1, 1, QColor((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y) % 256));
        const QString path = folder.filePath(QStringLiteral("level%1.jpg").arg(level));
        WriteBitmapFile(dc, path, oleauto::Variant(), SharpenValues{}, qyvImage::kFormatJpeg, level, false, 0);
        return QFileInfo(path).size();
    };
    EXPECT_LT(write(0), write(2));
    EXPECT_LT(write(2), write(4));
    EXPECT_EQ(qyvImage::JpegQualityArgumentOfLevel(2), 91);
    // Levels outside the range are held at its ends: -3 counts as 0, and 9 gives 101.
    EXPECT_EQ(qyvImage::JpegQualityArgumentOfLevel(-3), qyvImage::JpegQualityArgumentOfLevel(0));
    EXPECT_EQ(qyvImage::JpegQualityArgumentOfLevel(9), 101);
}

TEST(WriteBitmapFile, AFailedSaveRaisesAndTheDcIsEmptied)
{
    qyvImage::RegisterImagingEngine();
    QTemporaryDir folder;
    CPrintTo::CBitmapDC dc;
    ASSERT_TRUE(dc.Create(300, 300, 8, 8));
    // The folder in this path does not exist, so the save cannot create the file.
    const QString path = folder.filePath(QStringLiteral("no folder/page.png"));
    try {
        WriteBitmapFile(dc, path, oleauto::Variant(), SharpenValues{}, qyvImage::kFormatAsIs, 0, false, 0);
        // Without this line, a write that fails silently would skip the checks in the handler
        // unnoticed.
        ADD_FAILURE() << "no error raised";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), STG_E_ACCESSDENIED);
        ASSERT_NE(error.ErrorInfo(), nullptr);
        GUID failed{};
        ASSERT_EQ(error.ErrorInfo()->GetGUID(&failed), S_OK);
        // The error names the interface whose call failed, here the image's own, which does the
        // saving.
        EXPECT_TRUE(IsEqualGUID(failed, qyvImage::IID_IImage));
    }
    // The bitmap leaves the DC even when the save fails, so a caller cannot try again with the
    // same DC without drawing the page anew.
    EXPECT_TRUE(dc.GetBitmap().isNull());
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
