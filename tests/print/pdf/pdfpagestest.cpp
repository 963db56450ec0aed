// Pages, their content and resources, JPEG image objects and ICC colour spaces of the writer.
#include "pdffilechecks.h"

#include "imaging/engine.h"
#include "print/pdf/pdfwriter.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pdf;

// Each test gets a fresh folder from this fixture. The JPEG inputs and the PDF both live there and
// are deleted with it, so tests cannot see each other's files.
class PdfPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // gtest calls this before each test of the fixture, so the registration has to bear being
        // repeated within one process.
        qyvImage::RegisterImagingEngine();
        // A fatal failure here makes gtest skip the test body, so no test goes on to write into a
        // folder that does not exist.
        ASSERT_TRUE(m_folder.isValid());
    }

    QString Path(const char* name = "out.pdf") const { return m_folder.filePath(QString::fromLatin1(name)); }
    // The writer takes narrow paths. encodeName gives the same bytes QFile itself uses to open the
    // file, so both sides name one file even when the folder has non-ASCII letters.
    static std::string Narrow(const QString& path) { return QFile::encodeName(path).toStdString(); }

    // A JPEG of the size, grey or colour.
    std::string Jpeg(const char* name, int width, int height, bool grey)
    {
        // The pixel format decides the JPEG's component count: Grayscale8 is saved with one
        // component, RGB32 with three. The colour space tests depend on that difference.
        QImage picture(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        picture.fill(grey ? Qt::gray : Qt::red);
        // ASSERT_TRUE would not compile here, since it returns without a value and this helper
        // returns a string. After a failed save the path is still handed back.
        EXPECT_TRUE(picture.save(Path(name), "JPEG"));
        return Narrow(Path(name));
    }

private:
    QTemporaryDir m_folder;
};

TEST(PdfContent, ImagesAreNamedInDrawingOrderAndTheUnitSquareNeedsNoMatrix)
{
    Content content(612, 792);
    // PDF paints an image into the unit square, so a target of 0, 0, 1, 1 needs neither a cm
    // matrix nor the q/Q pair around it.
    content.DrawImage({7, 10, 10}, 0, 0, 1, 1);
    EXPECT_EQ(content.Buffer().str(), "/Img1 Do\r\n");
    content.DrawImage({3, 10, 10}, 0, 0, 612, 792);
    content.DrawImage({7, 10, 10}, 0.5, 10, 20, 30);
    // The buffer accumulates, so the first draw is still at its head. The matrix reads width 0 0
    // height x y: 20 by 30 at (0.5, 10) gives "20 0 0 30 0.5 10". Object 7 drawn again keeps Img1.
    EXPECT_EQ(content.Buffer().str(), "/Img1 Do\r\nq\r\n612 0 0 792 0 0 cm\r\n/Img2 Do\r\nQ\r\n"
                                      "q\r\n20 0 0 30 0.5 10 cm\r\n/Img1 Do\r\nQ\r\n");
    // Zero sizes show that the object number alone identifies an image. Number 9 was not drawn,
    // and asking for its name hands out the next free one, Img3.
    EXPECT_EQ(content.ImageName({3, 0, 0}), "Img2");
    EXPECT_EQ(content.ImageName({9, 0, 0}), "Img3");
}

TEST_F(PdfPages, CopiesShareOneContentStreamAndTheTreeComesFirst)
{
    {
        Writer writer(Narrow(Path()), 1.5);
        const ImageRef image = writer.AddJpegImage(Jpeg("colour.jpg", 40, 30, false), 0);
        // Object 0 marks a failed image; real object numbers start at 1.
        ASSERT_NE(image.object, 0u);
        Page withImage(612, 792);
        withImage.DrawImage(image, 0, 0, 612, 792);
        writer.AddPage(withImage, 3);
        Page plain(100, 50);
        writer.AddPage(plain, 1);
        ASSERT_TRUE(writer.Close());
    }
    const QByteArray file = pdftest::FileBytes(Path());
    // The line end in the pattern keeps "/Type /Pages" out of the count. Three copies and one
    // plain page make 4.
    EXPECT_EQ(file.count("/Type /Page\r\n"), 4);
    // The JPEG uses DCTDecode, so both Flate streams are page contents: one shared by the three
    // copies, one for the plain page.
    EXPECT_EQ(file.count("/Filter /FlateDecode"), 2);
    const QRegularExpression parent(QStringLiteral("/Parent (\\d+) 0 R"));
    // Latin-1 maps each byte to one character, so the binary streams in the file cannot upset the
    // search.
    const int treeNumber = parent.match(QString::fromLatin1(file.constData(), file.size())).captured(1).toInt();
    const QRegularExpression kids(QStringLiteral("^<<\r\n\t/Type /Pages\r\n\t/Kids \\[ ((?:\\d+ 0 R )+)\\]\r\n\t/Count (\\d+)"));
    const QRegularExpressionMatch tree = kids.match(QString::fromLatin1(pdftest::ObjectText(file, treeNumber)));
    ASSERT_TRUE(tree.hasMatch());
    EXPECT_EQ(tree.captured(2), QStringLiteral("4"));
    // For example "5 0 R 6 0 R " splits into "5" and "6"; the empty piece after the last separator
    // is skipped.
    const QStringList numbers = tree.captured(1).split(QStringLiteral(" 0 R "), Qt::SkipEmptyParts);
    ASSERT_EQ(numbers.size(), 4);
    // The tree's number is below that of each page, so it was taken before the pages were
    // numbered.
    for (const QString& number : numbers)
        EXPECT_LT(treeNumber, number.toInt());
    // The three copies are one dictionary; the page without images names no XObject.
    const QByteArray first = pdftest::ObjectText(file, numbers[0].toInt());
    EXPECT_EQ(pdftest::ObjectText(file, numbers[1].toInt()), first);
    EXPECT_EQ(pdftest::ObjectText(file, numbers[2].toInt()), first);
    EXPECT_TRUE(first.contains("/MediaBox [ 0.0 0.0 612.0 792.0 ]"));
    // The image was the first thing added to the writer, hence object 1.
    EXPECT_TRUE(first.contains("/XObject <<\r\n\t\t\t/Img1 1 0 R\r\n\t\t>>"));
    const QByteArray plain = pdftest::ObjectText(file, numbers[3].toInt());
    // The closing brackets directly after ProcSet prove that no XObject entry follows.
    EXPECT_TRUE(plain.contains("/Resources <<\r\n\t\t/ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ]\r\n\t>>"));
    pdftest::ExpectValidPdf(Path());
}

struct JpegCase {
    const char* name;
    bool grey;
    bool masked;
    const char* dictionary;
};

class PdfJpegImage : public PdfPages, public ::testing::WithParamInterface<JpegCase> {};

TEST_P(PdfJpegImage, TakesItsSpaceAndSizeFromTheFile)
{
    const JpegCase& c = GetParam();
    QByteArray file;
    {
        Writer writer(Narrow(Path()), 1.5);
        // The mask has to be added first, because the image's dictionary refers to it by number.
        // It takes object 1 and its length object 2, so the masked image becomes object 3. A mask
        // of 0 means that no SMask key is written.
        const ObjectRef mask = c.masked ? writer.AddJpegImage(Jpeg("mask.jpg", 20, 10, true), 0).object : 0;
        const ImageRef image = writer.AddJpegImage(Jpeg("image.jpg", 20, 10, c.grey), mask);
        EXPECT_EQ(image.width, 20);
        EXPECT_EQ(image.height, 10);
        Page page(20, 10);
        page.DrawImage(image, 0, 0, 20, 10);
        writer.AddPage(page, 1);
        ASSERT_TRUE(writer.Close());
        file = pdftest::FileBytes(Path());
        const QByteArray text = pdftest::ObjectText(file, int(image.object));
        // Only the beginning is compared, since the length reference that comes later depends on
        // the image's own number.
        EXPECT_TRUE(text.startsWith(c.dictionary)) << text.left(300).toStdString();
        // The length follows the stream as an object of its own.
        EXPECT_TRUE(text.contains("/Length " + QByteArray::number(image.object + 1) + " 0 R"));
    }
    pdftest::ExpectValidPdf(Path());
}

// The grey dictionary has entries the colour ones lack. Its Decode array of 1 0 inverts the
// samples, so a stored 0 counts as full value and 255 as none.
INSTANTIATE_TEST_SUITE_P(Kinds, PdfJpegImage,
    ::testing::Values(JpegCase{"Colour", false, false,
                          "<<\r\n\t/Type /XObject\r\n\t/Subtype /Image\r\n\t/Width 20\r\n\t/Height 10\r\n"
                          "\t/BitsPerComponent 8\r\n\t/Interpolate true\r\n\t/ColorSpace /DeviceRGB\r\n"
                          "\t/Filter /DCTDecode\r\n"},
        JpegCase{"Grey", true, false,
            "<<\r\n\t/Type /XObject\r\n\t/Subtype /Image\r\n\t/Width 20\r\n\t/Height 10\r\n"
            "\t/BitsPerComponent 8\r\n\t/Interpolate true\r\n\t/ColorSpace /DeviceGray\r\n\t/S /Alpha\r\n"
            "\t/Decode [ 1 0 ]\r\n\t/Filter /DCTDecode\r\n"},
        JpegCase{"ColourWithMask", false, true,
            "<<\r\n\t/Type /XObject\r\n\t/Subtype /Image\r\n\t/Width 20\r\n\t/Height 10\r\n"
            "\t/BitsPerComponent 8\r\n\t/Interpolate true\r\n\t/ColorSpace /DeviceRGB\r\n\t/SMask 1 0 R\r\n"
            "\t/Filter /DCTDecode\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PdfPages, AJpegThatCannotBeOpenedTakesNoNumber)
{
    QFile notJpeg(Path("broken.jpg"));
    ASSERT_TRUE(notJpeg.open(QIODevice::WriteOnly));
    notJpeg.write("not a picture");
    notJpeg.close();
    Writer writer(Narrow(Path()), 1.5);
    const ObjectRef before = writer.ReserveObject();
    // The reserved number gets a body, so that the file has no gap when Close is expected to
    // succeed.
    writer.WriteObject(std::int32_t(0), before);
    for (const QString& path : {Path("broken.jpg"), Path("missing.jpg")}) {
        const ImageRef image = writer.AddJpegImage(Narrow(path), 0);
        EXPECT_EQ(image.object, 0u);
        EXPECT_EQ(image.width, 0);
    }
    const ObjectRef next = writer.ReserveObject();
    // One file exists but is no JPEG, the other is missing. Had either failure used up a number,
    // this one would be further on.
    EXPECT_EQ(next, before + 1);
    writer.WriteObject(std::int32_t(0), next);
    // A refused image does not spoil the document: the caller learns of it from the zero object,
    // and Close still succeeds.
    EXPECT_TRUE(writer.Close());
}

TEST_F(PdfPages, AnIccSpaceIsTheArrayAndThenItsProfile)
{
    // Filler bytes, not a real profile. The test looks only at the objects' text and does not ask
    // the outside tools to accept the file.
    const std::vector<std::uint8_t> profile(128, 0x42);
    ObjectRef space = 0;
    {
        Writer writer(Narrow(Path()), 1.5);
        // An object ahead of the colour space moves it to number 2 and its profile to 3, so the
        // reference is not tested only at the start of the numbering.
        writer.WriteNewObject(std::int32_t(1));
        space = writer.AddICCColorSpace(profile.data(), std::int32_t(profile.size()));
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_EQ(space, 2u);
    const QByteArray file = pdftest::FileBytes(Path());
    EXPECT_EQ(pdftest::ObjectText(file, 2), QByteArray("[ /ICCBased 3 0 R ]"));
    const QByteArray stream = pdftest::ObjectText(file, 3);
    EXPECT_TRUE(stream.startsWith("<<\r\n\t/N 3\r\n\t/Alternate /DeviceRGB\r\n\t/Length 128\r\n>>\r\nstream\r\n"));
    EXPECT_LT(file.indexOf("\r\n2 0 obj"), file.indexOf("\r\n3 0 obj"));
}

} // namespace
