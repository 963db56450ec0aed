/*
 * Puts pictures into a document as images, makes up faces, and pumps a cell control until its
 * postponed drawing is done. A solid image is a filled picture that takes the same route as any
 * other, so both kinds share one file path and one group.
 */
#include "allimagesview.h"
#include "../foundation/testpictures.h"

#include "document/images/imagecolorsettings.h"
#include "document/images/imagesets.h"

#include <QCoreApplication>
#include <QElapsedTimer>

CObjectID AddPictureImage(CTheDocument& document, const QImage& picture)
{
    NewImageData data;
    data.Bitmap = testpictures::FromPicture(picture);
    data.FilePath = QStringLiteral("/shots/picture.jpg");
    return document.InsertImage(kGroupImages, -1, data, 0, ImageColorSettings());
}

CObjectID AddSolidImage(CTheDocument& document, QRgb color, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return AddPictureImage(document, picture);
}

Face StraightFace(double x, double y, double pitch)
{
    Face face;
    face.captureX = x;
    face.captureY = y;
    // Width and height are both 0.2, so a box centred at 0.5 runs from 0.4 to 0.6, and the
    // outermost landmarks, 0.1 either side, lie on its edges.
    face.captureCX = face.captureCY = 0.2;
    FaceLandmarks& l = face.landmarks;
    l.le = {{-0.05, -0.05}, {-0.07, -0.05}, {-0.03, -0.05}};
    l.re = {{0.05, -0.05}, {0.03, -0.05}, {0.07, -0.05}};
    l.leb = {{-0.05, -0.08}, {-0.07, -0.08}, {-0.03, -0.08}};
    l.reb = {{0.05, -0.08}, {0.03, -0.08}, {0.07, -0.08}};
    l.lel = {-0.1, 0.0};
    l.rel = {0.1, 0.0};
    l.n = {{0.0, 0.0}, {-0.01, 0.01}, {0.01, 0.01}};
    l.m = {{0.0, 0.04}, {-0.02, 0.04}, {0.02, 0.04}};
    l.c = {0.0, 0.08};
    face.pitch = pitch;
    return face;
}

void DrawCellsWhenIdle(COwnerCellCtl& cells)
{
    // Cells whose redraw was put off wait on the control's timer; the wait ends once it is idle.
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Idle work repeats while OnIdle asks for more; the cap of 1000 passes lets the outer loop
        // reach its time check.
        for (int pass = 0; pass < 1000 && cells.OnIdle(); ++pass)
            QCoreApplication::processEvents();
    } while (cells.CellTimerInterval() >= 0 && waited.elapsed() < 3000);
}
