#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QString>

#include <cstdint>
#include <vector>

// A capture-device program's end of the bitmap channel, for the tests and for trying the
// import by hand. Its calls block, so beside the program it runs on a thread of its own.
class HotSourcePeer {
public:
    static QByteArray NumberRequest(std::int32_t number);
    static QByteArray BitmapRequest(const QByteArray& dib);

    bool Connect(const QString& path);
    // The reply to each request (1 or 0), or -1 where the channel closed without one. All
    // requests are written before the first reply is read.
    std::vector<int> Send(const std::vector<QByteArray>& requests);
    int Send(const QByteArray& request) { return Send(std::vector<QByteArray>{request}).front(); }

private:
    QLocalSocket m_socket;
};
