/*
 * Reads registry keys out of a settings file prepared by hand, then follows when changes made
 * through RegKey reach the file on disk. The fixture fills the file behind HKEY_CLASSES_ROOT
 * before each test, so lookups by path, case and kind run against known content. The batch test
 * compares what RegKey reports with the raw bytes of the file behind HKEY_CURRENT_USER.
 */
#include "registry/regkey.h"

#include "platform/registry/temporarysettings.h"
#include "registry/settingsfolder.h"
#include "win/win32error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Registrations as a hand-written file holds them, in a private settings folder.
class RegKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const auto classes = registry::OpenSettingsFile("Classes");
        // In the file a slash separates the levels of a key, and "@" names the key's default
        // value, which RegKey reads under an empty name.
        classes->setValue("Vellacord.Engine/@", "Vellacord Imaging Engine");
        // The trailing null character must not reach the caller: the value reads back as the four
        // letters "text".
        classes->setValue("Vellacord.Engine/Terminated", QString("text") + QChar(0));
        classes->setValue("Vellacord.Engine/Binary", QByteArray("\x01\x02", 2));
        classes->setValue("CLSID/{A572BAD2-E936-11D0-B5D8-A0332E90214F}/@", "Bitmap Object");
    }

    TemporarySettingsFolder folder;
};

TEST_F(RegKeyTest, ReadsTheDefaultValueOfAKeyFoundWithoutCase)
{
    RegKey key;
    ASSERT_EQ(key.Open(HKEY_CLASSES_ROOT, "vellacord.ENGINE"), ERROR_SUCCESS);
    QString text;
    EXPECT_EQ(key.QueryString(QString(), text), ERROR_SUCCESS);
    EXPECT_EQ(text, "Vellacord Imaging Engine");
}

TEST_F(RegKeyTest, OpensANestedPath)
{
    RegKey key;
    ASSERT_EQ(key.Open(HKEY_CLASSES_ROOT, "Clsid\\{a572bad2-e936-11d0-b5d8-a0332e90214f}"), ERROR_SUCCESS);
    QString text;
    EXPECT_EQ(key.QueryString(QString(), text), ERROR_SUCCESS);
    EXPECT_EQ(text, "Bitmap Object");
}

TEST_F(RegKeyTest, TellsMissingKeysValuesAndOtherKinds)
{
    RegKey key;
    // A failed query leaves the caller's string alone, whether no key is open, the value is
    // missing or it is of another kind.
    QString text = "kept";
    EXPECT_EQ(key.QueryString(QString(), text), ERROR_FILE_NOT_FOUND); // nothing open
    ASSERT_EQ(key.Open(HKEY_CLASSES_ROOT, "Vellacord.Engine"), ERROR_SUCCESS);
    EXPECT_EQ(key.QueryString("Missing", text), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.QueryString("Binary", text), ERROR_INVALID_DATA);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(key.QueryString("terminated", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "text");

    // A failed open lets go of the key held before.
    EXPECT_EQ(key.Open(HKEY_CLASSES_ROOT, "Vellacord.Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.QueryString(QString(), text), ERROR_FILE_NOT_FOUND);
    // A root that is not recognised gives a different error from a missing path, even though the
    // path itself exists under HKEY_CLASSES_ROOT.
    EXPECT_EQ(key.Open(static_cast<HKEY>(0x80000007), "Vellacord.Engine"), ERROR_INVALID_HANDLE);
}

} // namespace

namespace {

QByteArray FileBytes(const QString& name)
{
    QFile file(QDir(registry::SettingsFolder()).filePath(name + QStringLiteral(".ini")));
    // A file that does not exist yet reads as empty, so a check that some text is absent holds in
    // that case too.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Changes made in a batch are read back at once and written to the file once, when the
// outermost batch ends; without a batch each change is written as it is made.
TEST_F(RegKeyTest, ABatchWritesItsChangesOnceAtItsEnd)
{
    RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Vellacord\\Brevanto\\Settings"), ERROR_SUCCESS);
    {
        // A batch lasts as long as its object, so it needs a name; an unnamed temporary would end
        // on the same line.
        const registry::WriteBatch outer;
        {
            const registry::WriteBatch inner;
            ASSERT_EQ(key.SetDWORD("Count", 7), ERROR_SUCCESS);
            ASSERT_EQ(key.SetString("Name", "Spring"), ERROR_SUCCESS);
        }
        // The inner batch has ended here but the outer one has not, so the values are visible
        // through this key and through a second one while the file still lacks them.
        DWORD count = 0;
        EXPECT_EQ(key.QueryDWORD("count", count), ERROR_SUCCESS);
        EXPECT_EQ(count, 7u);
        RegKey again;
        ASSERT_EQ(again.Open(HKEY_CURRENT_USER, "Software\\Vellacord\\Brevanto\\Settings"), ERROR_SUCCESS);
        QString name;
        EXPECT_EQ(again.QueryString("Name", name), ERROR_SUCCESS);
        EXPECT_EQ(name, "Spring");
        EXPECT_FALSE(FileBytes("CurrentUser").contains("Spring")) << "written only when the batch ends";
    }
    EXPECT_TRUE(FileBytes("CurrentUser").contains("Spring"));
    ASSERT_EQ(key.SetString("Name", "Autumn"), ERROR_SUCCESS);
    EXPECT_TRUE(FileBytes("CurrentUser").contains("Autumn"));

    // A key whose values a batch takes away is gone at once, as without a batch.
    const registry::WriteBatch emptying;
    RegKey found;
    ASSERT_EQ(found.Open(HKEY_CURRENT_USER, "Software\\Vellacord\\Brevanto\\Settings"), ERROR_SUCCESS);
    ASSERT_EQ(key.DeleteValue("Count"), ERROR_SUCCESS);
    ASSERT_EQ(key.DeleteValue("Name"), ERROR_SUCCESS);
    RegKey gone;
    EXPECT_EQ(gone.Open(HKEY_CURRENT_USER, "Software\\Vellacord\\Brevanto\\Settings"), ERROR_FILE_NOT_FOUND);
}

} // namespace
