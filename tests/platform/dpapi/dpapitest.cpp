/*
 * Checks that CryptProtectData seals bytes under a key file in the settings folder and that
 * CryptUnprotectData opens them with that same key. Sealing makes the key when there is none,
 * while opening reports it missing, so the tests seal before they open. Results come back as Win32
 * error codes, which tell a missing key, a block that does not fit the key and a key file with too
 * wide permissions apart. The fixture's temporary settings folder gives each test its own place
 * for the key and the registry values.
 */
#include "dpapi/dpapi.h"

#include "platform/registry/temporarysettings.h"
#include "registry/regkey.h"
#include "registry/settingsfolder.h"
#include "win/win32error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// The "ä" has different bytes in UTF-8, Latin-1 and UTF-16, so a search of the stored files has to
// try each encoding.
const QString kPassword = QStringLiteral("s3cret-Pässwort");

// Gives two bytes for each UTF-16 unit and no terminator: the 15 characters of kPassword become 30
// bytes. The bytes are copied, so they outlive the text.
QByteArray Utf16Bytes(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Asks for the settings folder at each call, so the path follows whichever folder is in force.
QString KeyFile()
{
    return QDir(registry::SettingsFolder()).filePath("dataprotection.key");
}

class DataProtectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    TemporarySettingsFolder folder;
};

TEST_F(DataProtectionTest, RoundTripsAndTellsProtectedFromPlain)
{
    const QByteArray plain = Utf16Bytes(kPassword);
    QByteArray sealed;
    ASSERT_EQ(CryptProtectData(plain, sealed), ERROR_SUCCESS);
    EXPECT_TRUE(IsProtectedData(sealed));
    EXPECT_FALSE(sealed.contains(plain));
    EXPECT_FALSE(IsProtectedData(plain));
    EXPECT_FALSE(IsProtectedData(QByteArray()));

    QByteArray opened;
    ASSERT_EQ(CryptUnprotectData(sealed, opened), ERROR_SUCCESS);
    EXPECT_EQ(opened, plain);

    // The same text twice seals differently, and the empty text seals too.
    QByteArray again;
    ASSERT_EQ(CryptProtectData(plain, again), ERROR_SUCCESS);
    EXPECT_NE(again, sealed);
    ASSERT_EQ(CryptProtectData(QByteArray(), again), ERROR_SUCCESS);
    ASSERT_EQ(CryptUnprotectData(again, opened), ERROR_SUCCESS);
    EXPECT_TRUE(opened.isEmpty());

    // A block that was never sealed is refused, and the output keeps what it held before the call.
    QByteArray untouched = "kept";
    EXPECT_EQ(CryptUnprotectData(plain, untouched), ERROR_INVALID_DATA);
    EXPECT_EQ(untouched, "kept");
}

TEST_F(DataProtectionTest, AStoredPasswordNeverLiesInTheSettingsInTheClear)
{
    QByteArray sealed;
    ASSERT_EQ(CryptProtectData(Utf16Bytes(kPassword), sealed), ERROR_SUCCESS);
    RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Vellacord\\Brevanto\\Settings\\SQL"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetBinary("Password", sealed), ERROR_SUCCESS);

    // Shows that the search below really read the settings; with no such file found, its checks
    // would pass without having tested anything.
    bool settingsSeen = false;
    for (QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_FALSE(content.contains(kPassword.toUtf8())) << file.fileName().toStdString();
        EXPECT_FALSE(content.contains(Utf16Bytes(kPassword))) << file.fileName().toStdString();
        EXPECT_FALSE(content.contains(kPassword.toLatin1())) << file.fileName().toStdString();
        settingsSeen = settingsSeen || file.fileName().endsWith("CurrentUser.ini");
    }
    EXPECT_TRUE(settingsSeen);

    QByteArray stored;
    ASSERT_EQ(key.QueryBinary("Password", stored), ERROR_SUCCESS);
    QByteArray opened;
    ASSERT_EQ(CryptUnprotectData(stored, opened), ERROR_SUCCESS);
    EXPECT_EQ(opened, Utf16Bytes(kPassword));
}

TEST_F(DataProtectionTest, MakesAPrivateKeyOnFirstUseAndKeepsIt)
{
    QByteArray opened;
    QByteArray sealed;
    ASSERT_EQ(CryptProtectData("x", sealed), ERROR_SUCCESS);
    // Unprotecting never makes a key of its own.
    ASSERT_TRUE(QFile::remove(KeyFile()));
    EXPECT_EQ(CryptUnprotectData(sealed, opened), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(QFile::exists(KeyFile()));

    ASSERT_EQ(CryptProtectData("secret", sealed), ERROR_SUCCESS);
    struct stat status{};
    ASSERT_EQ(::stat(QFile::encodeName(KeyFile()).constData(), &status), 0);
    // The mask drops the file type from st_mode and leaves the permissions: reading and writing
    // for the owner, nothing for group and others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_size, 32);

    QFile file(KeyFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray keyBytes = file.readAll();
    file.close();
    QByteArray other;
    // Sealing again has to reuse the key, since a new one would leave earlier blocks impossible to
    // open.
    ASSERT_EQ(CryptProtectData("more", other), ERROR_SUCCESS);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), keyBytes);
}

TEST_F(DataProtectionTest, DoesNotUnprotectWithAnotherKey)
{
    QByteArray sealed;
    ASSERT_EQ(CryptProtectData("secret", sealed), ERROR_SUCCESS);
    QByteArray opened = "kept";
    {
        TemporarySettingsFolder otherUser;
        QByteArray theirs;
        // Sealing here gives the second folder a key of its own. Without it the next call would
        // fail with ERROR_FILE_NOT_FOUND and say nothing about a wrong key.
        ASSERT_EQ(CryptProtectData("theirs", theirs), ERROR_SUCCESS);
        EXPECT_EQ(CryptUnprotectData(sealed, opened), ERROR_INVALID_DATA);
        EXPECT_EQ(opened, "kept");
    }
    EXPECT_EQ(CryptUnprotectData(sealed, opened), ERROR_SUCCESS);
    EXPECT_EQ(opened, "secret");
}

TEST_F(DataProtectionTest, RefusesDamagedBlocksAndAKeyOthersMayRead)
{
    QByteArray sealed;
    ASSERT_EQ(CryptProtectData("secret", sealed), ERROR_SUCCESS);
    QByteArray opened;
    for (const int at : {8, sealed.size() / 2, sealed.size() - 1}) {
        // Each round damages a fresh copy, so one flipped bit alone must be enough for a refusal.
        QByteArray damaged = sealed;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
        EXPECT_EQ(CryptUnprotectData(damaged, opened), ERROR_INVALID_DATA) << at;
    }
    EXPECT_EQ(CryptUnprotectData(sealed.left(sealed.size() - 1), opened), ERROR_INVALID_DATA);

    // This comes last because a key file readable by others stops both sealing and opening,
    // whatever the block holds.
    ASSERT_EQ(::chmod(QFile::encodeName(KeyFile()).constData(), 0644), 0);
    EXPECT_EQ(CryptUnprotectData(sealed, opened), ERROR_ACCESS_DENIED);
    EXPECT_EQ(CryptProtectData("secret", sealed), ERROR_ACCESS_DENIED);
}

} // namespace
