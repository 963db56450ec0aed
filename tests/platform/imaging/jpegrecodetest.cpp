// A JPEG file written again a band of rows at a time is the file a whole-picture load and
// save writes, and whatever that cannot promise is left alone with nothing written.
#include "imagingtestsupport.h"

#include "imaging/bitmapinterfaces.h"
#include "imaging/jpegrecode.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace imagingtest {
namespace {

using namespace qyvImage;

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray JpegOf(const QImage& picture, int quality, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(picture));
    return bytes;
}

struct RecodeCase {
    const char* name;
    QImage::Format format;
    // The source carries a colour profile, which the reader keeps beside the pixels.
    bool profiled;
    QSize size;
    bool progressive;
    int quality; // the save's argument: JPEG quality plus one
    int dotsPerInch;
};

void PrintTo(const RecodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class JpegRecode : public ::testing::TestWithParam<RecodeCase> {};

TEST_P(JpegRecode, WritesTheBytesOfTheWholePictureSavedAtTheResolution)
{
    const RecodeCase& c = GetParam();
    // Sizes that are no whole number of blocks or bands show a lost or doubled edge row.
    QImage picture = Gradient(c.size.width(), c.size.height());
    picture.setPixel(c.size.width() - 1, c.size.height() - 1, qRgb(250, 10, 10));
    TempFolder folder;
    QImage source = picture.convertToFormat(c.format);
    if (c.profiled)
        source.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    folder.Write("source.jpg", JpegOf(source, 95, c.progressive));

    ASSERT_TRUE(RecodeJpegFile(folder.PathText("source.jpg"), folder.PathText("banded.jpg"), c.quality, c.dotsPerInch));

    ComPtr<IBitmapPersist> whole = NewImage();
    ASSERT_EQ(whole->LoadFromFile(folder.Path("source.jpg").c_str(), 0), S_OK);
    ASSERT_EQ(Ask<IImageResolution>(whole.Get(), IID_IImageResolution)->SetResolution(c.dotsPerInch, c.dotsPerInch), S_OK);
    ASSERT_EQ(whole->SaveToFile(folder.Path("whole.jpg").c_str(), kFormatJpeg, kBitsColour, c.quality), S_OK);
    const QByteArray expected = FileBytes(folder.PathText("whole.jpg"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(FileBytes(folder.PathText("banded.jpg")), expected);
}

// 254 dots per inch are a whole number of dots per centimetre, which the file then records.
INSTANTIATE_TEST_SUITE_P(Cases, JpegRecode,
    ::testing::Values(RecodeCase{"Colour", QImage::Format_RGB32, false, {61, 37}, false, 91, 300},
                      RecodeCase{"WithAColourProfile", QImage::Format_RGB32, true, {32, 24}, false, 91, 300},
                      RecodeCase{"Grey", QImage::Format_Grayscale8, false, {45, 50}, false, 91, 75},
                      RecodeCase{"Progressive", QImage::Format_RGB32, false, {40, 33}, true, 51, 254},
                      RecodeCase{"NarrowAndTall", QImage::Format_RGB32, false, {3, 100}, false, 101, 96}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    // The source file's bytes; null: no file.
    std::function<QByteArray()> source;
    const char* target;
    int dotsPerInch;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class JpegRecodeRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(JpegRecodeRefuses, WhatItCannotPromiseAndWritesNothing)
{
    const RefusedCase& c = GetParam();
    TempFolder folder;
    if (c.source)
        folder.Write("source", c.source());
    const QString target = folder.PathText(QString::fromLatin1(c.target));
    EXPECT_FALSE(RecodeJpegFile(folder.PathText("source"), target, 91, c.dotsPerInch));
    EXPECT_FALSE(QFile::exists(target));
}

QByteArray SmallJpeg()
{
    return JpegOf(Gradient(64, 48), 90, false);
}

INSTANTIATE_TEST_SUITE_P(Cases, JpegRecodeRefuses,
    ::testing::Values(RefusedCase{"NoFile", {}, "out.jpg", 300},
                      RefusedCase{"NotAJpeg", [] { return Encoded(Gradient(8, 8), "png"); }, "out.jpg", 300},
                      // Cut short, the decoder warns and makes up the rest.
                      RefusedCase{"CutShort", [] { return SmallJpeg().left(SmallJpeg().size() / 2); }, "out.jpg", 300},
                      RefusedCase{"NoResolution", &SmallJpeg, "out.jpg", 0},
                      RefusedCase{"TargetFolderMissing", &SmallJpeg, "missing/out.jpg", 300}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace imagingtest
