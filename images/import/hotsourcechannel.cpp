/*
 * Serves a local socket on which programs of the same user hand over image numbers and packed
 * bitmaps. Listen claims the path, OnNewConnection checks who is calling, and OnReadyRead cuts the
 * byte stream into requests, passes each to the receiver and sends its verdict back through Reply.
 * No parse state is kept between signals: an incomplete request stays in the socket's buffer and
 * is looked at afresh when more bytes arrive.
 */
#include "images/import/hotsourcechannel.h"

#include "images/import/importlog.h"
#include "images/import/packeddib.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kKindBytes = 4;
constexpr int kNumberBytes = 4;
constexpr int kLengthBytes = 4;

std::uint32_t UInt32At(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

} // namespace

bool PeerUserOfSocket(qintptr descriptor, uid_t* user)
{
    // The kernel records these credentials for the connected socket, so the user id does not rest
    // on anything the peer sends. On failure the output is left untouched.
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return false;
    *user = credentials.uid;
    return true;
}

HotSourceChannel::HotSourceChannel(HotSourceReceiver& receiver, QObject* parent)
    : QObject(parent), m_receiver(receiver), m_server(new QLocalServer(this)), m_servedUser(getuid())
{
    // The option takes effect when the socket is created, so it has to be set before Listen.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &HotSourceChannel::OnNewConnection);
}

HotSourceChannel::~HotSourceChannel() = default;

QString HotSourceChannel::DefaultServerPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("brevanto-hot-source"));
}

bool HotSourceChannel::Listen(const QString& path)
{
    // Listening puts the new socket in place of whatever is at the path, so a program that
    // still serves there is asked first; a socket nobody answers at is one left behind.
    QLocalSocket probe;
    // The probe blocks the calling thread for at most 200 ms.
    probe.connectToServer(path);
    if (probe.waitForConnected(200)) {
        qCWarning(lcImport) << "another program takes the capture devices' bitmaps at" << path;
        return false;
    }
    // Listening fails on a path that still exists, so the dead socket file has to go first.
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) {
        qCWarning(lcImport) << "the capture devices' channel cannot listen at" << path << ":" << m_server->errorString();
        return false;
    }
    // The folder keeps other users out already; the socket itself is for its owner alone too.
    if (!QFile::setPermissions(m_server->fullServerName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        qCWarning(lcImport) << "the capture devices' channel cannot restrict" << m_server->fullServerName();
    return true;
}

QString HotSourceChannel::ServerPath() const
{
    return m_server->fullServerName();
}

void HotSourceChannel::Reply(QLocalSocket* socket, bool accepted)
{
    char answer[4];
    // Acceptance goes out as the bytes 01 00 00 00, whatever the byte order of the machine.
    qToLittleEndian<std::uint32_t>(accepted ? 1 : 0, answer);
    socket->write(answer, sizeof answer);
    socket->flush();
}

void HotSourceChannel::OnNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Connected ahead of the user check, so that a refused socket is deleted too.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        uid_t peer = 0;
        if (!PeerUserOfSocket(socket->socketDescriptor(), &peer) || peer != m_servedUser) {
            qCWarning(lcImport) << "a bitmap channel peer of another user is refused";
            Reply(socket, false);
            socket->disconnectFromServer();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        // Bytes that came before the connect above may give no further readyRead, so they are
        // taken now.
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void HotSourceChannel::OnReadyRead(QLocalSocket* socket)
{
    // Requests are taken whole: the socket buffers what has come so far, and a request is read
    // only once all its bytes are there.
    for (;;) {
        if (socket->state() != QLocalSocket::ConnectedState || socket->bytesAvailable() < kKindBytes)
            return;
        // Peeking leaves the bytes in place, so returning early loses nothing. Fewer than eight
        // may come back, but the kind's four are there by the check above.
        const QByteArray head = socket->peek(kKindBytes + kLengthBytes);
        const std::uint32_t kind = UInt32At(head, 0);
        if (kind == kImageNumber) {
            if (socket->bytesAvailable() < kKindBytes + kNumberBytes)
                return;
            const QByteArray request = socket->read(kKindBytes + kNumberBytes);
            Reply(socket, m_receiver.OnImageNumber(qFromLittleEndian<std::int32_t>(request.constData() + kKindBytes)));
            continue;
        }
        if (kind != kBitmap) {
            qCWarning(lcImport) << "a bitmap channel peer sent an unknown request" << kind;
            Reply(socket, false);
            socket->disconnectFromServer();
            return;
        }
        if (head.size() < kKindBytes + kLengthBytes)
            return;
        // Widened to 64 bits, so a length above 2^31 stays positive and meets the cap, and adding
        // the header size below cannot overflow.
        const std::int64_t length = UInt32At(head, kKindBytes);
        if (length > kMaxPackedDibBytes) {
            qCWarning(lcImport) << "a bitmap of" << length << "bytes is above the cap and refused";
            Reply(socket, false);
            socket->disconnectFromServer();
            return;
        }
        // For a length of 1000 this waits until 1008 bytes are buffered; then 8 are skipped and
        // 1000 read, which leaves the next request at the front.
        if (socket->bytesAvailable() < kKindBytes + kLengthBytes + length)
            return;
        socket->skip(kKindBytes + kLengthBytes);
        const QByteArray dib = socket->read(length);
        Reply(socket, m_receiver.OnBitmap(dib));
    }
}
