/*
 * Gives the image tests small pictures and a new, empty job to put them in. TestBitmap encodes a
 * picture in memory and loads it as an engine bitmap, and PixelsOf goes the other way, so that
 * tests can compare pixels. The JobFileImages constructor registers the imaging engine before it
 * creates the job; Insert then adds images and SaveAndReopen sends them through the file.
 */
#pragma once

#include "jobfiletest.h"

#include "document/documentbitmaps.h"
#include "document/images/imageimportplacement.h"
#include "document/images/newimagedata.h"
#include "foundation/archive/memorystreams.h"
#include "imaging/engine.h"

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <vector>

inline ImageBitmap TestBitmap(QRgb colour)
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(colour);
    /* The same mark that pictures on disk carry, so tests can treat both alike. */
    picture.setPixel(3, 5, qRgb(250, 10, 20));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    const ComPtr<qyvImage::IBitmapPersist> bitmap = LoadBitmapFromBytes(bytes);
    EXPECT_TRUE(bitmap);
    return ImageBitmap(bitmap.Get());
}

inline QImage PixelsOf(const ImageBitmap& bitmap)
{
    ComPtr<CBytes_IStream> sink;
    sink.Attach(new CBytes_IStream);
    EXPECT_TRUE(SaveMaskBitmapToBytes(bitmap, sink.Get()));
    return QImage::fromData(sink->GetBytes()).convertToFormat(QImage::Format_RGB32);
}

inline constexpr std::int32_t kKeepsOwnFile = 1;

class JobFileImages : public JobFileTest {
protected:
    JobFileImages()
    {
        qyvImage::RegisterImagingEngine();
        /* The placement is shared state behind a reference; resetting it keeps one test's settings
           out of the next. */
        GetImageImportPlacement() = ImageImportPlacement();
        EXPECT_TRUE(backEnd.NewJob(path, 0, {}, false));
    }

    CObjectID Insert(std::int32_t imageSet, std::int32_t position = -1, std::int32_t flags = 0,
                     const CObjectID& id = CObjectID(), QRgb colour = qRgb(0, 128, 255))
    {
        NewImageData data;
        data.Bitmap = TestBitmap(colour);
        data.FilePath = QStringLiteral("D:\\Photos\\shot.jpg");
        data.ImageID = id;
        return backEnd.InsertImage(imageSet, position, data, flags, ImageColorSettings());
    }

    /* Image numbers in the order of the set. */
    std::vector<std::int32_t> Numbers(std::int32_t imageSet)
    {
        std::vector<std::int32_t> numbers;
        for (const CObjectID& image : backEnd.GetImages(imageSet))
            numbers.push_back(backEnd.GetImageNumber(image));
        return numbers;
    }

    void SaveAndReopen()
    {
        ASSERT_TRUE(backEnd.Save());
        ASSERT_TRUE(backEnd.CloseJob());
        ASSERT_TRUE(backEnd.OpenJob(path, 0));
    }

    /* Initialised before the constructor's body runs, so NewJob can use it there. */
    QString path = PathOf(QStringLiteral("camp.qzh"));
};
