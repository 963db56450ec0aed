/*
 * Loads the face photographs from a folder fixed at build time and derives test material from
 * them: a tiled picture with known cells, and labelled templates made by whichever engine is
 * passed in. The face service is installed separately, and an engine that relies on it needs that
 * done first.
 */
#include "faceengine/facephotos.h"

#include "faces/dlibfaceservice.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#ifndef BREVANTO_FACE_PHOTOS
#error "The test needs the folder of the face photographs"
#endif

namespace {

const char* const kSingleFaces[] = {"face_swapped.jpg", "faceDetection.png", "julia_facedetect_sample.jpg"};

} // namespace

QString FacePhotosFolder()
{
    return QStringLiteral(BREVANTO_FACE_PHOTOS);
}

bool HaveFacePhotos()
{
    // One photograph stands for the whole folder; the others are not looked for.
    return QFileInfo(QDir(FacePhotosFolder()).filePath("facereg.jpg")).isFile();
}

QImage LoadFacePhoto(const char* file)
{
    // A file that cannot be read gives a null image, not an error.
    return QImage(QDir(FacePhotosFolder()).filePath(QString::fromLatin1(file)));
}

void UseSystemFaceModels()
{
    // Being static, the service outlives the maker set below, so setting the maker again after it
    // was cleared reuses the loaded models.
    static const facesdk::FaceServicePtr service = facesdk::CreateDlibFaceService(facesdk::DefaultModelFolder());
    SetFaceServiceMaker([] { return service; });
}

FaceTiling TileFacePhotos(const QSize& size)
{
    FaceTiling tiling;
    tiling.image = QImage(size, QImage::Format_RGB32);
    tiling.image.fill(Qt::white);
    QPainter painter(&tiling.image);
    const int width = size.width() / 3;
    const int height = size.height() / 2;
    for (int i = 0; i < 6; ++i) {
        QImage photo = LoadFacePhoto(kSingleFaces[i % 3]);
        if (i >= 3)
            photo = photo.mirrored(true, false);
        const QImage scaled = photo.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Cells run row by row. For 2400 x 1600 each is 800 x 800, and i = 4 gives column 1, row
        // 1, at (800, 800).
        const QRect cell((i % 3) * width, (i / 3) * height, width, height);
        // The scaled photograph keeps its proportions, so it is centred in the part of the cell it
        // leaves free.
        painter.drawImage(cell.topLeft() + QPoint((width - scaled.width()) / 2, (height - scaled.height()) / 2), scaled);
        tiling.cells.append(cell);
    }
    return tiling;
}

QList<LabelledTemplate> OtherFaceTemplates(Faces& engine)
{
    QList<LabelledTemplate> templates;
    for (const char* file : {"faceDetection.png", "julia_facedetect_sample.jpg", "facereg.jpg"}) {
        int n = 0;
        // Numbers the faces of one file from 1, in the order the engine gives them, so that a
        // failing comparison can name the face.
        for (const Face& face : engine.process(LoadFacePhoto(file), {0, 30}))
            templates.append({QStringLiteral("%1 #%2").arg(QString::fromLatin1(file)).arg(++n), face.templateValue});
    }
    return templates;
}
