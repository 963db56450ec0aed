// Face recognition from the images view with the real face engine on photographs, on a job
// file and on a job database: the faces are stored, read back by a fresh back end and drawn as
// face marks; a wrong model file is reported once and changes no image.
#include "allimagesview.h"
#include "../document/merge/backendpairs.h"
#include "../foundation/testpictures.h"
#include "../faceengine/facephotos.h"

#include "document/images/imagecolorsettings.h"
#include "document/settings/optionsvariables.h"
#include "faces/dlibfaceservice.h"
#include "images/imagescommands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace filecommandtest {
namespace {

constexpr const char* kJobName = "Faces";
constexpr const char* kJobKey = "FACES001";

// The two photographs side by side, mirrored below: four faces, one per cell. The footballer
// turns his head beyond the capture limits, so that only the astronaut's two faces are kept.
QImage GroupOfFour()
{
    const QImage photos[] = {LoadFacePhoto("messi5.jpg"), LoadFacePhoto("astronaut.png")};
    QImage group(1000, 800, QImage::Format_RGB32);
    group.fill(Qt::white);
    QPainter painter(&group);
    for (int cell = 0; cell < 4; ++cell) {
        QImage photo = photos[cell % 2];
        if (cell >= 2)
            photo = photo.mirrored(true, false);
        const QImage scaled = photo.scaled(500, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(QPoint((cell % 2) * 500 + (500 - scaled.width()) / 2, (cell / 2) * 400 + (400 - scaled.height()) / 2),
                          scaled);
    }
    return group;
}

// The cells of a 2 x 2 grid over the unit square that hold a face's centre.
QString Quarters(const ImageFaceList& faces)
{
    QStringList quarters;
    for (const Face& face : faces)
        quarters << QStringLiteral("%1%2").arg(face.captureY < 0.5 ? 't' : 'b').arg(face.captureX < 0.5 ? 'l' : 'r');
    quarters.sort();
    return quarters.join(u' ');
}

// Whether the cell shows the colour of the marks of open-eyed faces, RGB(0x20, 0xBE, 0xBE).
bool HasFaceMarkColour(const QImage& cell)
{
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb pixel = cell.pixel(x, y);
            if (qAbs(qRed(pixel) - 0x20) < 6 && qAbs(qGreen(pixel) - 0xBE) < 6 && qAbs(qBlue(pixel) - 0xBE) < 6)
                return true;
        }
    }
    return false;
}

class ImagesFacesPhotos : public MergeJobTest, public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        if (!HaveFacePhotos() || LoadFacePhoto("astronaut.png").isNull())
            GTEST_SKIP() << "No face photographs in " << FacePhotosFolder().toStdString() << " (scripts/facephotos)";
        MergeJobTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseSystemFaceModels();
        job = MakeEmptyJob(GetParam(), kJobName, kJobKey);
        ASSERT_TRUE(job);
        astronaut = AddPhotoImage(LoadFacePhoto("astronaut.png"), QStringLiteral("astronaut.png"));
        group = AddPhotoImage(GroupOfFour(), QStringLiteral("group.png"));
    }
    void TearDown() override
    {
        SetFaceServiceMaker({});
        if (job)
            job->CloseJob();
        job.reset();
        MergeJobTest::TearDown();
    }

    // The picture as an image of the job whose file is there, as an imported photograph's is.
    CObjectID AddPhotoImage(const QImage& picture, const QString& name)
    {
        const QString path = JobPath(name);
        EXPECT_TRUE(picture.save(path));
        NewImageData data;
        data.Bitmap = testpictures::FromPicture(picture);
        data.FilePath = path;
        return job->InsertImage(-1, -1, data, 0, ImageColorSettings());
    }

    // Recognition over both images, from a view made for it.
    void RecognizeAll()
    {
        AllImagesView view(job.get());
        view.Create();
        view.SetActive(true);
        view.Refresh();
        for (int index = 0; index < view.GetListCtl()->GetCount(); ++index)
            view.GetListCtl()->SetCellSelected(COwnerCellCtl::CellRef::ByIndex(index), true);
        ASSERT_TRUE(DispatchCommand(view, ID_RECOGNIZE_FACES));
    }

    std::unique_ptr<CTheDocument> job;
    CObjectID astronaut;
    CObjectID group;
};

TEST_P(ImagesFacesPhotos, TheFacesFoundAreStoredAndDrawnAsFaceMarks)
{
    RecognizeAll();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(job->GetImageFaces(astronaut).size(), 1);
    EXPECT_EQ(Quarters(job->GetImageFaces(group)), QStringLiteral("br tr"));

    if (GetParam() == kJobFileBackEnd) {
        ASSERT_TRUE(jobFile->Save());
    }
    ASSERT_TRUE(job->CloseJob());
    job = ReopenJob(GetParam(), kJobName, kJobKey);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->GetImageFaces(astronaut).size(), 1);
    EXPECT_EQ(Quarters(job->GetImageFaces(group)), QStringLiteral("br tr"));
    if (GetParam() == kSqlBackEnd) {
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageFaces"), 3);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageFaceControls"), 2);
    }

    // The marks show while the face lines are on, and only then.
    AllImagesView view(job.get());
    view.Create();
    view.AddAllCells();
    GetOptionsVariables().FaceLinesOn = true;
    EXPECT_TRUE(HasFaceMarkColour(view.DrawCell(0, QSize(300, 320))));
    ASSERT_TRUE(DispatchCommand(view, ID_FACE_LINES));
    EXPECT_FALSE(HasFaceMarkColour(view.DrawCell(0, QSize(300, 320))));
    EXPECT_EQ(job->GetImageFaces(astronaut).size(), 1);
    GetOptionsVariables().FaceLinesOn = true;
}

// A model file cut short: the engine's own error, once, and no image changes.
TEST_P(ImagesFacesPhotos, AWrongModelFileIsReportedOnceAndChangesNothing)
{
    const QTemporaryDir models;
    ASSERT_TRUE(models.isValid());
    const char* const model = "shape_predictor_68_face_landmarks.dat";
    QFile whole(QDir(QString::fromStdString(facesdk::DefaultModelFolder())).filePath(model));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(models.filePath(model));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(1 << 20));
    cut.close();
    job->StoreImageFaces(astronaut, {StraightFace(0.3, 0.3)});
    const std::string folder = models.path().toStdString();
    SetFaceServiceMaker([folder] { return facesdk::CreateDlibFaceService(folder); });

    RecognizeAll();
    EXPECT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(job->GetImageFaces(astronaut).size(), 1);
    EXPECT_DOUBLE_EQ(job->GetImageFaces(astronaut).front().captureX, 0.3);
    EXPECT_TRUE(job->GetImageFaces(group).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ImagesFacesPhotos, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
                         [](const ::testing::TestParamInfo<DocumentKind>& info) {
                             return std::string(info.param == kSqlBackEnd ? "JobDatabase" : "JobFile");
                         });

} // namespace
} // namespace filecommandtest
