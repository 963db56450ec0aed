#include "allimagesview.h"
#include "../foundation/testpictures.h"

#include "document/images/imagecolorsettings.h"
#include "document/images/imagesets.h"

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
