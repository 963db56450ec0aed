// A capture-device program to try the import from a hot source by hand:
// "hot_source_peer SOCKET [-n NUMBER] PICTURE..." sends each picture as a packed bitmap, the
// number (when given) before the first, and prints each reply.
#include "hotsourcepeer.h"

#include "images/import/packeddib.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: hot_source_peer SOCKET [-n NUMBER] PICTURE...\n");
        return 2;
    }
    HotSourcePeer peer;
    const QString path = arguments.takeFirst();
    if (!peer.Connect(path)) {
        std::fprintf(stderr, "cannot connect to %s\n", qPrintable(path));
        return 1;
    }
    if (arguments.size() >= 2 && arguments.front() == QLatin1String("-n")) {
        arguments.removeFirst();
        const int number = arguments.takeFirst().toInt();
        std::printf("number %d: %d\n", number, peer.Send(HotSourcePeer::NumberRequest(number)));
    }
    int failed = 0;
    for (const QString& picture : arguments) {
        const QByteArray dib = ImageToPackedDib(QImage(picture));
        if (dib.isEmpty()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(picture));
            ++failed;
            continue;
        }
        const int reply = peer.Send(HotSourcePeer::BitmapRequest(dib));
        std::printf("%s: %d\n", qPrintable(picture), reply);
        failed += reply == 1 ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
