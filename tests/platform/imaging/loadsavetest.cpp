// Pictures load from files, streams and memory in the common formats, save deterministically
// in the engine's format codes, and damaged bytes give a failure, never a crash.
#include "imagingtestsupport.h"

#include "imaging/encoder_p.h"
#include "storage/hglobal.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace imagingtest {
namespace {

using namespace qyvImage;

// The lossless flag decides whether the loaded pixels must equal the picture or may differ by a
// small mean.
struct FileFormat {
    const char* name;
    const char* writer;
    bool lossless;
};

// JPEG changes the pixels of a smooth picture a little.
constexpr double kJpegMeanDifference = 2;

class FileRoundTrip : public ::testing::TestWithParam<FileFormat> {};

TEST_P(FileRoundTrip, LoadsTheFileAndSavesItLosslessly)
{
    const FileFormat& format = GetParam();
    const QImage picture = Gradient(40, 30);
    TempFolder folder;
    // The file name has no extension, so the format has to be recognised from the content.
    folder.Write("picture", Encoded(picture, format.writer, 95));

    ComPtr<IBitmapPersist> image = NewImage();
    ASSERT_EQ(image->LoadFromFile(folder.Path("picture").c_str(), 0), S_OK);
    EXPECT_EQ(ShapeOf(image.Get()), (Shape{40, 30, 24}));
    const Lines loaded = LinesOf(image.Get());
    if (format.lossless)
        EXPECT_EQ(loaded, ExpectedLines(picture));
    else
        EXPECT_LE(MeanDifference(loaded, ExpectedLines(picture)), kJpegMeanDifference);

    // The second image is compared with what was loaded, not with the picture, because a JPEG
    // source has already changed the pixels once. The lossless save must add no change of its own.
    ComPtr<IBitmapPersist> again = ImageOf(Saved(image.Get(), kFormatLossless));
    EXPECT_EQ(ShapeOf(again.Get()), (Shape{40, 30, 24}));
    EXPECT_EQ(LinesOf(again.Get()), loaded);

    // The last argument is one above the JPEG quality, so 96 asks for 95.
    ASSERT_EQ(image->SaveToFile(folder.Path("saved.jpg").c_str(), kFormatJpeg, 24, 96), S_OK);
    ComPtr<IBitmapPersist> jpeg = NewImage();
    ASSERT_EQ(jpeg->LoadFromFile(folder.Path("saved.jpg").c_str(), 0), S_OK);
    EXPECT_LE(MeanDifference(LinesOf(jpeg.Get()), loaded), kJpegMeanDifference);
}

INSTANTIATE_TEST_SUITE_P(Formats, FileRoundTrip,
                         ::testing::Values(FileFormat{"Jpeg", "jpeg", false}, FileFormat{"Png", "png", true},
                                           FileFormat{"Bmp", "bmp", true}, FileFormat{"Tiff", "tiff", true}),
                         [](const ::testing::TestParamInfo<FileFormat>& info) { return info.param.name; });

// A loadBits of 0 leaves the depth to the picture, and any other value asks for that depth. The
// alpha member is what HasAlpha should report after the load.
struct DepthCase {
    const char* name;
    QImage::Format source;
    int loadBits;
    Shape expected;
    bool alpha;
};

class LoadedDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(LoadedDepth, FollowsThePictureOrTheRequest)
{
    const DepthCase& c = GetParam();
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(8, 5, c.source), "png"), c.loadBits);
    EXPECT_EQ(ShapeOf(image.Get()), c.expected);
    // Starts as false, so the cases with transparency pass only if HasAlpha really writes its
    // answer.
    VARIANT_BOOL alpha = VARIANT_FALSE;
    ASSERT_EQ(image->HasAlpha(&alpha), S_OK);
    EXPECT_EQ(alpha == VARIANT_TRUE, c.alpha);
    // A lossless save keeps the depth.
    EXPECT_EQ(ShapeOf(ImageOf(Saved(image.Get(), kFormatLossless)).Get()), c.expected);
}

// The same ARGB32 source appears twice: loaded with 0 it keeps 32 bits and its alpha, loaded with
// 24 it loses both. The two conversions between grey and colour show that a request can lower the
// depth as well as raise it.
INSTANTIATE_TEST_SUITE_P(
    Depths, LoadedDepth,
    ::testing::Values(DepthCase{"Colour", QImage::Format_RGB32, 0, {8, 5, 24}, false},
                      DepthCase{"Grey", QImage::Format_Grayscale8, 0, {8, 5, 8}, false},
                      DepthCase{"Transparent", QImage::Format_ARGB32, 0, {8, 5, 32}, true},
                      DepthCase{"TransparentAsColour", QImage::Format_ARGB32, 24, {8, 5, 24}, false},
                      DepthCase{"ColourAsGrey", QImage::Format_RGB32, 8, {8, 5, 8}, false},
                      DepthCase{"GreyAsColour", QImage::Format_Grayscale8, 24, {8, 5, 24}, false}),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

TEST(LoadedDepth, TransparencyDroppedByTheDepthIsComposedOntoWhite)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    // The transparent pixel is black underneath, so dropping its alpha without composing would
    // give 0, 0, 0 instead of white.
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(1, 0, qRgba(200, 100, 0, 255));
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(picture, "png"), 24);
    // The bytes run blue, green, red. The transparent pixel gives 255, 255, 255, and the opaque
    // one, red 200 and green 100, gives 0, 100, 200.
    EXPECT_EQ(LinesOf(image.Get()), (Lines{{255, 255, 255, 0, 100, 200}}));
}

TEST(Saving, GivesTheSameBytesForTheSamePicture)
{
    const QByteArray file = Encoded(Pattern(31, 17, QImage::Format_ARGB32), "png");
    ComPtr<IBitmapPersist> first = ImageOf(file);
    ComPtr<IBitmapPersist> second = ImageOf(file);
    // Each format is saved twice from one image and once from a second image of the same file.
    // That catches state left behind by an earlier save as well as anything that differs from
    // object to object.
    for (const int format : {kFormatLossless, kFormatJpeg, kFormatAsIs, kFormatBmp, kFormatTarga}) {
        const QByteArray saved = Saved(first.Get(), format, 0, 2);
        EXPECT_FALSE(saved.isEmpty()) << format;
        EXPECT_EQ(saved, Saved(first.Get(), format, 0, 2)) << format;
        EXPECT_EQ(saved, Saved(second.Get(), format, 0, 2)) << format;
    }
}

TEST(Saving, AsIsKeepsTheLoadedBytesWhileThePixelsAreTheirs)
{
    const QByteArray file = Encoded(Pattern(20, 10), "jpeg", 70);
    ComPtr<IBitmapPersist> image = ImageOf(file);
    // The depth and quality arguments have no effect here, since the loaded bytes come back
    // without being encoded again.
    EXPECT_EQ(Saved(image.Get(), kFormatAsIs, 24, 0), file);
    ComPtr<IBitmapPersist> copy = NewImage();
    // Copy must carry the loaded file bytes along with the picture, or the as-is save of the copy
    // would differ from the file.
    ASSERT_EQ(copy->Copy(image.Get()), S_OK);
    EXPECT_EQ(Saved(copy.Get(), kFormatAsIs), file);

    // Once the pixels change, the picture is kept losslessly instead.
    ASSERT_EQ(copy->ResizeDraft(10, 5, 0), S_OK);
    const QByteArray kept = Saved(copy.Get(), kFormatAsIs);
    // The resized pixels no longer match the JPEG, so returning its bytes would bring back the old
    // 20 x 10 picture. The as-is save must now equal the lossless one.
    EXPECT_EQ(kept, Saved(copy.Get(), kFormatLossless));
    EXPECT_EQ(LinesOf(ImageOf(kept).Get()), LinesOf(copy.Get()));
    // Resizing the copy must not touch the image it came from, which still returns its file.
    EXPECT_EQ(Saved(image.Get(), kFormatAsIs), file);
}

TEST(Saving, WritesTheRequestedDepth)
{
    // The source has 32 bits, so each depth below comes from the save and not from the picture.
    // JPEG holds no alpha, which is why a depth of 0 gives 24 bits there, while 8 gives a grey
    // file.
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(6, 4, QImage::Format_ARGB32), "png"));
    EXPECT_EQ(ShapeOf(ImageOf(Saved(image.Get(), kFormatLossless, 8)).Get()), (Shape{6, 4, 8}));
    EXPECT_EQ(ShapeOf(ImageOf(Saved(image.Get(), kFormatJpeg, 0, 2)).Get()), (Shape{6, 4, 24}));
    EXPECT_EQ(ShapeOf(ImageOf(Saved(image.Get(), kFormatJpeg, 8, 2)).Get()), (Shape{6, 4, 8}));
    // As it is means as it is: the depth argument does not take the alpha away.
    EXPECT_EQ(ShapeOf(ImageOf(Saved(image.Get(), kFormatAsIs, 24, 2)).Get()), (Shape{6, 4, 32}));
}

// The quantisation tables of a JPEG file (its DQT segments, markers included): they are
// what the quality it was written at decides.
QByteArray QuantisationTables(const QByteArray& jpeg)
{
    QByteArray tables;
    int at = 2; // past the start-of-image marker
    // Four bytes must remain, two for the marker and two for the length, before any of them is
    // read. A byte other than 0xFF where a marker should be ends the walk with the tables found so
    // far.
    while (at + 4 <= jpeg.size() && static_cast<std::uint8_t>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<std::uint8_t>(jpeg[at + 1]);
        if (marker == 0xDA) // the scan: no table follows
            break;
        // The length is stored high byte first and counts itself but not the marker, hence the 2
        // added below. The bytes 0 and 67 give 67, so 69 bytes are copied and skipped. Even a
        // length of 0 moves the walk on by 2, so it always ends.
        const int length = (static_cast<std::uint8_t>(jpeg[at + 2]) << 8) | static_cast<std::uint8_t>(jpeg[at + 3]);
        if (marker == 0xDB)
            tables += jpeg.mid(at, 2 + length);
        at += 2 + length;
    }
    return tables;
}

// The save's argument is the JPEG quality plus one, which leaves 0 and below free to mean the
// standard quality.
struct JpegQualityCase {
    const char* name;
    int argument;
    int quality; // the quality Qt's own writer is asked for
};

void PrintTo(const JpegQualityCase& c, std::ostream* os) { *os << c.name; }

class JpegQualityArgument : public ::testing::TestWithParam<JpegQualityCase> {};

TEST_P(JpegQualityArgument, WritesTheTablesOfQtsQuality)
{
    const QImage picture = Gradient(64, 48);
    // The picture travels as PNG, so the engine encodes exactly the pixels that Qt's writer gets
    // below.
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(picture, "png"));
    const QByteArray saved = Saved(image.Get(), kFormatJpeg, 24, GetParam().argument);
    const QByteArray expected = QuantisationTables(Encoded(picture, "jpeg", GetParam().quality));
    // Two files without tables would compare equal, so the expected side must hold some.
    ASSERT_FALSE(expected.isEmpty());
    // Compared as hex text, so a failure prints readable bytes.
    EXPECT_EQ(QuantisationTables(saved).toHex().toStdString(), expected.toHex().toStdString());
}

// 81 gives 80 and 1 gives 0, the lowest quality. Arguments above 101 are held at 100, and 0 or
// less gives 90.
INSTANTIATE_TEST_SUITE_P(, JpegQualityArgument,
                         ::testing::Values(JpegQualityCase{"EightyOneGivesEighty", 81, 80},
                                           JpegQualityCase{"OneGivesZero", 1, 0},
                                           JpegQualityCase{"AHundredAndOneGivesAHundred", 101, 100},
                                           JpegQualityCase{"AboveTheTopGivesAHundred", 500, 100},
                                           JpegQualityCase{"ZeroGivesTheStandardNinety", 0, 90},
                                           JpegQualityCase{"BelowZeroGivesTheStandardNinety", -1, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Saving, AHigherJpegQualityArgumentKeepsMore)
{
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(64, 64), "png"));
    // The arguments 96 and 11 stand for the qualities 95 and 10.
    EXPECT_GT(Saved(image.Get(), kFormatJpeg, 0, 96).size(), Saved(image.Get(), kFormatJpeg, 0, 11).size());
}

// The targaDepth member doubles as a switch: 0 skips the check of the Targa header.
struct UncompressedCase {
    const char* name;
    int format;
    const char* reader; // the Qt reader's format
    QImage::Format source;
    int targaDepth; // the file's bits per pixel; 0 for another format
};

void PrintTo(const UncompressedCase& c, std::ostream* os) { *os << c.name; }

class UncompressedSave : public ::testing::TestWithParam<UncompressedCase> {};

// An odd width leaves padding at the end of each row of the engine's pixels, which the
// written file must not take for pixels.
TEST_P(UncompressedSave, ReadsBackEveryPixel)
{
    const UncompressedCase& c = GetParam();
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(7, 5, c.source), "png"));
    const QByteArray saved = Saved(image.Get(), c.format);
    // The reader's format is named because a Targa file has no signature at its start to be
    // recognised by.
    const QImage read = QImage::fromData(saved, c.reader);
    ASSERT_FALSE(read.isNull());
    if (c.targaDepth != 0) {
        // Byte 16 of a Targa header holds the bits per pixel.
        EXPECT_EQ(int(std::uint8_t(saved.at(16))), c.targaDepth);
    }
    // Both sides are blue, green, red bytes, so alpha is not compared here. A row has 7 * 3 = 21
    // such bytes, and a BMP pads it to 24 in the file.
    EXPECT_EQ(ExpectedLines(read), LinesOf(image.Get()));
}

// The grey source is expected as a 24 bit Targa, so its single channel must be spread over all
// three colours.
INSTANTIATE_TEST_SUITE_P(
    Saving, UncompressedSave,
    ::testing::Values(UncompressedCase{"Bmp", kFormatBmp, "bmp", QImage::Format_RGB32, 0},
                      UncompressedCase{"TargaGreyInColour", kFormatTarga, "tga", QImage::Format_Grayscale8, 24},
                      UncompressedCase{"TargaColour", kFormatTarga, "tga", QImage::Format_RGB32, 24},
                      UncompressedCase{"TargaAlpha", kFormatTarga, "tga", QImage::Format_ARGB32, 32}),
    [](const ::testing::TestParamInfo<UncompressedCase>& info) { return info.param.name; });

// With empty set, the case saves an image that never loaded anything, so the failure comes from
// the missing picture and not from the arguments.
struct SaveFailure {
    const char* name;
    int format;
    int bits;
    bool empty;
    HRESULT expected;
};

class SaveFailures : public ::testing::TestWithParam<SaveFailure> {};

TEST_P(SaveFailures, WriteNothing)
{
    const SaveFailure& c = GetParam();
    ComPtr<IBitmapPersist> image = c.empty ? NewImage() : ImageOf(Encoded(Pattern(4, 4), "png"));
    ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, true, stream.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(image->SaveToStream(stream.Get(), c.format, c.bits, -1), c.expected);
    STATSTG stat;
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    // The stream must still be empty, so the arguments and the picture have to be checked before
    // the first byte is written.
    EXPECT_EQ(stat.cbSize.QuadPart, 0u);
}

// 5 is no format code and 16 no depth the save accepts. Each failing case has just one thing
// wrong, which ties the expected code to that cause.
INSTANTIATE_TEST_SUITE_P(Saving, SaveFailures,
                         ::testing::Values(SaveFailure{"UnknownFormat", 5, 0, false, E_INVALIDARG},
                                           SaveFailure{"UnknownDepth", kFormatLossless, 16, false, E_INVALIDARG},
                                           SaveFailure{"NoPicture", kFormatLossless, 0, true, E_UNEXPECTED}),
                         [](const ::testing::TestParamInfo<SaveFailure>& info) { return info.param.name; });

TEST(Saving, ToAFileThatCannotBeMadeFails)
{
    TempFolder folder;
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(4, 4), "png"));
    // The parent folder does not exist, and the save must report that rather than create it.
    EXPECT_EQ(image->SaveToFile(folder.Path("no folder/picture.png").c_str(), kFormatLossless, 0, -1), STG_E_ACCESSDENIED);
    EXPECT_FALSE(QFile::exists(folder.PathText("no folder/picture.png")));
}

TEST(Loading, FromAStreamReadsFromItsSeekPointer)
{
    const QByteArray file = Encoded(Pattern(9, 7), "png");
    ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, true, stream.ReleaseAndGetAddressOf()), S_OK);
    ULONG written = 0;
    // Four foreign bytes go ahead of the picture, and the seek below moves back to just behind
    // them. A load that rewound the stream would start at these bytes instead of at the picture.
    ASSERT_EQ(stream->Write("head", 4, &written), S_OK);
    ASSERT_EQ(stream->Write(file.constData(), ULONG(file.size()), &written), S_OK);
    LARGE_INTEGER at;
    at.QuadPart = 4;
    ASSERT_EQ(stream->Seek(at, STREAM_SEEK_SET, nullptr), S_OK);

    ComPtr<IBitmapPersist> image = NewImage();
    ASSERT_EQ(image->LoadFromStream(stream.Get(), 0), S_OK);
    // The as-is save shows which bytes the load took: those from the seek pointer to the end,
    // without the four ahead.
    EXPECT_EQ(Saved(image.Get(), kFormatAsIs), file);
}

TEST(Loading, AMissingFileIsNotFound)
{
    TempFolder folder;
    // The image holds a picture before the failing load, so the zero shape below shows that a
    // failure also clears what was there.
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(4, 4), "png"));
    EXPECT_EQ(image->LoadFromFile(folder.Path("missing.jpg").c_str(), 0), E_CANNOT_FIND_IMAGE_FILE);
    EXPECT_EQ(ShapeOf(image.Get()), (Shape{0, 0, 0}));
    EXPECT_EQ(image->LoadFromFile(folder.Path("").c_str(), 0), E_CANNOT_FIND_IMAGE_FILE);
}

// The bytes come from a function, so encoding, with its own EXPECT, runs inside the test and not
// while the cases are being registered.
struct DamagedCase {
    const char* name;
    std::function<QByteArray()> bytes;
};

class DamagedBytes : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBytes, GiveAFailureAndNoPicture)
{
    const QByteArray bytes = GetParam().bytes();
    // Loaded with a good picture first, because a failed load must not leave the old one in place.
    ComPtr<IBitmapPersist> image = ImageOf(Encoded(Pattern(4, 4), "png"));
    EXPECT_EQ(image->LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), 0), E_CANNOT_OPEN_IMAGE_FILE);
    EXPECT_EQ(ShapeOf(image.Get()), (Shape{0, 0, 0}));

    TempFolder folder;
    folder.Write("damaged", bytes);
    // The file exists, so the code is the one for bytes that cannot be opened, not the one for a
    // file that cannot be found.
    EXPECT_EQ(image->LoadFromFile(folder.Path("damaged").c_str(), 0), E_CANNOT_OPEN_IMAGE_FILE);
}

// The cuts fall before any pixel data, so no reader can recover a part of the picture. 20 bytes of
// a PNG are its signature, the first chunk's length and type, and the width, but not the height.
INSTANTIATE_TEST_SUITE_P(
    Loading, DamagedBytes,
    ::testing::Values(DamagedCase{"Empty", [] { return QByteArray(); }},
                      DamagedCase{"NoPicture", [] { return QByteArray("These bytes are a note, not a picture."); }},
                      DamagedCase{"PngCutInItsHeader", [] { return Encoded(Pattern(50, 50), "png").left(20); }},
                      DamagedCase{"JpegCutInItsHeader", [] { return Encoded(Pattern(50, 50), "jpeg").left(40); }},
                      DamagedCase{"BmpCutInItsHeader", [] { return Encoded(Pattern(50, 50), "bmp").left(30); }},
                      DamagedCase{"TiffCutInItsHeader", [] { return Encoded(Pattern(50, 50), "tiff").left(12); }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// Random damage anywhere, and files cut short: what does not load reports the failure; what
// loads (readers recover what they can of damaged pixel data) has the file's size and can be
// decoded, saved and resized without a crash.
TEST(DamagedBytes, AnywhereNeverCrash)
{
    // The fixed seed gives the same damage on every run, so the format and round in a failure
    // message are enough to find the case again. Changing the order of formats or the number of
    // draws changes all the damage after that point.
    std::mt19937 random(2024);
    for (const char* format : {"jpeg", "png", "bmp", "tiff"}) {
        const QByteArray original = Encoded(Pattern(48, 32), format);
        for (int round = 0; round < 60; ++round) {
            QByteArray damaged = original;
            // One to five bytes are overwritten: round 7 changes 1 + 7 % 5 = 3. A draw may hit the
            // same place twice or write the value already there, so some rounds can stay undamaged
            // and load.
            for (int i = 0; i < 1 + round % 5; ++i)
                damaged[int(random() % damaged.size())] = char(random() % 256);
            // Every third round, starting with 0, is also cut. The new length is at most one less
            // than the old and may be 0, so at least one byte is lost.
            if (round % 3 == 0)
                damaged.truncate(int(random() % damaged.size()));
            ComPtr<IBitmapPersist> image = NewImage();
            const HRESULT hr = image->LoadFromMemory(damaged.constData(), std::size_t(damaged.size()), 0);
            // A refused load must give this one code and leave no picture, so there is nothing to
            // save or resize.
            if (FAILED(hr)) {
                EXPECT_EQ(hr, E_CANNOT_OPEN_IMAGE_FILE) << format << " round " << round;
                EXPECT_EQ(ShapeOf(image.Get()).width, 0);
                continue;
            }
            EXPECT_GT(ShapeOf(image.Get()).width, 0);
            ComPtr<IStream> stream;
            ASSERT_EQ(CreateStreamOnHGlobal(nullptr, true, stream.ReleaseAndGetAddressOf()), S_OK);
            const HRESULT saved = image->SaveToStream(stream.Get(), kFormatLossless, 0, -1);
            // A load can succeed although the pixels turn out not to decode later. The save and
            // the resize may therefore still fail, but with no code other than the one for bytes
            // that cannot be opened.
            EXPECT_TRUE(saved == S_OK || saved == E_CANNOT_OPEN_IMAGE_FILE) << format << " round " << round;
            // Runs whether or not the save worked, so a failed save must leave the image in a
            // state that can still be used.
            const HRESULT resized = image->ResizeDraft(5, 5, 0);
            EXPECT_TRUE(resized == S_OK || resized == E_CANNOT_OPEN_IMAGE_FILE) << format << " round " << round;
        }
    }
}

} // namespace
} // namespace imagingtest
