// The capture devices' channel: where it listens, who may use it, and a socket left behind.
#include "images/import/hotsourcechannel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

class Refusing : public HotSourceReceiver {
public:
    bool OnImageNumber(std::int32_t /*number*/) override { return false; }
    bool OnBitmap(const QByteArray& /*dib*/) override { return false; }
};

TEST(HotSourceChannel, TheSocketIsTheOwnersAloneAndOneLeftBehindIsReplacedButALiveOneKept)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("hot"));
    Refusing receiver;
    {
        HotSourceChannel first(receiver, nullptr);
        ASSERT_TRUE(first.Listen(path));
        EXPECT_EQ(first.ServerPath(), path);
        EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Another program taking the bitmaps already keeps them.
        HotSourceChannel second(receiver, nullptr);
        EXPECT_FALSE(second.Listen(path));
        EXPECT_TRUE(QFile::exists(path));
    }
    // A program that is gone may leave its socket (here any file) behind.
    QFile left(path);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    HotSourceChannel next(receiver, nullptr);
    EXPECT_TRUE(next.Listen(path));
}

TEST(HotSourceChannel, ThePeersUserIsTheSystemsWord)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    uid_t user = getuid() + 1;
    EXPECT_TRUE(PeerUserOfSocket(ends[0], &user));
    EXPECT_EQ(user, getuid());
    close(ends[0]);
    close(ends[1]);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    EXPECT_FALSE(PeerUserOfSocket(pipeEnds[0], &user));
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

} // namespace
