#include "registry/regkey.h"

#include "platform/registry/temporarysettings.h"
#include "registry/settingsfolder.h"
#include "win/win32error.h"

#include <QByteArray>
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
        classes->setValue("Vellacord.Engine/@", "Vellacord Imaging Engine");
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
    EXPECT_EQ(key.Open(static_cast<HKEY>(0x80000007), "Vellacord.Engine"), ERROR_INVALID_HANDLE);
}

} // namespace
