// The output bitmaps of the export: their cut, size, resolution and transparency, and how
// they are written in each export type.
#include "images/export/exportcomposition.h"
#include "images/export/imageexportsettings.h"
#include "../../foundation/testpictures.h"

#include "com/errorinfo.h"
#include "imaging/maskinterfaces.h"
#include "oleauto/safearray.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

using qyvImage::IImage;

// Builds small pictures in memory, composes them with ComposeExportBitmap and checks the pixels,
// mask and resolution of the result; the later tests also write it with WriteExportBitmap and read
// the file back. Input wraps a source in an otherwise default ExportComposition, and each test
// then sets only the fields it is about. The fixture has the same name as that input type and
// hides it here, so the tests write ::ExportComposition for the input. ExportWriting adds a
// temporary folder, and the parameterised fixtures run one body over a table of cases.
class ExportComposition : public ::testing::Test {
protected:
    // Runs before each test, also for the fixtures derived from this one, so none of them may
    // override it without calling it.
    void SetUp() override { testpictures::RegisterEngines(); }
};

// The picture's colours as they save, without the mask kept beside them.
QImage PixelsOf(IImage* image)
{
    // The picture goes through a lossless save and back. QImage's comparison fails on differing
    // formats, so everything is brought to RGB32, which is also the default of Filled.
    return QImage::fromData(testpictures::SavedImage(image, qyvImage::kFormatLossless, 0))
        .convertToFormat(QImage::Format_RGB32);
}

QImage Filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    // This fill writes the raw pixel value. In an 8-bit picture only the lowest byte counts, so
    // black becomes 0 and white 255; another colour would give just its blue part.
    picture.fill(colour);
    return picture;
}

// A mask of width × height, clear on its left half and opaque on its right.
ComPtr<IImage> HalfMask(int width, int height)
{
    QImage levels = Filled(width, height, qRgb(0, 0, 0), QImage::Format_Grayscale8);
    // An 8-bit grey row has one byte per pixel. With width 8, columns 0 to 3 stay 0 and columns 4
    // to 7 become 255.
    for (int y = 0; y < height; ++y)
        std::fill(levels.scanLine(y) + width / 2, levels.scanLine(y) + width, std::uint8_t(255));
    return testpictures::FromPicture(levels);
}

::ExportComposition Input(const ComPtr<IImage>& source)
{
    ::ExportComposition input;
    // The other fields keep their defaults, under which the output has the size of the source.
    input.source = source;
    return input;
}

TEST_F(ExportComposition, ToSizeCutsTheCentredPartOfTheAspectAndOnlyTheFinalBitmapIsResampled)
{
    // Red bands left and right of a green square in the middle.
    QImage picture = Filled(300, 200, qRgb(255, 0, 0));
    // The green square covers x 50 to 249, exactly the centred 200 by 200 part that a square
    // output takes from 300 by 200. One red column in the result would mean a wrong cut.
    for (int y = 0; y < 200; ++y)
        for (int x = 50; x < 250; ++x)
            picture.setPixel(x, y, qRgb(0, 255, 0));
    ::ExportComposition input = Input(testpictures::FromPicture(picture));
    // Width and height count only when the size of the source is not kept.
    input.sameSize = false;
    input.width = 10;
    input.height = 10;

    const ComPtr<IImage> output = ComposeExportBitmap(input);
    ASSERT_TRUE(output);
    EXPECT_EQ(testpictures::SizeOf(output.Get()), QSize(10, 10));
    EXPECT_EQ(PixelsOf(output.Get()), Filled(10, 10, qRgb(0, 255, 0)));

    // A bitmap that is not final is cut to the same aspect but keeps the source's pixels, hence
    // 200 by 200 instead of 10 by 10.
    input.final = false;
    const ComPtr<IImage> preview = ComposeExportBitmap(input);
    ASSERT_TRUE(preview);
    EXPECT_EQ(PixelsOf(preview.Get()), Filled(200, 200, qRgb(0, 255, 0)));
    // The source itself is left as it was.
    EXPECT_EQ(PixelsOf(input.source.Get()), picture);
}

struct TransparencyCase {
    const char* name;
    bool withMask;
    bool transparencyUse;
    bool withBackground;
    // Left (clear under the half mask) and right pixels of the output, and whether it has a mask.
    QRgb left;
    QRgb right;
    // Tells whether the output must still have a mask of its own, apart from what its pixels show.
    bool carriesMask;
};

class ExportTransparency : public ExportComposition, public ::testing::WithParamInterface<TransparencyCase> {};

TEST_P(ExportTransparency, GivesTheClearPartsTheirFillAndCarriesTheMaskAsTheSettingsSay)
{
    const TransparencyCase& c = GetParam();
    ::ExportComposition input = Input(testpictures::Solid(qRgb(200, 0, 0), 8, 4));
    if (c.withMask)
        input.mask = HalfMask(8, 4);
    // Twice the size of the picture, so the background has to be fitted to the output, which stays
    // 8 by 4.
    if (c.withBackground)
        input.background = testpictures::Solid(qRgb(0, 0, 150), 16, 8);
    input.transparencyUse = c.transparencyUse;
    input.transparencyColour = 0x00603020; // red 0x20, green 0x30, blue 0x60

    const ComPtr<IImage> output = ComposeExportBitmap(input);
    ASSERT_TRUE(output);
    const QImage pixels = PixelsOf(output.Get());
    ASSERT_EQ(pixels.size(), QSize(8, 4));
    // Columns 1 and 6 lie well inside the clear and the opaque half of the mask, away from the
    // border at column 4.
    EXPECT_EQ(pixels.pixel(1, 2), c.left);
    EXPECT_EQ(pixels.pixel(6, 2), c.right);
    EXPECT_EQ(testpictures::MaskKindOf(output.Get()), c.carriesMask ? qyvImage::kMaskImage : qyvImage::kMaskNone);
}

// The colour takes effect only with a mask and without a background, and the mask is then used up.
// In the other cases with a mask, the output carries it. Without a background or the colour, the
// clear half keeps the picture's own red.
INSTANTIATE_TEST_SUITE_P(Cases, ExportTransparency,
    ::testing::Values(
        TransparencyCase{"NothingLeavesThePicture", false, false, false, qRgb(200, 0, 0), qRgb(200, 0, 0), false},
        TransparencyCase{"TransparencyColourFillsTheClearPartsWithoutMask", true, true, false, qRgb(0x20, 0x30, 0x60), qRgb(200, 0, 0), false},
        TransparencyCase{"WithoutTheColourTheMaskIsCarriedOnAFlatPicture", true, false, false, qRgb(200, 0, 0), qRgb(200, 0, 0), true},
        TransparencyCase{"TheColourWithoutAMaskLeavesAnOpaquePicture", false, true, false, qRgb(200, 0, 0), qRgb(200, 0, 0), false},
        TransparencyCase{"TheBackgroundShowsThroughTheMaskWhichIsCarried", true, false, true, qRgb(0, 0, 150), qRgb(200, 0, 0), true},
        TransparencyCase{"TheBackgroundWinsOverTheColour", true, true, true, qRgb(0, 0, 150), qRgb(200, 0, 0), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportComposition, ACropPastTheEdgeShowsTheFillColourAndItsMaskIsCutAlike)
{
    ::ExportComposition input = Input(testpictures::Solid(qRgb(200, 0, 0), 20, 10));
    // Moved right by half the width, as the images view shows it: the left half of the output
    // lies past the picture.
    input.crop = ImageCropScale(0.5, 0.0, 1.0);
    // Green is the middle byte, so this value reads the same in either byte order.
    input.fillColour = 0x00FF00; // the backing colour of a keyed picture, green

    ComPtr<IImage> output = ComposeExportBitmap(input);
    ASSERT_TRUE(output);
    QImage pixels = PixelsOf(output.Get());
    // The shift is 10 of 20 pixels: columns 10 to 19 show the picture and columns 0 to 9 the fill
    // colour.
    EXPECT_EQ(pixels.pixel(17, 5), qRgb(200, 0, 0));
    EXPECT_EQ(pixels.pixel(2, 5), qRgb(0, 255, 0));

    input.fillColour = 0xFFFFFF;
    // The mask is opaque throughout, so a clear pixel in the output's mask can only come from the
    // part beyond the picture.
    QImage opaque = Filled(20, 10, qRgb(255, 255, 255), QImage::Format_Grayscale8);
    input.mask = testpictures::FromPicture(opaque);
    output = ComposeExportBitmap(input);
    ASSERT_TRUE(output);
    pixels = PixelsOf(output.Get());
    EXPECT_EQ(pixels.pixel(2, 5), qRgb(255, 255, 255));
    ComPtr<IImage> mask;
    ComPtr<qyvImage::IImageMaskInfo> info;
    // The mask is reached through a second interface of the output, and a failure here ends the
    // test before the pointer is used.
    ASSERT_EQ(output->QueryInterface(qyvImage::IID_IImageMaskInfo, reinterpret_cast<void**>(info.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(info->GetMaskImage(mask.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(mask);
    const QImage levels = PixelsOf(mask.Get());
    EXPECT_EQ(levels.pixel(17, 5), qRgb(255, 255, 255));
    // Beyond the edge the cut mask is 0, while the picture has its fill colour there.
    EXPECT_EQ(levels.pixel(2, 5), qRgb(0, 0, 0));
}

// No file holds a resolution of 0: a stored DPI of 0 leaves the picture's own rather than
// failing every image of the run.
TEST_F(ExportComposition, AResolutionOfZeroKeepsThePicturesOwn)
{
    QImage picture = Filled(12, 8, qRgb(5, 6, 7));
    // 3937 dots per metre are 99.9998 per inch, which the check below rounds to 100.
    picture.setDotsPerMeterX(3937);
    picture.setDotsPerMeterY(3937);
    ::ExportComposition input = Input(testpictures::FromPicture(picture));
    input.dpi = 0;
    const ComPtr<IImage> output = ComposeExportBitmap(input);
    ASSERT_TRUE(output);
    const QImage saved = PixelsOf(output.Get());
    EXPECT_EQ(saved, picture);
    // Comparing pictures does not cover their resolution, so it is read separately from the saved
    // bytes.
    EXPECT_EQ(std::lround(QImage::fromData(testpictures::SavedImage(output.Get(), qyvImage::kFormatLossless, 0)).dotsPerMeterX() * 0.0254), 100);
}

TEST_F(ExportComposition, ALookUpTableIsAppliedToTheOutput)
{
    ::ExportComposition input = Input(testpictures::Solid(qRgb(200, 100, 0), 4, 2));
    // Curve 0 inverts every channel; the colour curves leave them.
    std::vector<std::uint8_t> table(256 * 4);
    for (int k = 0; k < 256; ++k) {
        // The table holds four curves of 256 bytes one after the other, so entry k of a curve is
        // at curve * 256 + k.
        table[std::size_t(k)] = std::uint8_t(255 - k);
        for (int curve = 1; curve < 4; ++curve)
            table[std::size_t(curve * 256 + k)] = std::uint8_t(k);
    }
    // The first dimension of a SAFEARRAY varies fastest in memory. With 256 first, each curve is
    // contiguous, and the flat copy below matches the table.
    const SAFEARRAYBOUND bounds[2] = {{256, 0}, {4, 0}};
    SAFEARRAY* array = SafeArrayCreate(VT_UI1, 2, bounds);
    ASSERT_TRUE(array);
    std::copy(table.begin(), table.end(), static_cast<std::uint8_t*>(array->pvData));
    VARIANT lut;
    VariantInit(&lut);
    lut.vt = VT_ARRAY | VT_UI1;
    lut.parray = array;
    input.lut = oleauto::Variant(lut);
    // Destroys the array as well, so neither array nor lut.parray may be used after this.
    VariantClear(&lut);

    const ComPtr<IImage> output = ComposeExportBitmap(input);
    ASSERT_TRUE(output);
    // Each channel becomes 255 minus its value: 200, 100, 0 turn into 55, 155, 255.
    EXPECT_EQ(PixelsOf(output.Get()).pixel(1, 1), qRgb(55, 155, 255));
}

// --- writing ------------------------------------------------------------------------------------

class ExportWriting : public ExportComposition {
protected:
    QString PathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QByteArray Written(const char* name) const
    {
        QFile file(PathOf(name));
        // A file that cannot be opened gives the same empty result as an empty one, so tests that
        // expect no file also ask whether it exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each test has its own fixture object and so its own folder, which is deleted with it. File
    // names can repeat between tests.
    QTemporaryDir folder;
};

struct WrittenTypeCase {
    const char* name;
    std::int32_t type;
    // The file's first bytes; empty: no file.
    QByteArray magic;
    // Whether the file records the resolution.
    bool keepsResolution;
};

class ExportWrittenType : public ExportWriting, public ::testing::WithParamInterface<WrittenTypeCase> {};

TEST_P(ExportWrittenType, WritesTheTypeAtTheResolutionOrRefusesWithoutAFile)
{
    const WrittenTypeCase& c = GetParam();
    // Loaded from a JPEG file's bytes, which the engine could hand back as they are.
    const ComPtr<IImage> jpeg = testpictures::FromPicture(
        QImage::fromData(testpictures::SavedImage(testpictures::Solid(qRgb(40, 80, 120), 30, 20).Get(), qyvImage::kFormatJpeg, 0)));
    ::ExportComposition input = Input(jpeg);
    // Differs from the source's own resolution only in what the file records; the pixel size must
    // stay 30 by 20.
    input.dpi = 300;
    const ComPtr<IImage> output = ComposeExportBitmap(input);
    ASSERT_TRUE(output);
    EXPECT_EQ(testpictures::SizeOf(output.Get()), QSize(30, 20));

    std::vector<int> reports;
    // The name has no extension, so the format can come only from the type number.
    const bool written = WriteExportBitmap(PathOf("out"), output.Get(), c.type, 24, [&](int percent) { reports.push_back(percent); });
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), 0);
    // Progress starts at 0 and ends at 100 even for a type that is refused.
    EXPECT_EQ(reports.back(), 100);
    const QByteArray bytes = Written("out");
    // An unknown type must return false and leave no empty or partial file behind.
    if (c.magic.isEmpty()) {
        EXPECT_FALSE(written);
        EXPECT_FALSE(QFile::exists(PathOf("out")));
        return;
    }
    ASSERT_TRUE(written);
    EXPECT_TRUE(bytes.startsWith(c.magic)) << bytes.left(8).toHex().toStdString();
    if (c.keepsResolution) {
        const QImage read = QImage::fromData(bytes);
        ASSERT_FALSE(read.isNull());
        // Formats that store dots per metre hold a whole number, such as 11811 for 300 dpi, so the
        // value is rounded before it is compared.
        EXPECT_EQ(std::lround(read.dotsPerMeterX() * 0.0254), 300);
        EXPECT_EQ(std::lround(read.dotsPerMeterY() * 0.0254), 300);
        EXPECT_EQ(read.size(), QSize(30, 20));
    }
}

// Signatures with zero bytes need an explicit length. From the bare literal, the Targa one would
// end at its first zero and be empty, which this table reads as no file expected.
INSTANTIATE_TEST_SUITE_P(Cases, ExportWrittenType,
    ::testing::Values(WrittenTypeCase{"Jpeg", 10, QByteArray("\xFF\xD8"), true},
                      WrittenTypeCase{"PngEvenFromAJpegPicture", 75, QByteArray("\x89PNG"), true},
                      WrittenTypeCase{"Tiff", 3, QByteArray("II*"), true},
                      WrittenTypeCase{"WindowsBitmap", 6, QByteArray("BM"), true},
                      WrittenTypeCase{"Targa", 4, QByteArray("\0\0\x02", 3), false},
                      // The manufacturer byte and version 5 of ZSoft's header.
                      WrittenTypeCase{"Pcx", 1, QByteArray("\x0A\x05", 2), false},
                      // The 512 bytes a PICT file keeps free before its picture.
                      WrittenTypeCase{"MacPict", 56, QByteArray(512, '\0'), false},
                      WrittenTypeCase{"UnknownTypeHasNoWriter", 2, QByteArray(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportWriting, JpegFilesHaveTheStandardQualityAndEightBitsWriteGrey)
{
    // Decoded from a lossless save, so the picture does not come from JPEG bytes.
    const ComPtr<IImage> image = testpictures::FromPicture(QImage::fromData(
        testpictures::SavedImage(testpictures::Solid(qRgb(40, 80, 120), 30, 20).Get(), qyvImage::kFormatLossless, 0)));
    ASSERT_TRUE(WriteExportBitmap(PathOf("out.jpg"), image.Get(), 10, 24, {}));
    // The engine takes the JPEG quality plus one.
    ASSERT_EQ(image->SaveToFile(reinterpret_cast<const char16_t*>(PathOf("q90.jpg").utf16()), qyvImage::kFormatJpeg, 24, 91), S_OK);
    // Equal bytes show that the export uses the same quality and depth as the direct save.
    EXPECT_EQ(Written("out.jpg"), Written("q90.jpg"));

    ASSERT_TRUE(WriteExportBitmap(PathOf("grey.png"), image.Get(), 75, 8, {}));
    // The colour 40, 80, 120 is not grey, so this holds only if the 8-bit save converted it.
    EXPECT_TRUE(QImage::fromData(Written("grey.png")).isGrayscale());
}

TEST_F(ExportWriting, AFailedSaveIsFalseAndNoBitmapIsAnError)
{
    const ComPtr<IImage> image = testpictures::Solid(qRgb(1, 2, 3));
    std::vector<int> reports;
    // The subfolder does not exist, so the save itself fails. That is an ordinary false, and the
    // progress still reaches 100.
    EXPECT_FALSE(WriteExportBitmap(PathOf("missing/out.png"), image.Get(), 75, 24, [&](int percent) { reports.push_back(percent); }));
    EXPECT_EQ(reports.back(), 100);
    try {
        // A null bitmap throws instead of returning false, so a caller has to handle both
        // outcomes.
        WriteExportBitmap(PathOf("none.png"), nullptr, 75, 24, {});
        ADD_FAILURE() << "no error for no bitmap";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_POINTER);
    }
}

// The export runs its images on a pool: each thread makes, composes and writes its own.
TEST_F(ExportWriting, ImagesOfSeveralThreadsAreComposedAndWrittenAtOnce)
{
    constexpr int kThreads = 4;
    // One byte each: the threads write their own element.
    std::vector<char> written(kThreads, 0);
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k) {
        // The loop variable k is captured by value because it changes while the threads run. The
        // rest is captured by reference and outlives them, since they are joined below.
        threads.emplace_back([&, k] {
            ::ExportComposition input = Input(testpictures::Solid(qRgb(10 * k, 0, 0), 120, 80));
            input.mask = HalfMask(120, 80);
            input.sameSize = false;
            input.width = 40;
            input.height = 40;
            const ComPtr<IImage> output = ComposeExportBitmap(input);
            // The thread only notes its result; the checks are made on the main thread after the
            // join.
            written[std::size_t(k)] = char(output
                && WriteExportBitmap(PathOf(QStringLiteral("t%1.png").arg(k).toLatin1().constData()), output.Get(), 75, 24, {}));
        });
    }
    // All threads must have ended before their results and files are read.
    for (std::thread& thread : threads)
        thread.join();
    for (int k = 0; k < kThreads; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(written[std::size_t(k)]);
        const QImage read = QImage::fromData(Written(QStringLiteral("t%1.png").arg(k).toLatin1().constData()));
        EXPECT_EQ(read.size(), QSize(40, 40));
        // The centred 80 by 80 part starts at x 20 and is halved, so column 30 comes from about x
        // 80, in the opaque half of the mask. The red differs per thread, which would show images
        // mixed up between them.
        EXPECT_EQ(read.pixel(30, 20), qRgb(10 * k, 0, 0));
    }
}

} // namespace
