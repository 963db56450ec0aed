#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtConcurrent>

// Photograph-sized JPEG files for the images benchmarks, kept in memory where the machine has
// a memory file system, so that the disk does not decide what is measured.
namespace benchphotos {

// A folder template under the memory file system (else the temporary folder) for the name.
inline QString MemoryFolder(const QString& name)
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}

// Photograph-like pictures of width x height: smooth gradients, each file with a patch of its
// own; prefix and a four-digit number name them. Written on every core.
inline QStringList MakePhotoFiles(const QTemporaryDir& folder, int count, int width, int height, const QString& prefix)
{
    QImage base(width, height, QImage::Format_RGB32);
    {
        QPainter painter(&base);
        QLinearGradient across(0, 0, width, height);
        across.setColorAt(0, QColor(30, 60, 140));
        across.setColorAt(0.5, QColor(220, 180, 90));
        across.setColorAt(1, QColor(40, 120, 60));
        painter.fillRect(base.rect(), across);
        QRadialGradient spot(width / 2, height / 2, height / 3);
        spot.setColorAt(0, QColor(250, 220, 200, 200));
        spot.setColorAt(1, QColor(250, 220, 200, 0));
        painter.fillRect(base.rect(), spot);
    }
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(folder.filePath(prefix + QStringLiteral("%1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
    QtConcurrent::blockingMap(paths, [&base, width, height](const QString& path) {
        const int seed = path.right(8).left(4).toInt();
        QImage picture = base.copy();
        QPainter painter(&picture);
        painter.fillRect(QRect((seed * 97) % (width - 400), (seed * 53) % (height - 400), 400, 400),
                         QColor::fromHsv((seed * 37) % 360, 200, 200));
        painter.end();
        picture.save(path, "JPEG", 90);
    });
    return paths;
}

} // namespace benchphotos
