#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <sys/types.h>

#include <cstdint>

class QLocalServer;
class QLocalSocket;

// What the channel hands to its owner, on the user-interface thread. Each answer is the reply
// the peer gets: true for 1, false for 0.
class HotSourceReceiver {
public:
    virtual ~HotSourceReceiver() = default;
    // The image number of the next bitmap.
    virtual bool OnImageNumber(std::int32_t number) = 0;
    // A bitmap as received (its header not yet checked); true once it is copied in.
    virtual bool OnBitmap(const QByteArray& dib) = 0;
};

// The channel through which capture-device programs hand bitmaps over: a local socket in the
// user's runtime folder (mode 0600) that takes connections of the same user only. A peer of
// another user gets a single 0 and is disconnected.
//
// Framing, every integer little-endian; a connection may carry any number of requests, one
// after another, each answered before the next is read:
//   "SolvaneBitmapNo"  u32 kind = 1, int32 image number
//                      reply u32 1 (accepted) or 0
//   "SolvaneBitmap"    u32 kind = 2, u32 length, then length bytes of a packed
//                      device-independent bitmap (header, colour masks, colour table, pixels)
//                      reply u32 1 once the bitmap is copied, 0 when it is refused
// An unknown kind, or a length above the bitmap cap, is answered 0 and ends the connection.
class HotSourceChannel : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint32_t kImageNumber = 1;
    static constexpr std::uint32_t kBitmap = 2;

    HotSourceChannel(HotSourceReceiver& receiver, QObject* parent);
    ~HotSourceChannel() override;

    // The socket of this user's session: "brevanto-hot-source" in the runtime folder.
    static QString DefaultServerPath();

    // Starts taking connections at the path; whatever is left there by a program that is gone
    // is replaced, a socket that answers is left to its program. False (logged) when it fails.
    bool Listen(const QString& path);
    QString ServerPath() const;

    // The user whose peers are served: this process's own unless a test sets another.
    void SetServedUser(uid_t user) { m_servedUser = user; }

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    static void Reply(QLocalSocket* socket, bool accepted);

    HotSourceReceiver& m_receiver;
    QLocalServer* m_server;
    uid_t m_servedUser;
};

// The user id of the process at the other end of a connected local socket; false when the
// system does not tell.
bool PeerUserOfSocket(qintptr descriptor, uid_t* user);
