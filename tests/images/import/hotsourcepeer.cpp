/*
 * Speaks the sending side of the bitmap channel over a local socket. A request is made of
 * little-endian 32-bit words: a 1 and the number, or a 2, the byte count and the bitmap's bytes.
 * Connect must come first; Send then writes the whole batch and reads one four-byte reply for each
 * request, in order.
 */
#include "hotsourcepeer.h"

#include <QtEndian>

namespace {

constexpr int kWaitMs = 10000;

QByteArray UInt32Bytes(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

QByteArray HotSourcePeer::NumberRequest(std::int32_t number)
{
    return UInt32Bytes(1) + UInt32Bytes(std::uint32_t(number));
}

QByteArray HotSourcePeer::BitmapRequest(const QByteArray& dib)
{
    // The count covers the bitmap alone: 300 bytes give a request of 308.
    return UInt32Bytes(2) + UInt32Bytes(std::uint32_t(dib.size())) + dib;
}

bool HotSourcePeer::Connect(const QString& path)
{
    m_socket.connectToServer(path);
    return m_socket.waitForConnected(kWaitMs);
}

std::vector<int> HotSourcePeer::Send(const std::vector<QByteArray>& requests)
{
    for (const QByteArray& request : requests)
        m_socket.write(request);
    while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(kWaitMs)) {
    }
    std::vector<int> replies;
    for (std::size_t k = 0; k < requests.size(); ++k) {
        while (m_socket.bytesAvailable() < 4 && m_socket.waitForReadyRead(kWaitMs)) {
        }
        // Once the channel is closed, the later waits fail too: three requests with one reply of 1
        // give 1, -1, -1.
        if (m_socket.bytesAvailable() < 4) {
            replies.push_back(-1);
            continue;
        }
        const QByteArray reply = m_socket.read(4);
        replies.push_back(int(qFromLittleEndian<std::uint32_t>(reply.constData())));
    }
    return replies;
}
