/*
 * Converts between QImage and the engine's images, and supplies a shell script that takes the
 * place of an image editor. The script logs its arguments and whether each one existed, then
 * creates done.mark, so WaitUntilDone has to succeed before the logs are read. ContinueWhen
 * answers the wait dialog from within its event loop.
 */
#include "imageeditingsupport.h"

#include "com/classregistry.h"
#include "foundation/graphics/bmptoimage.h"
#include "imaging/maskinterfaces.h"
#include "shell/editimagewait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace editingtest {
namespace {

// A file that cannot be opened gives an empty list, so a script that never ran looks like one
// without arguments.
QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Long enough for any machine to run a shell script; the tests do not measure it.
constexpr int kPatience = 20000;

} // namespace

ComPtr<qyvImage::IImage> ImageOf(const QImage& picture)
{
    ComPtr<qyvImage::IImage> image;
    EXPECT_EQ(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IImage,
                               reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())),
              S_OK);
    if (!image)
        return image;
    ComPtr<qyvImage::IImageCanvas> canvas;
    image->QueryInterface(qyvImage::IID_IImageCanvas, reinterpret_cast<void**>(canvas.ReleaseAndGetAddressOf()));
    EXPECT_EQ(canvas->CreateBlank(picture.width(), picture.height(), qyvImage::kBitsColour), S_OK);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            // Packs the colour as 0x00BBGGRR, the reverse of QRgb: pure blue becomes 0x00FF0000.
            canvas->FillRectangle(x, y, 1, 1, qRed(c) | qGreen(c) << 8 | qBlue(c) << 16);
        }
    }
    return image;
}

QImage PictureOf(qyvImage::IImage* image)
{
    // Converted to the format Filled uses, because comparing QImages takes the format into
    // account.
    return BitmapToQImage(ComPtr<qyvImage::IImage>(image)).convertToFormat(QImage::Format_RGB32);
}

QImage Filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

FakeEditor::FakeEditor(bool rewrite)
{
    QFile script(Program());
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    const QString folder = m_folder.path();
    QString text = QStringLiteral("#!/bin/sh\ncd '%1' || exit 1\n"
                                  "for a in \"$@\"; do\n"
                                  "  printf '%s\\n' \"$a\" >> args.log\n"
                                  "  if [ -e \"$a\" ]; then echo yes >> existed.log; else echo no >> existed.log; fi\n")
                       .arg(folder);
    // Comes after the existence check in the loop, as the copy would create a missing file and
    // turn a "no" into a "yes".
    if (rewrite)
        text += QStringLiteral("  cp replacement.bmp \"$a\"\n");
    text += QStringLiteral("done\ntouch done.mark\n");
    script.write(text.toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void FakeEditor::SetReplacement(const QImage& picture) const
{
    // Has to be called before a rewriting script runs, since that script copies this file over
    // each argument.
    EXPECT_TRUE(picture.save(FilePath(QStringLiteral("replacement.bmp")), "BMP"));
}

bool FakeEditor::WaitUntilDone() const
{
    const QDeadlineTimer deadline(kPatience);
    while (!QFile::exists(FilePath(QStringLiteral("done.mark"))) && !deadline.hasExpired())
        QTest::qWait(10);
    // Asked again after the loop, so a mark that appears just as time runs out still counts.
    return QFile::exists(FilePath(QStringLiteral("done.mark")));
}

QStringList FakeEditor::Arguments() const
{
    return Lines(FilePath(QStringLiteral("args.log")));
}

QStringList FakeEditor::Existed() const
{
    return Lines(FilePath(QStringLiteral("existed.log")));
}

void ContinueWhen(QWidget* parent, std::function<bool()> ready)
{
    // The zero timer fires once the caller is back in an event loop, such as that of the wait
    // dialog, which does not exist yet here.
    QTimer::singleShot(0, parent, [parent, ready] {
        const bool done = ready();
        auto* wait = parent->findChild<CWaitDlg*>();
        EXPECT_TRUE(done);
        ASSERT_NE(wait, nullptr);
        EXPECT_TRUE(wait->isVisible());
        EXPECT_FALSE(parent->isEnabled());
        // Clicked even if ready() returned false, as the dialog would otherwise go on waiting.
        wait->ContinueButton()->click();
    });
}

} // namespace editingtest
