#pragma once

#include "document/documentbitmaps.h"
#include "document/images/imagebackend.h"

#include <QBuffer>
#include <QImage>

// A small picture of one colour as an engine bitmap, for the images a benchmark fills a job with.
inline ImageBitmap SmallBitmap(QRgb colour)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return ImageBitmap(LoadBitmapFromBytes(bytes).Get());
}
