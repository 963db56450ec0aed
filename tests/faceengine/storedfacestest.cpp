// Faces the engine finds through the document, stored by each back end, read back after the
// job is opened again: the same kind and bytes of template, and templates that still verify
// against a fresh detection of the photograph.

#include "faceengine/facephotos.h"

#include "document/jobfile/jobfileimagefixture.h"
#include "document/sqlbackend/sqlimagejob.h"

#include "document/images/imagecropscale.h"
#include "document/images/imagefaces.h"
#include "document/images/imagesets.h"
#include "faceengine/facesdlib.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Must show exactly one face, as both the stored and the fresh list are required to hold one.
const char* const kPhoto = "face_swapped.jpg";

// The one face read back is the one stored, and verifies against a fresh detection.
void ExpectTheStoredFace(Faces& engine, const ImageFaceList& read, const ImageFaceList& stored)
{
    // These size checks guard the element accesses below. A failed ASSERT leaves only this helper,
    // not the test that called it, so the tests call it last.
    ASSERT_EQ(stored.size(), 1);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].templateType, engine.templateType());
    EXPECT_EQ(read[0].templateValue, stored[0].templateValue);
    const QList<Face> fresh = engine.process(LoadFacePhoto(kPhoto), {0, 50});
    ASSERT_EQ(fresh.size(), 1);
    // Stored bytes have to match exactly, but a second detection only has to score 0.9 or more
    // against them.
    EXPECT_GE(engine.verify(read[0].templateValue, fresh[0].templateValue), 0.9);
}

class JobFileStoredFaces : public JobFileImages {
protected:
    void SetUp() override
    {
        // Skipping returns from SetUp and the test body does not run, but GoogleTest still calls
        // TearDown.
        if (!HaveFacePhotos())
            GTEST_SKIP() << "No face photographs in " << FacePhotosFolder().toStdString() << " (scripts/facephotos)";
        UseSystemFaceModels();
        // The deleter does nothing because the document only borrows the back end; the default one
        // would delete an object it does not own.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    }
    void TearDown() override { SetFaceServiceMaker({}); }

    Faces_Dlib engine;
};

TEST_F(JobFileStoredFaces, KeepTheirTemplatesAcrossASaveAndAReopen)
{
    QFile photo(QDir(FacePhotosFolder()).filePath(kPhoto));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    NewImageData data;
    data.Bitmap = ImageBitmap(LoadBitmapFromBytes(photo.readAll()).Get());
    data.FilePath = photo.fileName();
    const CObjectID image = backEnd.InsertImage(kGroupImages, -1, data, 0, ImageColorSettings());
    ASSERT_FALSE(image.isEmpty());
    ASSERT_TRUE(document.DetectImageFaces(engine, image, ImageCropScale()));
    // Taken before the job is reopened, so that it can be compared with what is read back under
    // the same image ID.
    const ImageFaceList stored = document.GetImageFaces(image);
    SaveAndReopen();
    ExpectTheStoredFace(engine, document.GetImageFaces(image), stored);
}

class SqlStoredFaces : public sqlbackendtest::SqlImageJob {
protected:
    void SetUp() override
    {
        if (!HaveFacePhotos())
            GTEST_SKIP() << "No face photographs in " << FacePhotosFolder().toStdString() << " (scripts/facephotos)";
        // The base is set up only once the photographs are known to be there.
        SqlImageJob::SetUp();
        // A skip or fatal failure in the base's SetUp only returns from that function, so it has
        // to be asked for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        qyvImage::RegisterImagingEngine();
        UseSystemFaceModels();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp. This also runs when SetUp skipped before reaching
        // the base, so the base's TearDown must cope with that.
        SetFaceServiceMaker({});
        SqlImageJob::TearDown();
    }

    Faces_Dlib engine;
};

TEST_F(SqlStoredFaces, KeepTheirTemplatesInTheirColumnsForAFreshBackEnd)
{
    // The row added next names the picture by folder and file name, so the file has to be in that
    // folder first.
    ASSERT_TRUE(QFile::copy(QDir(FacePhotosFolder()).filePath(kPhoto), folder.filePath(kPhoto)));
    const CObjectID image = AddImageRow(",Type,Path,Filename", ",-1,'" + folder.path().toStdString() + "','" + kPhoto + "'");
    ASSERT_TRUE(Document().DetectImageFaces(engine, image, ImageCropScale()));
    const ImageFaceList stored = Document().GetImageFaces(image);
    EXPECT_EQ(Scalar("SELECT TemplateType FROM ImageFaces WHERE ImageID=" + image.toStdString()),
              std::to_string(engine.templateType()));
    // The type alone would not show that a template was written, so exactly one row with a
    // non-null value is required as well.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageFaces WHERE TemplateValue IS NOT NULL AND ImageID=" + image.toStdString()), 1);
    ExpectTheStoredFace(engine, DecodeFaceTemplates(ReadFresh(image).FaceList), stored);
}

} // namespace
