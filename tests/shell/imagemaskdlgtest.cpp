// The mask dialog: a uniform mask from a percentage, no mask, loading and the button states.
#include "imageeditingsupport.h"

#include "foundation/errors/messagepresenter.h"
#include "imaging/engine.h"
#include "shell/controls/ownerctl.h"
#include "shell/imagemaskdlg.h"
#include "foundation/files/imagepaths.h"
#include "shell/modalrunner.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace editingtest;

// Loading a mask moves the shared mask folder, so the fixture notes the folder before each test
// and puts it back afterwards. Without that, one test's temporary folder would become the next
// test's starting folder.
class MaskDialog : public testing::Test {
protected:
    void SetUp() override
    {
        qyvImage::RegisterImagingEngine();
        m_folder = GetImageFolder(ImageFolderKind::ImageMasks);
    }
    // GoogleTest runs this even when an ASSERT ended the test body early, so the folder is
    // restored on failure too.
    void TearDown() override { SetImageFolder(ImageFolderKind::ImageMasks, m_folder); }

    // Answers the next file choice with path.
    static ScopedModalRunner Choose(const QString& path)
    {
        // The path is captured by value because the handler runs after Choose has returned.
        // Callers keep the returned runner in a named local, in a block around the click it has to
        // answer.
        return ScopedModalRunner([path](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            // EXPECT is used, with a check of its own below, because the ASSERT macros return
            // without a value and cannot stand in a lambda that returns int.
            EXPECT_NE(files, nullptr);
            if (files)
                files->selectFile(path);
            return int(QDialog::Accepted);
        });
    }

private:
    QString m_folder;
};

TEST_F(MaskDialog, WithoutAMaskOnlyTheMakingButtonsAreEnabled)
{
    CImageMaskDlg dialog(nullptr, nullptr);
    EXPECT_FALSE(dialog.GetMask());
    // The streamed id tells which button failed, since all passes of the loop share one line.
    for (const int id : {CImageMaskDlg::IDC_LOAD, CImageMaskDlg::IDC_MAKE, CImageMaskDlg::IDC_INVERT})
        EXPECT_TRUE(dialog.Button(id)->isEnabled()) << id;
    for (const int id : {CImageMaskDlg::IDC_NONE, CImageMaskDlg::IDC_ROTATE_CW, CImageMaskDlg::IDC_ROTATE_CCW,
                         CImageMaskDlg::IDC_FLIP_X, CImageMaskDlg::IDC_FLIP_Y})
        EXPECT_FALSE(dialog.Button(id)->isEnabled()) << id;
    EXPECT_EQ(dialog.PercentEdit()->text(), QStringLiteral("50"));
    // The preview is plain grey.
    dialog.Preview()->resize(40, 40);
    // grab() renders the widget without the dialog being shown. At 40 by 40 the point (20, 20)
    // lies in the middle, clear of any frame.
    const QImage shown = dialog.Preview()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(192, 192, 192));
}

struct MakeCase {
    const char* name;
    const char* percent;
    // The level expected in red, green and blue alike, from 0 for black to 255 for white.
    int grey;
};

class MakeMask : public MaskDialog, public testing::WithParamInterface<MakeCase> {};

TEST_P(MakeMask, GivesOnePixelOfTheGrey)
{
    CImageMaskDlg dialog(nullptr, nullptr);
    dialog.PercentEdit()->setText(QString::fromLatin1(GetParam().percent));
    dialog.Button(CImageMaskDlg::IDC_MAKE)->click();
    ASSERT_TRUE(dialog.GetMask());
    const int g = GetParam().grey;
    // A uniform mask needs no more than one pixel, so size and colour are both checked by
    // comparing with a 1 by 1 picture.
    EXPECT_EQ(PictureOf(dialog.GetMask().Get()), Filled(1, 1, qRgb(g, g, g)));
    EXPECT_TRUE(dialog.Button(CImageMaskDlg::IDC_NONE)->isEnabled());
}

// The grey falls as the percentage rises: 0 gives 255, 100 gives 0, and 50 gives 128, which is
// 127.5 rounded up. An empty box gives the same white as 0 and is not refused.
INSTANTIATE_TEST_SUITE_P(Percentages, MakeMask,
                         testing::Values(MakeCase{"Half", "50", 128}, MakeCase{"Empty", "", 255},
                                         MakeCase{"Zero", "0", 255}, MakeCase{"Full", "100", 0}),
                         [](const testing::TestParamInfo<MakeCase>& info) { return std::string(info.param.name); });

TEST_F(MaskDialog, APercentageOutOfRangeMakesNothing)
{
    std::vector<QString> shown;
    // The replacement presenter records the text and answers at once, so no message box waits for
    // a user. It holds shown by reference, so the previous presenter must be back in place before
    // shown goes out of scope.
    const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
        shown.push_back(message.text);
        return QMessageBox::Ok;
    });
    CImageMaskDlg dialog(nullptr, nullptr);
    // 101 is the first whole number above the range, as 100 still makes a mask.
    dialog.PercentEdit()->setText(QStringLiteral("101"));
    dialog.Button(CImageMaskDlg::IDC_MAKE)->click();
    SetMessagePresenter(previous);
    EXPECT_FALSE(dialog.GetMask());
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(MaskDialog, NoneThenOkReturnsNoMaskAndTheCallersMaskStays)
{
    const auto callers = ImageOf(Filled(2, 1, qRgb(50, 50, 50)));
    CImageMaskDlg dialog(callers.Get(), nullptr);
    ASSERT_TRUE(dialog.GetMask());
    // The dialog holds an image of its own. If it shared the caller's, the inversion below would
    // turn the caller's grey 50 into 205 (255 - 50), even for a user who then cancels.
    EXPECT_NE(dialog.GetMask().Get(), callers.Get());
    dialog.Button(CImageMaskDlg::IDC_INVERT)->click();
    EXPECT_EQ(PictureOf(callers.Get()), Filled(2, 1, qRgb(50, 50, 50)));
    dialog.Button(CImageMaskDlg::IDC_NONE)->click();
    EXPECT_FALSE(dialog.GetMask());
    EXPECT_FALSE(dialog.Button(CImageMaskDlg::IDC_FLIP_X)->isEnabled());
}

TEST_F(MaskDialog, TurnsAndMirrorsTheMask)
{
    // Black on the left and white on the right, so that a mirrored or turned result differs from
    // the start.
    QImage picture = Filled(2, 1, qRgb(0, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    // The ComPtr made here is released at the end of this statement, so the dialog must hold its
    // mask by itself from then on.
    CImageMaskDlg dialog(ImageOf(picture).Get(), nullptr);
    dialog.Button(CImageMaskDlg::IDC_FLIP_X)->click();
    EXPECT_EQ(PictureOf(dialog.GetMask().Get()), picture.mirrored(true, false));
    dialog.Button(CImageMaskDlg::IDC_ROTATE_CW)->click();
    EXPECT_EQ(PictureOf(dialog.GetMask().Get()).size(), QSize(1, 2));
    // Clockwise, the left pixel (now white) goes to the top.
    EXPECT_EQ(PictureOf(dialog.GetMask().Get()).pixel(0, 0), qRgb(255, 255, 255));
    // Turning back gives the row white, black again. Mirroring a single row top to bottom changes
    // nothing, so the result still equals the picture after the first flip.
    dialog.Button(CImageMaskDlg::IDC_ROTATE_CCW)->click();
    dialog.Button(CImageMaskDlg::IDC_FLIP_Y)->click();
    EXPECT_EQ(PictureOf(dialog.GetMask().Get()), picture.mirrored(true, false));
}

TEST_F(MaskDialog, LoadTakesTheFileAndAFailedLoadKeepsTheMaskAndSaysSo)
{
    // Used for its temporary folder alone; the editor script is not run here. The folder and the
    // files in it go away with this object.
    FakeEditor files(false);
    const QString good = files.FilePath(QStringLiteral("mask.bmp"));
    ASSERT_TRUE(Filled(3, 3, qRgb(90, 90, 90)).save(good, "BMP"));
    const QString bad = files.FilePath(QStringLiteral("broken.png"));
    {
        // The inner block destroys the QFile, which flushes and closes it, so the dialog finds the
        // full contents on disk.
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture");
    }
    CImageMaskDlg dialog(nullptr, nullptr);
    {
        const auto answer = Choose(good);
        dialog.Button(CImageMaskDlg::IDC_LOAD)->click();
    }
    ASSERT_TRUE(dialog.GetMask());
    EXPECT_EQ(PictureOf(dialog.GetMask().Get()), Filled(3, 3, qRgb(90, 90, 90)));

    std::vector<QString> shown;
    const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
        shown.push_back(message.text);
        return QMessageBox::Ok;
    });
    {
        // The second load starts with a mask already set, so the checks below can tell a kept mask
        // from a cleared one.
        const auto answer = Choose(bad);
        dialog.Button(CImageMaskDlg::IDC_LOAD)->click();
    }
    SetMessagePresenter(previous);
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_TRUE(dialog.GetMask());
    EXPECT_EQ(PictureOf(dialog.GetMask().Get()), Filled(3, 3, qRgb(90, 90, 90)));
}

TEST_F(MaskDialog, LoadStartsInTheMaskFolderAndMovesItToTheChosenFile)
{
    FakeEditor files(false);
    const QString path = files.FilePath(QStringLiteral("mask.bmp"));
    ASSERT_TRUE(Filled(2, 2, qRgb(40, 40, 40)).save(path, "BMP"));
    // A subfolder of the file's own folder: it exists, yet differs from the folder expected after
    // the load, so both the start and the move can be seen.
    const QString start = QFileInfo(path).absolutePath() + QStringLiteral("/start");
    ASSERT_TRUE(QDir().mkpath(start));
    SetImageFolder(ImageFolderKind::ImageMasks, start);

    QString shownFolder;
    CImageMaskDlg dialog(nullptr, nullptr);
    {
        // This handler does more than Choose, as it also has to note the folder the file dialog
        // opened in.
        const ScopedModalRunner answer([&](QDialog& shown) {
            auto* choice = qobject_cast<QFileDialog*>(&shown);
            EXPECT_NE(choice, nullptr);
            if (!choice)
                return int(QDialog::Rejected);
            // Read before selectFile, because selecting a file by its full path moves the file
            // dialog to that file's folder.
            shownFolder = choice->directory().absolutePath();
            choice->selectFile(path);
            return int(QDialog::Accepted);
        });
        dialog.Button(CImageMaskDlg::IDC_LOAD)->click();
    }
    EXPECT_EQ(shownFolder, start);
    EXPECT_EQ(GetImageFolder(ImageFolderKind::ImageMasks), QFileInfo(path).absolutePath());
}

} // namespace
