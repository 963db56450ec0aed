// The export dialog on a job file and on a job of the test database: which images a run takes,
// what it writes, its questions and how a run ends.
#include "../../document/merge/backendpairs.h"
#include "../imagesviewanswers.h"
#include "support/picturefiles/picturefiles.h"
#include "../../shell/imageeditingsupport.h"
#include "../../shell/qstringprinter.h"

#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "images/export/imageexportsettings.h"
#include "images/export/imagesexportdlg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "support/picturedifference.h"
#include "win/hresult.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace filecommandtest {
namespace {

// The string resources mark the number as %1!d!, the Windows message insert. QString::arg would
// replace just the %1 and leave "!d!" in the text, so the whole insert is replaced by hand.
QString Finished(int count)
{
    return LoadStringResource(IDS_EXPORT_IMAGES_FINISHED).replace(QStringLiteral("%1!d!"), QString::number(count));
}

// Same insert as in Finished, in the text of a run that ended early. The tests tell the two
// endings apart by which of these texts the result label equals.
QString Stopped(int count)
{
    return LoadStringResource(IDS_EXPORT_IMAGES_STOPPED).replace(QStringLiteral("%1!d!"), QString::number(count));
}

class ExportRun : public MergeJobTest, public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        MergeJobTest::SetUp();
        // A skip or a return inside the base SetUp leaves just that function, so this one has to
        // ask whether the test was skipped before it builds a job.
        if (IsSkipped())
            return;
        ASSERT_TRUE(pictures.isValid());
        ASSERT_TRUE(output.isValid());
        job = MakeEmptyJob(GetParam(), "Export", "EXPORT01");
        ASSERT_TRUE(job);
        // The dialog learns the selected and the shown images through this connection, so the
        // views object has to be connected before a test opens the dialog. TearDown disconnects it
        // while both objects still exist.
        job->Connect(&views);
        // Numbered PNG files of the processed size: what each image's output holds can be
        // told from the picture alone.
        CImageExportSettings& settings = GetImageExportSettings();
        // These settings are shared by the whole program and outlive a test. What the tests rely
        // on is therefore set again here, so that a choice left by an earlier test does not leak
        // into the next one.
        settings.Path = Folder();
        // Image numbers are padded to three digits: image 2 becomes IMG_002.png.
        settings.FilenameWidth = 3;
        settings.OriginalFilename[6] = 0;
        settings.FilenamePre[6] = QStringLiteral("IMG_");
        settings.FilenamePost[6] = QString();
        settings.FilenameExt = QStringLiteral("png");
        settings.Type = kImageExportTypePng;
        settings.Bits = 24;
        settings.SameSize = true;
        settings.DPI = 75;
        // No colour table and default sharpening: the tests compare written and rendered pixels
        // with a tolerance of zero, so the export must not alter the colours on its way to the
        // file.
        settings.LUT.clear();
        settings.Sharpen = SharpenValues();
        settings.DoSelected = settings.DoFiltered = settings.DoOff = false;
        settings.TransparencyUse = false;
        settings.CopyOriginals = settings.UseDrafts = false;
        settings.WithMask = settings.WithBackground = true;
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp skipped or failed early, and then there is no job to
        // disconnect or close.
        if (job) {
            job->Disconnect(&views);
            job->CloseJob();
        }
        // The job object goes before the base class takes down what it set up, and before the
        // temporary folders, which are destroyed with the fixture.
        job.reset();
        MergeJobTest::TearDown();
    }

    // A subfolder that does not exist at first, so the run has to create it. It also lets a test
    // remove all output between cases without touching the temporary folder itself.
    QString Folder() const { return output.filePath(QStringLiteral("out")); }
    QString Output(const char* name) const { return Folder() + QLatin1Char('/') + QLatin1String(name); }

    // A group image referring to a JPEG file of its own, of the size and colour.
    CObjectID AddFileImage(const QString& name, QSize size, QColor colour)
    {
        const QString path = pictures.filePath(name);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(picturefiles::WriteJpeg(path, size, colour));
        NewImageData data;
        // The bitmap is read back from the JPEG rather than filled with the colour, so the job's
        // picture and its file agree even where compression changed a pixel.
        data.Bitmap = editingtest::ImageOf(QImage(path));
        data.FilePath = path;
        return job->InsertImage(kGroupImages, -1, data, 1, ImageColorSettings());
    }

    // Images 1 to count, 40 + number pixels wide, each of its own file.
    ImageIdList AddFileImages(int count)
    {
        // The widths 41, 42, 43 and so on differ, so an output written under the wrong image's
        // name shows up by its size. Names count from 1 and the list from 0: shot2.jpg belongs to
        // images[1].
        ImageIdList images;
        for (int number = 1; number <= count; ++number)
            images.append(AddFileImage(QStringLiteral("shot%1.jpg").arg(number), QSize(40 + number, 30), Qt::darkCyan));
        return images;
    }

    std::unique_ptr<CImagesExportDlg> Open()
    {
        // The dialog is shown, not executed, so control returns to the test, which clicks the
        // buttons itself. Settings, selection and shown images have to be in place before this
        // call, as the dialog opens with them.
        auto dialog = std::make_unique<CImagesExportDlg>(*job, nullptr);
        dialog->show();
        return dialog;
    }

    // The files of the output folder, by name.
    QStringList Written() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }
    // Sorted and joined into one std::string, so that gtest prints readable names on a mismatch.
    // Folders are left out and a missing output folder gives an empty string.
    std::string WrittenNames() const { return Written().join(QLatin1Char(' ')).toStdString(); }

    QTemporaryDir pictures;
    QTemporaryDir output;
    std::unique_ptr<CTheDocument> job;
    ImagesViewAnswers views;
};

TEST_P(ExportRun, AllWritesTheGroupImagesAsTheyRenderSkippingBlanksAndOffOnesUnlessIncluded)
{
    const ImageIdList images = AddFileImages(3);
    // A blank without bitmap or file. It takes number 4 in the group, yet neither case expects a
    // file for it.
    job->InsertImage(kGroupImages, -1, NewImageData(), 0, ImageColorSettings());
    AddFileImage(QStringLiteral("off.jpg"), QSize(50, 30), Qt::red);
    // The image just added is the last of the group, number 5. File names follow the number in the
    // group and not the count of files written, which is why the second case jumps from
    // IMG_003.png to IMG_005.png.
    job->SetImageOff(job->GetImages(kGroupImages).back(), true);
    // A turn that only the processing makes: the output shows it as the job renders it.
    job->SetImageRotation(images[1], 50);
    const struct {
        const char* name;
        bool includeOff;
        QStringList files;
    } cases[] = {
        {"without off", false, {"IMG_001.png", "IMG_002.png", "IMG_003.png"}},
        {"with off", true, {"IMG_001.png", "IMG_002.png", "IMG_003.png", "IMG_005.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, files left by the first case would count as output of the second.
        QDir(Folder()).removeRecursively();
        auto dialog = Open();
        dialog->IncludeOffBox()->setChecked(c.includeOff);
        dialog->StartButton()->click();
        EXPECT_EQ(WrittenNames(), c.files.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(dialog->ResultLabel()->text().toStdString(), Finished(int(c.files.size())).toStdString());
        EXPECT_TRUE(dialog->FileLabel()->text().isEmpty());
        // One arg call fills both places, since it replaces each occurrence of %1: "Image 3 of 3",
        // then "Image 4 of 4". The total thus leaves out the images that were skipped.
        EXPECT_EQ(dialog->StatusLabel()->text(),
                  QStringLiteral("Image %1 of %1").arg(c.files.size()));
        // The first three files stand for images[0] to images[2] in both cases. The picture that
        // was switched off is checked by its file name alone.
        for (int k = 0; k < 3; ++k) {
            const QImage written(Output(qPrintable(c.files[k])));
            const QImage rendered = editingtest::PictureOf(job->GetImageRenderedBitmap(images[k]).Get());
            // Both pictures are brought to the same pixel format first, so that the comparison is
            // about colours and not about how they are stored. PNG keeps pixels exactly, hence the
            // limit of 0.
            EXPECT_LE(LargestDifference(written.convertToFormat(QImage::Format_RGB32),
                                        rendered.convertToFormat(QImage::Format_RGB32)),
                      0)
                << c.files[k].toStdString();
        }
    }
}

TEST_P(ExportRun, SelectedIsOfferedOnlyWithASelectionAndExportsIt)
{
    const ImageIdList images = AddFileImages(3);
    // The stored choice asks for the selection while the view has none, so the dialog must fall
    // back to All.
    GetImageExportSettings().DoSelected = true;
    {
        auto dialog = Open();
        EXPECT_FALSE(dialog->ChoiceRadio(CImagesExportDlg::kSelected)->isEnabled());
        EXPECT_TRUE(dialog->ChoiceRadio(CImagesExportDlg::kAll)->isChecked()) << "a stored choice needs a selection";
        EXPECT_EQ(dialog->ChoiceRadio(CImagesExportDlg::kSelected)->text(), QStringLiteral("S&elected"));
    }
    // One image, then two in reverse order. The second selection names images 3 and 1 and must
    // give IMG_001.png and IMG_003.png, whatever order they were selected in.
    for (const ImageIdList& selection : {ImageIdList{images[1]}, ImageIdList{images[2], images[0]}}) {
        QDir(Folder()).removeRecursively();
        views.selected = selection;
        auto dialog = Open();
        EXPECT_TRUE(dialog->ChoiceRadio(CImagesExportDlg::kSelected)->isEnabled());
        // No pass sets DoSelected again: the choice stored at the top has to survive both the
        // fallback to All and the run of the pass before.
        ASSERT_TRUE(dialog->ChoiceRadio(CImagesExportDlg::kSelected)->isChecked());
        dialog->StartButton()->click();
        QStringList expected;
        for (const CObjectID& image : selection)
            expected << QStringLiteral("IMG_%1.png").arg(job->GetImageNumber(image), 3, 10, QLatin1Char('0'));
        // The folder listing is sorted by name, so the expected names, built in selection order,
        // are sorted as well.
        expected.sort();
        EXPECT_EQ(WrittenNames(), expected.join(QLatin1Char(' ')).toStdString());
    }
}

TEST_P(ExportRun, AStoredFilteredChoiceRunsOnWhatTheViewShowedAndIsKeptOnClosing)
{
    const ImageIdList images = AddFileImages(4);
    // Images 4 and 2 of the group, given in that order. The dialog has to take this list when it
    // opens.
    views.shown = {images[3], images[1]};
    GetImageExportSettings().DoFiltered = true;
    auto dialog = Open();
    EXPECT_TRUE(dialog->ChoiceRadio(CImagesExportDlg::kFiltered)->isChecked());
    // The choice is in force although its button is hidden: a user who opens the dialog sees no
    // such option, but the run still follows it.
    EXPECT_TRUE(dialog->ChoiceRadio(CImagesExportDlg::kFiltered)->isHidden());
    // What the view shows later does not change the run.
    views.shown = {images[0]};
    dialog->StartButton()->click();
    EXPECT_EQ(WrittenNames(), "IMG_002.png IMG_004.png");
    // Changed after the run and followed by Exit, so the checks below see what closing stores. The
    // path does not have to exist, as no run uses it.
    dialog->IncludeOffBox()->setChecked(true);
    dialog->CopyOriginalsBox()->setChecked(true);
    dialog->PathEdit()->setText(QStringLiteral("/elsewhere"));
    dialog->ExitButton()->click();
    const CImageExportSettings& settings = GetImageExportSettings();
    EXPECT_TRUE(settings.DoFiltered);
    EXPECT_FALSE(settings.DoSelected);
    EXPECT_TRUE(settings.DoOff);
    EXPECT_TRUE(settings.CopyOriginals);
    EXPECT_EQ(settings.Path, QStringLiteral("/elsewhere"));
}

TEST_P(ExportRun, StopEndsTheRunOnceTheImagesInFlightAreWritten)
{
    // More images than the machine has threads, for example 12 on 8 threads, so that some still
    // wait for their turn when Stop is clicked.
    const int count = QThread::idealThreadCount() + 4;
    AddFileImages(count);
    auto dialog = Open();
    const std::vector<QWidget*> controls = {
        dialog->PathEdit(),       dialog->BrowseButton(),  dialog->ChoiceRadio(CImagesExportDlg::kAll),
        dialog->IncludeOffBox(),  dialog->CopyOriginalsBox(), dialog->UseDraftsBox(),
        dialog->WithMaskBox(),    dialog->WithBackgroundBox(), dialog->ExportWithLabel(),
        dialog->SetupButton(),    dialog->StartButton(),   dialog->ExitButton(),
        dialog->StopButton()};
    std::vector<QWidget*> enabledWhileRunning;
    // The click on Start returns when the run is over, so the controls can be looked at during the
    // run just from an event handled inside it. A timer of 0 ms queued beforehand is such an
    // event. The captured references stay valid because the click has not yet returned.
    QTimer::singleShot(0, dialog.get(), [&] {
        for (QWidget* control : controls) {
            if (control->isEnabled())
                enabledWhileRunning.push_back(control);
        }
        EXPECT_TRUE(dialog->IsRunning());
        dialog->StopButton()->click();
    });
    EXPECT_FALSE(dialog->StopButton()->isEnabled());
    dialog->StartButton()->click();
    // The whole list is compared, so this fails both when another control stays enabled and when
    // Stop does not become enabled.
    EXPECT_EQ(enabledWhileRunning, std::vector<QWidget*>{dialog->StopButton()});
    EXPECT_FALSE(dialog->StopButton()->isEnabled());
    const QStringList written = Written();
    // How many files get written depends on the machine's speed and threads. The test therefore
    // sets bounds: at least one image was finished and at least one was left out.
    EXPECT_LT(written.size(), count);
    EXPECT_GE(written.size(), 1);
    EXPECT_EQ(dialog->ResultLabel()->text(), Stopped(int(written.size()))) << "the count is what the folder holds";
    EXPECT_TRUE(dialog->StartButton()->isEnabled());
}

TEST_P(ExportRun, AFolderThatCannotBeMadeRunsNothing)
{
    AddFileImages(2);
    // A plain file named "file" takes the place of the parent folder. No folder can be created
    // below a file, so making file/sub fails on every platform without changing permissions.
    QFile blocker(output.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = output.filePath(QStringLiteral("file/sub"));
    GetImageExportSettings().Path = folder;
    auto dialog = Open();
    dialog->StartButton()->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Unable to create directory %1").arg(folder)});
    // Both labels stay empty: a run that did not begin reports neither 0 images finished nor 0
    // stopped.
    EXPECT_TRUE(dialog->ResultLabel()->text().isEmpty());
    EXPECT_TRUE(dialog->StatusLabel()->text().isEmpty());
}

TEST_P(ExportRun, AMissingFileIsAskedAboutUntilTheUserGoesOnOrAborts)
{
    // The answers are given in order, one per question. Retry repeats the question because the
    // file is still missing, so {Retry, Ignore} means two questions and then a run that goes on.
    const struct {
        const char* name;
        std::vector<QMessageBox::StandardButton> answers;
        QStringList files;
        bool stopped;
    } cases[] = {
        {"Ignore", {QMessageBox::Ignore}, {"IMG_001.png", "IMG_003.png"}, false},
        {"RetryThenIgnore", {QMessageBox::Retry, QMessageBox::Ignore}, {"IMG_001.png", "IMG_003.png"}, false},
        {"Abort", {QMessageBox::Abort}, {"IMG_001.png"}, true},
    };
    const ImageIdList images = AddFileImages(3);
    // Removed after the images were inserted, so image 2 is still in the job and refers to a file
    // that no longer exists.
    ASSERT_TRUE(QFile::remove(pictures.filePath(QStringLiteral("shot2.jpg"))));
    const QString question = LoadStringResource(IDS_CANNOT_FIND_BITMAP)
                                 .replace(QStringLiteral("%1!s!"), job->GetImagePathFilename(images[1]));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Folder()).removeRecursively();
        messages.clear();
        messageAnswers.assign(c.answers.begin(), c.answers.end());
        auto dialog = Open();
        dialog->StartButton()->click();
        QStringList asked;
        // One question is expected for each answer, always with the same text.
        for (std::size_t k = 0; k < c.answers.size(); ++k)
            asked << question;
        EXPECT_EQ(messages, asked);
        // Images after an Abort that were in flight are written all the same and counted.
        const QStringList written = Written();
        for (const QString& file : c.files)
            EXPECT_TRUE(written.contains(file)) << file.toStdString();
        // Image 2 has no file to render from, so no answer may produce an output for it.
        EXPECT_FALSE(written.contains(QStringLiteral("IMG_002.png")));
        // The count is taken from the folder, not from the case. After Abort, IMG_003.png may or
        // may not have been in flight, so the number can be 1 or 2.
        EXPECT_EQ(dialog->ResultLabel()->text(),
                  c.stopped ? Stopped(int(written.size())) : Finished(int(written.size())));
    }
}

TEST_P(ExportRun, AFileThatCannotBeWrittenIsAskedAboutAndRetried)
{
    AddFileImages(3);
    // A folder where the second file should go: no save can replace it.
    ASSERT_TRUE(QDir().mkpath(Output("IMG_002.png")));
    const QString question = QStringLiteral("Unable to write file %1").arg(Output("IMG_002.png"));
    // Retry makes a second attempt, which fails on the same folder and asks again. Ignore then
    // passes over this image alone.
    messageAnswers = {QMessageBox::Retry, QMessageBox::Ignore};
    auto dialog = Open();
    dialog->StartButton()->click();
    EXPECT_EQ(messages, (QStringList{question, question}));
    // The folder named IMG_002.png is still there, but the listing holds plain files, so it does
    // not appear.
    EXPECT_EQ(WrittenNames(), "IMG_001.png IMG_003.png");
    // An ignored file is not counted, and it does not turn the ending into a stopped one.
    EXPECT_EQ(dialog->ResultLabel()->text(), Finished(2));
}

TEST_P(ExportRun, AnErrorThatEndsTheRunShowsItStopped)
{
    const ImageIdList images = AddFileImages(3);
    // A key the engine cannot read leaves the image without a processed bitmap, and nothing
    // reaches the save.
    ImageChromaKey key;
    key.kind = ImageChromaKey::kEngineProfile;
    key.isOn = true;
    key.profile = "no profile";
    job->SetImageChromaKey(images[1], key);
    auto dialog = Open();
    dialog->StartButton()->click();
    // This failure is reported as an error and not asked as a question, so the user gets no Retry
    // or Ignore. It must also be reported just once.
    EXPECT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    const QStringList written = Written();
    // Image 1 comes before the failing one and must be written. Nothing is said about IMG_003.png,
    // which depends on whether it was already in flight, so the count below comes from the folder.
    EXPECT_TRUE(written.contains(QStringLiteral("IMG_001.png")));
    EXPECT_FALSE(written.contains(QStringLiteral("IMG_002.png")));
    EXPECT_EQ(dialog->ResultLabel()->text(), Stopped(int(written.size())));
}

TEST_P(ExportRun, CopyModeKeepsNamesAndBytesAndAsksAboutImagesWithoutFiles)
{
    const CObjectID first = AddFileImage(QStringLiteral("alpha.jpg"), QSize(40, 30), Qt::darkCyan);
    // An image of the job's own, with no file to copy.
    NewImageData stored;
    stored.Bitmap = editingtest::ImageOf(editingtest::Filled(40, 30, qRgb(10, 20, 30)));
    // The path is a name without a file behind it. The picture itself is in the job, so a normal
    // export could render it, but there are no bytes to copy.
    stored.FilePath = QStringLiteral("/nowhere/inside.jpg");
    job->InsertImage(kGroupImages, -1, stored, 0, ImageColorSettings());
    const CObjectID third = AddFileImage(QStringLiteral("gamma.jpg"), QSize(44, 30), Qt::darkCyan);
    // Yes passes over the image without a file and goes on to gamma.jpg. No ends the run there,
    // with alpha.jpg already copied.
    const struct {
        const char* name;
        QMessageBox::StandardButton answer;
        QStringList files;
        bool stopped;
    } cases[] = {
        {"Yes", QMessageBox::Yes, {"alpha.jpg", "gamma.jpg"}, false},
        {"No", QMessageBox::No, {"alpha.jpg"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder()));
        // A file of the name is replaced.
        QFile old(Output("alpha.jpg"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Three bytes that differ from the JPEG: if the old file were kept, the comparison of
        // bytes below would fail.
        old.write("old");
        old.close();
        messages.clear();
        messageAnswers = {c.answer};
        GetImageExportSettings().CopyOriginals = true;
        auto dialog = Open();
        // Copying takes the files as they are, so the controls for format and mask have no effect
        // and are disabled. The setting is stored before the dialog opens, so this must hold from
        // the start and not just after a click on the box.
        EXPECT_FALSE(dialog->SetupButton()->isEnabled());
        EXPECT_FALSE(dialog->WithMaskBox()->isEnabled());
        dialog->StartButton()->click();
        EXPECT_EQ(messages, QStringList{QStringLiteral("Image file /nowhere/inside.jpg is not referenced. Continue?")});
        EXPECT_EQ(WrittenNames(), c.files.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(FileBytes(Output("alpha.jpg")), FileBytes(job->LocateImageFile(first)));
        if (!c.stopped) {
            EXPECT_EQ(FileBytes(Output("gamma.jpg")), FileBytes(job->LocateImageFile(third)));
        }
        EXPECT_EQ(dialog->ResultLabel()->text(), c.stopped ? Stopped(1) : Finished(2));
    }
}

// Replacing the target first would lose the file when the folder is the one it lies in.
TEST_P(ExportRun, CopyingIntoTheFilesOwnFolderKeepsTheFile)
{
    const CObjectID image = AddFileImage(QStringLiteral("alpha.jpg"), QSize(40, 30), Qt::darkCyan);
    // Read before the run, as source and target are the same file and nothing else would hold the
    // original content afterwards. The check that it is not empty keeps two empty files from
    // passing as equal.
    const QByteArray bytes = FileBytes(pictures.filePath(QStringLiteral("alpha.jpg")));
    ASSERT_FALSE(bytes.isEmpty());
    GetImageExportSettings().CopyOriginals = true;
    GetImageExportSettings().Path = pictures.path();
    auto dialog = Open();
    dialog->StartButton()->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FileBytes(job->LocateImageFile(image)), bytes);
    // The file counts as exported although it already lay where it should go.
    EXPECT_EQ(dialog->ResultLabel()->text(), Finished(1));
}

// The picture an outside reader (ImageMagick, not our imaging engine) makes of the file;
// null, with the failure added, when it cannot.
QImage ReadByImageMagick(const QString& convert, const QString& path)
{
    QProcess reader;
    // PPM on standard output needs no temporary file, and with 8 bits per channel the values can
    // be compared directly with the rendered picture.
    reader.start(convert, {path, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("ppm:-")});
    // waitForFinished also returns false when the program could not be started, so this covers a
    // failed start, a run over 30 seconds, a crash and an error code.
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        ADD_FAILURE() << "convert cannot read " << path.toStdString() << ": " << reader.readAllStandardError().toStdString();
        return {};
    }
    return QImage::fromData(reader.readAllStandardOutput(), "PPM");
}

// The width and height identify reads from the file's header.
QSize IdentifiedSize(const QString& identify, const QString& path)
{
    QProcess reader;
    reader.start(identify, {QStringLiteral("-format"), QStringLiteral("%w %h"), path});
    // An invalid size stands for any failure here. It equals no rendered picture's size, so the
    // caller's comparison reports it.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    const QStringList numbers = QString::fromLatin1(reader.readAllStandardOutput()).split(u' ');
    // Exactly two numbers are accepted, as in "41 30". For a file with several pictures the
    // outputs run together, as in "41 3041 30", which gives three parts and an invalid size.
    return numbers.size() == 2 ? QSize(numbers[0].toInt(), numbers[1].toInt()) : QSize();
}

TEST_P(ExportRun, PcxAndMacPictFilesReadBackElsewhereAsTheImagesRender)
{
    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    // Without an outside reader there is nothing to compare with, so the test is skipped and does
    // not fail.
    if (identify.isEmpty() || convert.isEmpty())
        GTEST_SKIP() << "ImageMagick's identify and convert (Debian's imagemagick) are not installed";
    const ImageIdList images = AddFileImages(3);
    const struct {
        const char* name;
        std::int32_t type;
        const char* extension;
        QByteArray magic;
    } types[] = {{"PCX", 1, "pcx", QByteArray("\x0A\x05", 2)}, {"MacPict", 56, "pct", QByteArray()}};
    for (const auto& c : types) {
        SCOPED_TRACE(c.name);
        QDir(Folder()).removeRecursively();
        // Type and extension are separate settings. Both are changed, since the file name does not
        // follow from the type.
        GetImageExportSettings().Type = c.type;
        GetImageExportSettings().FilenameExt = QString::fromLatin1(c.extension);
        auto dialog = Open();
        dialog->StartButton()->click();
        const QString suffix = QStringLiteral(".") + QString::fromLatin1(c.extension);
        // An ASSERT, because the loop below indexes the listing by image and would read past its
        // end if a file were missing.
        ASSERT_EQ(Written(), QStringList({QStringLiteral("IMG_001") + suffix, QStringLiteral("IMG_002") + suffix,
                                          QStringLiteral("IMG_003") + suffix}));
        EXPECT_EQ(dialog->ResultLabel()->text(), Finished(3));
        for (int k = 0; k < 3; ++k) {
            const QString path = Output(qPrintable(Written()[k]));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.read(2).startsWith(c.magic));
            const QImage rendered = editingtest::PictureOf(job->GetImageRenderedBitmap(images[k]).Get());
            EXPECT_EQ(IdentifiedSize(identify, path), rendered.size());
            const QImage read = ReadByImageMagick(convert, path);
            ASSERT_FALSE(read.isNull());
            ASSERT_EQ(read.size(), rendered.size());
            // No difference is allowed, so both formats must keep the pixels without loss. The
            // widths 41, 42 and 43 put odd and even row lengths through the writer.
            EXPECT_LE(LargestDifference(read.convertToFormat(QImage::Format_RGB32),
                                        rendered.convertToFormat(QImage::Format_RGB32)),
                      0)
                << path.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ExportRun, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
                         [](const auto& info) { return std::string(info.param == kSqlBackEnd ? "JobDatabase" : "JobFile"); });

} // namespace
} // namespace filecommandtest
