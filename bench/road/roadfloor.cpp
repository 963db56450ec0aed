#include "bench/road/elapsedseconds.h"
#include "bench/road/roadfloor.h"

#include "faces/tiledfacedetector.h"
#include "imaging/interfaces.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

// The Names mode looks for faces down to 30 pixels on a group photo at full scale; the
// detector's window is 80 pixels, so it must look at the photo enlarged, as the face engine
// does: by 80 / 30, at most twice.
constexpr double kEnlargement = 2.0;
// The group photos the Names mode has decoded and is detecting on at once.
constexpr int kPhotosHeld = 3;
// The quality the PDF back end encodes its page pictures at.
const int kPageQuality = qyvImage::JpegQualityArgumentOfLevel(2) - 1;

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 BytesOf(const QString& path)
{
    return ReadWhole(path).size();
}

// The photo decoded at the size given, or at its own without one.
QImage Decoded(const QByteArray& data, const QSize& size = QSize())
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setScaledSize(size.isValid() ? reader.size().scaled(size, Qt::KeepAspectRatio) : reader.size());
    return reader.read();
}

// The engine's detector as the engine uses it: on the photo in grey, enlarged.
int DetectorAlone(const QImage& photo)
{
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB888);
    const cv::Mat colour(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()), rgb.bytesPerLine());
    cv::Mat gray;
    cv::cvtColor(colour, gray, cv::COLOR_RGB2GRAY);
    cv::resize(gray, gray, cv::Size(), kEnlargement, kEnlargement, cv::INTER_LINEAR);
    // One detector a thread, made once: making one unpacks its model, which is no part of
    // looking at a photo. It spreads each photo over every core, as the engine's does.
    thread_local const facesdk::TiledFaceDetector detector;
    return static_cast<int>(detector.detect(gray, 0.0).size());
}

// The page's picture as the PDF back end makes it: the photo drawn on a white page bitmap
// and encoded as a JPEG; the bytes it takes.
qint64 DrawAndEncode(const QString& photo, const QSize& pagePixels)
{
    const QImage decoded = Decoded(ReadWhole(photo), pagePixels);
    QImage page(pagePixels, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize placed = decoded.size().scaled(pagePixels, Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((pagePixels.width() - placed.width()) / 2, (pagePixels.height() - placed.height()) / 2), placed),
                          decoded);
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kPageQuality);
    writer.write(page);
    return encoded.size();
}

} // namespace

std::int64_t TakePeakBytes()
{
    std::int64_t peak = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::stoll(line.substr(6)) * 1024;
    }
    // Writing 5 starts the count of the peak again (proc(5), clear_refs).
    std::ofstream("/proc/self/clear_refs") << "5";
    return peak;
}

RoadFloor MeasureRoadFloor(const QStringList& inputs, const QStringList& photos, const QSize& pagePixels,
                           std::int64_t pdfBytes, const QString& folder)
{
    TakePeakBytes();
    RoadFloor floor;
    floor.read = ElapsedSeconds([&] {
        const QList<qint64> sizes = QtConcurrent::blockingMapped<QList<qint64>>(inputs, BytesOf);
        floor.bytesRead = std::accumulate(sizes.begin(), sizes.end(), std::int64_t(0));
    });

    // As many photos at once as the Names mode holds, each decoded and then looked at by the
    // detector, which spreads it over every core. The decoding and the detecting overlap, so
    // the span is shared between the two by the time each took.
    std::mutex lock;
    double decoding = 0.0;
    double detecting = 0.0;
    std::atomic<int> faces = 0;
    std::atomic<int> next = 0;
    const auto work = [&] {
        for (int i; (i = next++) < photos.size();) {
            const QByteArray encoded = ReadWhole(photos[i]);
            QImage photo;
            const double decoded = ElapsedSeconds([&] { photo = Decoded(encoded); });
            const double detected = ElapsedSeconds([&] { faces += DetectorAlone(photo); });
            const std::lock_guard<std::mutex> hold(lock);
            decoding += decoded;
            detecting += detected;
        }
    };
    const double photoSpan = ElapsedSeconds([&] {
        std::vector<std::thread> held;
        for (int t = 0; t < kPhotosHeld; ++t)
            held.emplace_back(work);
        for (std::thread& thread : held)
            thread.join();
    });
    floor.faces = faces;
    const double worked = decoding + detecting;
    floor.decode = worked > 0 ? photoSpan * decoding / worked : 0.0;
    floor.detect = photoSpan - floor.decode;

    const std::function<qint64(const QString&)> draw = [&](const QString& path) { return DrawAndEncode(path, pagePixels); };
    floor.draw = ElapsedSeconds([&] { QtConcurrent::blockingMapped<QList<qint64>>(photos, draw); });

    const QByteArray pdf(static_cast<int>(pdfBytes), 'x');
    floor.write = ElapsedSeconds([&] {
        QFile file(folder + QStringLiteral("/floor.pdf"));
        if (file.open(QIODevice::WriteOnly))
            file.write(pdf);
        file.flush();
    });
    floor.peakBytes = TakePeakBytes();
    return floor;
}
