#include "bench/road/elapsedseconds.h"
#include "bench/road/roadfloor.h"

#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv/cv_image.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The Names mode looks for faces down to 30 pixels on a group photo at full scale; the
// detector's window is 80 pixels, so it must look at the photo enlarged, as the face engine
// does: by 80 / 30, at most twice.
constexpr double kEnlargement = 2.0;

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 BytesOf(const QString& path)
{
    return ReadWhole(path).size();
}

QImage Decoded(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The Names mode detects on the photo at full scale: the size needed is the whole.
    reader.setScaledSize(reader.size());
    return reader.read();
}

int DetectorAlone(const QImage& photo)
{
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB888);
    const cv::Mat colour(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()), rgb.bytesPerLine());
    cv::Mat gray;
    cv::cvtColor(colour, gray, cv::COLOR_RGB2GRAY);
    cv::resize(gray, gray, cv::Size(), kEnlargement, kEnlargement, cv::INTER_LINEAR);
    // One detector a thread, made once: making one unpacks its model, which is no part of
    // looking at a photo.
    thread_local dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    return static_cast<int>(detector(dlib::cv_image<unsigned char>(gray)).size());
}

} // namespace

RoadFloor MeasureRoadFloor(const QStringList& inputs, const QStringList& photos, std::int64_t pdfBytes,
                           const QString& folder)
{
    RoadFloor floor;
    floor.read = ElapsedSeconds([&] {
        const QList<qint64> sizes = QtConcurrent::blockingMapped<QList<qint64>>(inputs, BytesOf);
        floor.bytesRead = std::accumulate(sizes.begin(), sizes.end(), std::int64_t(0));
    });

    // The photos' bytes are in memory before the decoding is timed, as reading them was timed
    // apart. The photos go a core's worth at a time, so that decoded photos do not fill the
    // memory.
    const int batch = std::max(QThreadPool::globalInstance()->maxThreadCount(), 1);
    for (int first = 0; first < photos.size(); first += batch) {
        const QStringList some = photos.mid(first, batch);
        const QList<QByteArray> encoded = QtConcurrent::blockingMapped<QList<QByteArray>>(some, ReadWhole);
        QList<QImage> decoded;
        floor.decode += ElapsedSeconds([&] {
            decoded = QtConcurrent::blockingMapped<QList<QImage>>(encoded, Decoded);
        });
        floor.detect += ElapsedSeconds([&] {
            const QList<int> found = QtConcurrent::blockingMapped<QList<int>>(decoded, DetectorAlone);
            floor.faces += std::accumulate(found.begin(), found.end(), 0);
        });
    }

    const QByteArray pdf(static_cast<int>(pdfBytes), 'x');
    floor.write = ElapsedSeconds([&] {
        QFile file(folder + QStringLiteral("/floor.pdf"));
        if (file.open(QIODevice::WriteOnly))
            file.write(pdf);
        file.flush();
    });
    return floor;
}
