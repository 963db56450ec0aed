// Names generated from a photograph of the job's own subjects with the face engine, stored and
// read back by each kind of job.
#include "namesjobs.h"

#include "faceengine/facephotos.h"

#include "document/images/facecapturelimits.h"
#include "document/images/imagecropscale.h"
#include "document/images/imagesets.h"
#include "document/settings/optionsvariables.h"
#include "faceengine/facesdlib.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesrowsmodel.h"
#include "groupnames/rownames/groupnamesrownames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace namesjob;

// Fixture for one test body run on both job kinds. SetUp opens the job and then changes
// program-wide settings, so it first keeps the old values that TearDown puts back. The test body
// must fill the tiling before it calls the two helpers that read it.
template <class Job>
class GroupNamesRunOnPhotos : public Job {
protected:
    void SetUp() override
    {
        if (!HaveFacePhotos())
            GTEST_SKIP() << "No face photographs in " << FacePhotosFolder().toStdString() << " (scripts/facephotos)";
        Job::SetUp();
        // A skip or fatal assertion inside the job's SetUp returns from that function alone, so it
        // has to be asked for here. Without this the settings below would be changed for a job
        // that never opened.
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        UseSystemFaceModels();
        threshold = GetOptionsVariables().FaceTemplateSame;
        GetOptionsVariables().FaceTemplateSame = 0.9;
        // Naming 3 gives the titles in words that ExpectEveryFaceRecognised compares, "First Row"
        // and "Second Row".
        GroupNamesRowNames().setOptions(RowNamesOptions{.Naming = 3});
        // One of the photographs shows a head turned past the stored faces' usual limit.
        limits = GetFaceCaptureLimits();
        GetFaceCaptureLimits().maxYaw = 0.25;
    }
    void TearDown() override
    {
        if (!this->IsSkipped())
            GetOptionsVariables().FaceTemplateSame = threshold;
        GetFaceCaptureLimits() = limits;
        SetFaceServiceMaker({});
        Job::TearDown();
    }

    // The base class is a template parameter, so its members are found only through this->.
    CTheDocument& Doc() { return this->Document(); }

    // The key of the subject whose portrait fills the cell the face stands in.
    QString KeyAt(const Face& face) const
    {
        // The face's centre is a fraction of the picture: 0.25 of a width of 2400 is pixel 600.
        // The cell's index makes the key, so the test has to create its subjects in the order of
        // the cells. A point outside the cells gives a null string.
        for (int cell = 0; cell < tiling.cells.size(); ++cell) {
            const QRect& r = tiling.cells[cell];
            if (r.contains(QPoint(static_cast<int>(face.captureX * tiling.image.width()),
                                  static_cast<int>(face.captureY * tiling.image.height()))))
                return QStringLiteral("S%1").arg(cell);
        }
        return {};
    }

    void ExpectEveryFaceRecognised(const GroupNamesManager& manager) const
    {
        const QList<GroupNameFace> faces = manager.facesModel()->faces();
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(faces.size(), tiling.cells.size());
        for (const GroupNameFace& face : faces) {
            EXPECT_EQ(face.status, GroupNameFace::StatusRecognized) << face.id.toStdString();
            EXPECT_EQ(face.recognizedKey, KeyAt(face.face)) << face.id.toStdString();
            // The tiles stand in two rows, so the half of the picture tells the row: a centre at
            // 0.3 belongs to row 0, one at 0.7 to row 1.
            EXPECT_EQ(face.row, face.face.captureY < 0.5 ? 0 : 1) << face.id.toStdString();
        }
        const QList<GroupNameFacesRow> rows = manager.rowsModel()->rows();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].title, "First Row");
        EXPECT_EQ(rows[1].title, "Second Row");
    }

    // The picture in a file of its own.
    QString Saved(const QImage& picture)
    {
        // The counter rises before use, giving 1.png, 2.png and so on, so no picture overwrites
        // another. The SQL job stores just the path, so the files must outlast the reopening, as
        // the fixture's folder does.
        const QString file = QDir(photos.path()).filePath(QStringLiteral("%1.png").arg(++saved));
        EXPECT_TRUE(picture.save(file));
        return file;
    }

    int saved = 0;
    double threshold = 0.9;
    FaceCaptureLimits limits;
    FaceTiling tiling;
    QTemporaryDir photos;
};

TYPED_TEST_SUITE(GroupNamesRunOnPhotos, NamesJobs, NamesJobNames);

TYPED_TEST(GroupNamesRunOnPhotos, RecognisesEachSubjectInItsRowAndKeepsItAfterReopening)
{
    Faces_Dlib engine;
    this->tiling = TileFacePhotos(QSize(2400, 1600));
    const CObjectID folder = Folder(this->Doc(), "3A");
    // Each subject's one portrait is the picture its cell shows.
    for (int cell = 0; cell < this->tiling.cells.size(); ++cell) {
        // The temporary byte array lives until the call has returned, so the pointer into it stays
        // valid.
        const CObjectID subject = Subject(this->Doc(), folder, QStringLiteral("S%1").arg(cell).toLatin1().constData());
        const CObjectID portrait = this->Photo(kIndividualImages, this->Saved(this->tiling.image.copy(this->tiling.cells[cell])));
        ASSERT_TRUE(this->Doc().DetectImageFaces(engine, portrait, ImageCropScale()));
        // With exactly one face on the portrait there is no doubt which face stands for the
        // subject.
        ASSERT_EQ(this->Doc().GetImageFaces(portrait).size(), 1);
        Match(this->Doc(), portrait, subject, true);
    }
    const CObjectID page = Page(this->Doc(), folder, {this->Photo(kGroupImages, this->Saved(this->tiling.image))});

    {
        // The block destroys this manager before the job is reopened; the second one can show only
        // what was stored.
        GroupNamesManager manager(&this->Doc());
        manager.load(page);
        manager.generate(&engine);
        this->ExpectEveryFaceRecognised(manager);
        manager.save();
    }
    this->Reopen();
    GroupNamesManager manager(&this->Doc());
    manager.load(page);
    EXPECT_EQ(manager.mode(), GroupNamesManager::ModeFaces);
    this->ExpectEveryFaceRecognised(manager);
}

} // namespace
