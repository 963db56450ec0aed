#pragma once

#include "faceengine/facesdlibgetter.h"

#include "document/images/faces.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// The photographs of scripts/facephotos, the system's face models, and pictures made of them.

QString FacePhotosFolder();
bool HaveFacePhotos();
QImage LoadFacePhoto(const char* file);

// The face service over the system's model folder, made once for the whole program.
void UseSystemFaceModels();

// Three photographs of one face each, twice over (the second time mirrored), each scaled into
// its own cell of a 3 x 2 grid of the size; the cells in the order they were drawn.
struct FaceTiling {
    QImage image;
    QList<QRect> cells;
};
FaceTiling TileFacePhotos(const QSize& size);

struct LabelledTemplate {
    QString label;
    QByteArray faceTemplate;
};
// The templates of every face but face_swapped.jpg's: the two other one-face photographs and
// the four of facereg.jpg.
QList<LabelledTemplate> OtherFaceTemplates(Faces& engine);
