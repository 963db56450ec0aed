// Editing images with the outside editor: one start with every file, temporary TIFF files for
// images without a file, and loading back what changed.
#include "imageeditingsupport.h"

#include "foundation/errors/messagepresenter.h"
#include "imaging/engine.h"
#include "shell/editimage.h"
#include "shell/imageeditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

using namespace editingtest;

// Gives each test a temporary directory of its own and points TMPDIR to it, so that the TIFF files
// a session creates land where the test can find and count them.
class EditImage : public testing::Test {
protected:
    void SetUp() override
    {
        qyvImage::RegisterImagingEngine();
        // The former value has to be saved before it is overwritten, because TearDown puts it back
        // for the tests that follow.
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toUtf8());
        parent.show();
    }
    void TearDown() override { qputenv("TMPDIR", m_oldTemp); }

    // A picture file of the test in a folder with a space and a quote in its name.
    QString PictureFile(const QString& name, QRgb colour)
    {
        // mkpath also succeeds when the folder exists, so a test can ask for several pictures.
        QDir(m_temp.path()).mkpath(QStringLiteral("my 'images"));
        const QString path = m_temp.filePath(QStringLiteral("my 'images/") + name);
        EXPECT_TRUE(Filled(3, 2, colour).save(path, "BMP"));
        return path;
    }

    // Looks only at the top level of the directory, where the session puts its files; the pictures
    // in the subfolder are not counted.
    QStringList TempTiffs() const
    {
        return QDir(m_temp.path()).entryList({QStringLiteral("~vq*.tif")}, QDir::Files);
    }

    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
    QWidget parent;
};

TEST_F(EditImage, SeveralImagesReachOneStartEachPathOneArgumentInKeyOrder)
{
    FakeEditor editor(true);
    editor.SetReplacement(Filled(3, 2, qRgb(0, 0, 255)));
    const QString first = PictureFile(QStringLiteral("a.bmp"), qRgb(255, 0, 0));
    const QString second = PictureFile(QStringLiteral("b -x \"c\".bmp"), qRgb(0, 255, 0));
    // Declared outside the block because the path is needed after the session is gone, to see that
    // its file went with it.
    QString temporary;
    {
        CEditImage session(editor.Program());
        // The keys are added in the order k2, k3, k1, so the argument order expected below can
        // come only from sorting by key.
        session.AddFile(QStringLiteral("k2"), second);
        session.AddBitmap(QStringLiteral("k3"), ImageOf(Filled(2, 2, qRgb(9, 9, 9))).Get());
        session.AddFile(QStringLiteral("k1"), first);
        temporary = session.GetFile(QStringLiteral("k3")).Path;
        // Owns separates the file the session wrote for a bitmap from a file that belongs to the
        // caller. Only the former may be deleted when the session ends.
        EXPECT_TRUE(session.GetFile(QStringLiteral("k3")).Owns);
        EXPECT_FALSE(session.GetFile(QStringLiteral("k1")).Owns);
        EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith(QStringLiteral("~vq")));
        EXPECT_EQ(QFileInfo(temporary).absolutePath(), QFileInfo(m_temp.path()).absoluteFilePath());

        // Arranged before DoIt because the continuation has to happen while DoIt is still running.
        ContinueWhen(&parent, [&] { return editor.WaitUntilDone(); });
        ASSERT_TRUE(session.DoIt(&parent));
        EXPECT_TRUE(parent.isEnabled());
        // Spaces, quotes and a part that looks like an option must arrive unchanged inside one
        // argument, so the paths cannot have passed through a shell or been split at blanks.
        EXPECT_EQ(editor.Arguments(), (QStringList{first, second, temporary}));
        EXPECT_EQ(editor.Existed(), (QStringList{"yes", "yes", "yes"}));
        for (const char* key : {"k1", "k2", "k3"}) {
            const auto result = session.LoadResult(QString::fromLatin1(key));
            ASSERT_TRUE(result) << key;
            EXPECT_EQ(PictureOf(result.Get()), Filled(3, 2, qRgb(0, 0, 255))) << key;
        }
        // A key that was not added gives an empty result.
        EXPECT_FALSE(session.LoadResult(QStringLiteral("none")));
    }
    EXPECT_FALSE(QFile::exists(temporary));
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_TRUE(TempTiffs().isEmpty());
}

TEST_F(EditImage, TheTemporaryTiffIsPrivateAndHoldsThePicture)
{
    // The program is not started in this test; the temporary file is already written by AddBitmap.
    CEditImage session(QStringLiteral("/bin/true"));
    const QImage picture = Filled(4, 3, qRgb(10, 200, 30));
    session.AddBitmap(QString(), ImageOf(picture).Get());
    const QString path = session.GetFile(QString()).Path;
    EXPECT_TRUE(path.endsWith(QStringLiteral(".tif")));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask leaves only the permission bits: reading and writing for the owner and nothing for
    // group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const QImage written(path, "TIFF");
    // Comparing QImages also takes the pixel format into account, so the picture read from the
    // file is converted first.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(EditImage, ContinueBeforeTheEditorSavesLoadsNothing)
{
    FakeEditor editor(false);
    const QString path = PictureFile(QStringLiteral("kept.bmp"), qRgb(1, 2, 3));
    CEditImage session(editor.Program());
    session.AddFile(QStringLiteral("only"), path);
    session.AddBitmap(QStringLiteral("temp"), ImageOf(Filled(1, 1, qRgb(4, 5, 6))).Get());
    ContinueWhen(&parent, [&] { return editor.WaitUntilDone(); });
    ASSERT_TRUE(session.DoIt(&parent));
    // Neither file was changed by the editor, so there is nothing to load back, for the caller's
    // file and the temporary one alike.
    EXPECT_FALSE(session.LoadResult(QStringLiteral("only")));
    EXPECT_FALSE(session.LoadResult(QStringLiteral("temp")));
}

TEST_F(EditImage, AFileRewrittenWithinTheSameSecondIsLoadedBack)
{
    FakeEditor editor(true);
    editor.SetReplacement(Filled(3, 2, qRgb(7, 7, 7)));
    const QString path = PictureFile(QStringLiteral("same.bmp"), qRgb(200, 100, 50));
    // The file was written at the start of a second; the editor's copy lands in that second too,
    // with the same size.
    const qint64 second = QDateTime::currentSecsSinceEpoch() + 100;
    // utime sets whole seconds, so the file starts at exactly S.000, with S lying 100 seconds
    // ahead of the clock.
    const struct utimbuf stamp{second, second};
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &stamp), 0);
    CEditImage session(editor.Program());
    session.AddFile(QStringLiteral("x"), path);
    // The time is set after the editor is done, since its writing would replace it. The file then
    // carries S.500: the whole seconds are those from before, and only the fraction shows the
    // change.
    ContinueWhen(&parent, [&] {
        const bool done = editor.WaitUntilDone();
        QFile file(path);
        // setFileTime works only on an open file.
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::fromSecsSinceEpoch(second).addMSecs(500), QFileDevice::FileModificationTime);
        return done;
    });
    ASSERT_TRUE(session.DoIt(&parent));
    // Makes sure the size gives no hint, so that the result below depends on the finer time.
    EXPECT_EQ(session.GetFile(QStringLiteral("x")).Before.Size, session.GetFile(QStringLiteral("x")).After.Size);
    const auto result = session.LoadResult(QStringLiteral("x"));
    ASSERT_TRUE(result);
    EXPECT_EQ(PictureOf(result.Get()), Filled(3, 2, qRgb(7, 7, 7)));
}

TEST_F(EditImage, AnEditorThatCannotStartIsReportedByName)
{
    std::vector<UserMessage> shown;
    // Takes the place of the message box, which would otherwise wait for a user, and keeps each
    // message for the checks.
    const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
        shown.push_back(message);
        return QMessageBox::Ok;
    });
    const QString missing = m_temp.filePath(QStringLiteral("no such editor"));
    CEditImage session(missing);
    session.AddFile(QStringLiteral("a"), PictureFile(QStringLiteral("a.bmp"), qRgb(0, 0, 0)));
    EXPECT_FALSE(session.DoIt(&parent));
    // Restored before the assertions, because a failing ASSERT leaves the function at once and the
    // presenter refers to the local list.
    SetMessagePresenter(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Application: ") + missing + QStringLiteral("\nError: ")))
        << shown[0].text.toStdString();
    // The text must be longer than its fixed beginning, so some reason has to follow "Error: "
    // while its wording stays open.
    EXPECT_GT(shown[0].text.size(), (QStringLiteral("Application: ") + missing + QStringLiteral("\nError: ")).size());
    // The parent must be usable again after a failed start too, not just after a finished session.
    EXPECT_TRUE(parent.isEnabled());
    EXPECT_FALSE(session.LoadResult(QStringLiteral("a")));
}

TEST(ImageEditor, IsOfferedOnlyWhenAProgramIsNamed)
{
    EXPECT_FALSE(HasImageEditor()) << "nothing installed";
    QString named;
    SetImageEditorProgramSource([&] { return named; });
    EXPECT_FALSE(HasImageEditor());
    // The source is asked again at each call, so a changed name takes effect without installing a
    // new source.
    named = QStringLiteral("/usr/bin/editor");
    EXPECT_TRUE(HasImageEditor());
    EXPECT_EQ(ImageEditorProgram(), QStringLiteral("/usr/bin/editor"));
    // The source refers to a local variable and must be removed before that goes out of scope.
    SetImageEditorProgramSource({});
}

} // namespace
