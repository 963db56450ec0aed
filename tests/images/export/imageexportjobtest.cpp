// A worker's job of the export: whichever way it takes to the file, it writes what composing
// the whole rendered bitmap and writing it gives, and its failures come back as the dialog
// takes them up.
#include "images/export/imageexportjob.h"
#include "images/export/imageexportsettings.h"
#include "../../foundation/testpictures.h"

#include "document/imagefilebitmaps.h"
#include "support/filebytes.h"
#include "win/hresult.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// Runs export jobs on a small JPEG in a temporary folder and looks at both the file and the
// returned outcome. For the successful cases the same source is also rendered, composed and
// written step by step, and the two files must agree byte for byte. The failure tests tell apart
// an output that cannot be written, which hands the bitmap back, from a source that cannot be
// read, which hands back an error code. Each test starts from the plain job and changes only what
// it is about.
class ExportJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        testpictures::RegisterEngines();
        ASSERT_TRUE(folder.isValid());
        QImage picture(45, 34, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            // Red rises with x and green with y, so a shifted, turned or badly joined band would
            // show in the bytes. The highest values are 30 + 4 * 44 = 206 and 60 + 5 * 33 = 225,
            // so no channel runs past 255.
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(30 + 4 * x, 60 + 5 * y, 140));
        }
        ASSERT_TRUE(picture.save(PathOf("shot.jpg"), "JPEG", 95));
    }

    QString PathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // A job over the picture's file with nothing to change but the resolution.
    ImageExportJob PlainJob(const char* output) const
    {
        // The type is set apart from the output name, so "job.out" is still written as JPEG. The
        // paths lie in the fixture's folder and are good only as long as the test runs.
        ImageExportJob job;
        job.source.kind = ImageRenderSource::kFile;
        job.source.imagePath = PathOf("shot.jpg");
        job.source.errorSource = "test";
        job.composition.dpi = 300;
        job.path = PathOf(output);
        job.type = kImageExportTypeJpeg;
        job.bits = 24;
        return job;
    }

    // Deletes itself and its contents with the fixture, so each test begins with nothing but its
    // own "shot.jpg".
    QTemporaryDir folder;
};

struct JobCase {
    const char* name;
    std::function<void(ImageExportJob&)> change;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter. Without
// it the report would show the raw bytes of the struct, std::function included.
void PrintTo(const JobCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExportJobWrites : public ExportJob, public ::testing::WithParamInterface<JobCase> {};

TEST_P(ExportJobWrites, TheFileThatTheComposedWholeBitmapGives)
{
    ImageExportJob job = PlainJob("job.out");
    GetParam().change(job);
    std::vector<int> reports;
    // The lambda holds a reference to the vector, so the vector has to outlive the run of the job.
    job.progress = [&reports](int percent) { reports.push_back(percent); };
    const ImageExportOutcome outcome = RunImageExportJob(job);
    ASSERT_TRUE(outcome.written);
    // A written file leaves nothing to retry, so no bitmap comes back; the failure test below
    // expects the opposite.
    EXPECT_FALSE(outcome.bitmap);
    ASSERT_FALSE(reports.empty());
    // Only the two ends are fixed. How many reports come between them may differ between the
    // banded and the whole way.
    EXPECT_EQ(reports.front(), 0);
    EXPECT_EQ(reports.back(), 100);

    // Builds the reference from the job's own values, after the case has changed them, so both
    // ways see the same turn, crop, size and depth.
    ExportComposition composition = job.composition;
    composition.source = RenderImageSource(job.source);
    const ComPtr<qyvImage::IImage> whole = ComposeExportBitmap(composition);
    ASSERT_TRUE(whole);
    ASSERT_TRUE(WriteExportBitmap(PathOf("whole.out"), whole.Get(), job.type, job.bits, {}));
    const QByteArray expected = testsupport::ReadFileBytes(PathOf("whole.out"));
    // Comparing bytes and not pixels also covers what the file stores beside the picture, such as
    // its resolution.
    EXPECT_EQ(testsupport::ReadFileBytes(job.path), expected);
}

// The plain job is written a band at a time; each other case changes the pixels, the size,
// the depth, the resolution or the type, which only the whole bitmap gives.
INSTANTIATE_TEST_SUITE_P(Cases, ExportJobWrites,
    ::testing::Values(JobCase{"Plain", [](ImageExportJob&) {}},
                      JobCase{"QuarterTurned", [](ImageExportJob& job) { job.source.settings.rotation = 1; }},
                      JobCase{"FinelyTurned", [](ImageExportJob& job) { job.source.rotation = 5; }},
                      JobCase{"Corrected", [](ImageExportJob& job) { job.source.correction.Red = 40; }},
                      JobCase{"Sharpened", [](ImageExportJob& job) { job.composition.sharpen.on = true; }},
                      JobCase{"Cropped", [](ImageExportJob& job) { job.composition.crop.Scale = 0.5; }},
                      JobCase{"Resized",
                              [](ImageExportJob& job) {
                                  // Going from 45 by 34 to 20 by 10 changes the proportions as
                                  // well as the size.
                                  job.composition.sameSize = false;
                                  job.composition.width = 20;
                                  job.composition.height = 10;
                              }},
                      JobCase{"Grey", [](ImageExportJob& job) { job.bits = 8; }},
                      JobCase{"ItsOwnResolution", [](ImageExportJob& job) { job.composition.dpi = 0; }},
                      JobCase{"Png", [](ImageExportJob& job) { job.type = kImageExportTypePng; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportJob, AFileThatCannotBeWrittenKeepsTheBitmapForARetry)
{
    // The subfolder "missing" is never made, so the source renders normally and only opening the
    // output fails.
    const ImageExportJob job = PlainJob("missing/job.jpg");
    const ImageExportOutcome outcome = RunImageExportJob(job);
    EXPECT_FALSE(outcome.written);
    // The source was read without trouble, so the error code for it stays S_OK and no failure is
    // set. A caller has to look at "written" to notice this case.
    EXPECT_EQ(outcome.fileError, S_OK);
    EXPECT_FALSE(outcome.failure);
    // The finished bitmap comes back at its full 45 by 34, so writing can be tried again without
    // rendering anew.
    ASSERT_TRUE(outcome.bitmap);
    EXPECT_EQ(testpictures::SizeOf(outcome.bitmap.Get()), QSize(45, 34));
}

TEST_F(ExportJob, AMissingOrUnreadableFileIsTheUsersToSettle)
{
    ImageExportJob job = PlainJob("job.jpg");
    job.source.imagePath = PathOf("gone.jpg");
    // A path that leads to no file and a file that holds no picture give the same code; only an
    // empty path gives the "cannot find" one.
    EXPECT_EQ(RunImageExportJob(job).fileError, E_CANNOT_OPEN_IMAGE_FILE);
    job.source.imagePath.clear();
    EXPECT_EQ(RunImageExportJob(job).fileError, E_CANNOT_FIND_IMAGE_FILE);
    QFile text(PathOf("text.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    job.source.imagePath = PathOf("text.jpg");
    EXPECT_EQ(RunImageExportJob(job).fileError, E_CANNOT_OPEN_IMAGE_FILE);
    // One check covers all three runs, since they share the output path: none of them may leave a
    // file behind.
    EXPECT_FALSE(QFile::exists(job.path));
}

} // namespace
