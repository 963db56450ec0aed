// What the import reads from a file: the largest picture and the barcode texts.
#include "../../foundation/testpictures.h"
#include "support/picturefiles/picturefiles.h"

#include "images/import/importfilereading.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes a TIFF of three pages, a JPEG with a comment, a barcode picture and a text file into a
// temporary folder, then reads them under different options and compares status, size and barcode
// text. The picture engines are registered before anything is read.
TEST(ImportFileReading, TakesTheLargestPictureAndItsBarcodeText)
{
    testpictures::RegisterEngines();
    QTemporaryDir folder;
    const QString tiff = folder.filePath(QStringLiteral("pages.tif"));
    // The largest page stands in the middle, so taking the first or last one would fail. The
    // expected text "123" ends before the bracket.
    ASSERT_TRUE(picturefiles::WriteTiff(tiff, {QSize(40, 30), QSize(160, 120), QSize(80, 60)},
                                        QStringLiteral("Camera=Q;Auxiliary=123(7),A,B;")));
    const QString comment = folder.filePath(QStringLiteral("comment.jpg"));
    // The expected text loses the leading blank and ends before the comma.
    ASSERT_TRUE(picturefiles::WriteJpeg(comment, QSize(60, 40), Qt::blue, QStringLiteral(" /%Fclass 1, more")));
    const QString coded = folder.filePath(QStringLiteral("coded.png"));
    ASSERT_TRUE(picturefiles::WriteBarcodePng(coded, QStringLiteral("4711")));
    const QString text = folder.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(picturefiles::WriteText(text, "no picture"));

    const struct {
        QString path;
        // The first switch decides whether "4711" is read from the picture itself, the second
        // whether the text stored with the TIFF is used.
        ImportReadOptions options;
        ImportFileRead::Status status;
        QSize size;
        const char* barcode;
    } cases[] = {
        {tiff, {false, true}, ImportFileRead::kImage, QSize(160, 120), "123"},
        {tiff, {false, false}, ImportFileRead::kImage, QSize(160, 120), ""},
        {comment, {false, true}, ImportFileRead::kImage, QSize(60, 40), "/%Fclass 1"},
        {coded, {true, true}, ImportFileRead::kImage, QSize(), "4711"},
        {coded, {false, true}, ImportFileRead::kImage, QSize(), ""},
        {text, {true, true}, ImportFileRead::kNoPicture, QSize(), ""},
        {folder.filePath(QStringLiteral("gone.jpg")), {false, true}, ImportFileRead::kMissing, QSize(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ImportFileRead read = ReadImportFile(c.path, c.options, {});
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.barcode.toStdString(), c.barcode);
        EXPECT_EQ(bool(read.image), c.status == ImportFileRead::kImage);
        // A default QSize is invalid and marks a case without a size check, which also keeps
        // SizeOf away from the null image of a failed read.
        if (c.size.isValid()) {
            EXPECT_EQ(testpictures::SizeOf(read.image.Get()), c.size);
        }
    }
}

} // namespace
