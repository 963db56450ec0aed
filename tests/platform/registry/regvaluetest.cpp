/*
 * Stores values of each kind through RegKey and checks that kind, content and name survive, then
 * covers enumeration, relative opening and deletion. The parameterized test writes a value, moves
 * to a copy of the settings file and asks every typed reader for it, so a value read as the wrong
 * kind shows up as well as a lost one. The remaining tests work in the fixture's own folder and
 * compare exact error codes.
 */
#include "registry/regkey.h"

#include "platform/registry/temporarysettings.h"
#include "registry/settingsfolder.h"
#include "win/win32error.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr auto kKeyPath = "Software\\Vellacord\\Brevanto\\Settings";

// What each typed reader gives for a stored value.
struct ReadBack {
    DWORD type = REG_NONE;
    DWORD stringResult = ERROR_INVALID_DATA;
    QString text;
    DWORD dwordResult = ERROR_INVALID_DATA;
    DWORD number = 0;
    DWORD binaryResult = ERROR_INVALID_DATA;
    QByteArray bytes;
};

// Calls all three readers whatever the type is; the two that do not fit must fail and leave their
// outputs at the initial values.
ReadBack ReadAll(const RegKey& key, const QString& name)
{
    ReadBack back;
    EXPECT_EQ(key.QueryType(name, back.type), ERROR_SUCCESS);
    back.stringResult = key.QueryString(name, back.text);
    back.dwordResult = key.QueryDWORD(name, back.number);
    back.binaryResult = key.QueryBinary(name, back.bytes);
    return back;
}

struct ValueCase {
    const char* name;
    std::function<DWORD(RegKey&, const QString&)> write;
    ReadBack expected;
};

// GoogleTest finds this by its name and prints the case's name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// Every test writes into a settings folder of its own.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A second look at the stored file from a folder no settings object has seen, so that
    // what is read comes from the file and not from memory.
    void ReadFromCopy(TemporarySettingsFolder& copy)
    {
        ASSERT_TRUE(copy.isValid());
        const QString from = QDir(folder.path()).filePath("Vellacord/CurrentUser.ini");
        ASSERT_TRUE(QDir(copy.path()).mkpath("Vellacord"));
        ASSERT_TRUE(QFile::copy(from, QDir(copy.path()).filePath("Vellacord/CurrentUser.ini")));
    }

    TemporarySettingsFolder folder;
};

class RegistryValueTest : public RegistryTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(RegistryValueTest, KeepsTheKindThroughTheFile)
{
    const ValueCase& c = GetParam();
    {
        RegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKeyPath), ERROR_SUCCESS);
        ASSERT_EQ(c.write(key, "Value"), ERROR_SUCCESS);
    }
    TemporarySettingsFolder copy;
    ReadFromCopy(copy);
    RegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kKeyPath), ERROR_SUCCESS);
    // Written as "Value" and read as "value", so each case also checks that the name is matched
    // without case.
    const ReadBack back = ReadAll(key, "value");
    EXPECT_EQ(back.type, c.expected.type);
    EXPECT_EQ(back.stringResult, c.expected.stringResult);
    EXPECT_EQ(back.text, c.expected.text);
    EXPECT_EQ(back.dwordResult, c.expected.dwordResult);
    EXPECT_EQ(back.number, c.expected.number);
    EXPECT_EQ(back.binaryResult, c.expected.binaryResult);
    EXPECT_EQ(back.bytes, c.expected.bytes);
}

// The length is given because the first byte is zero and would otherwise end the literal. The
// comma, equals sign, quote and at sign are characters that can carry meaning in a settings file.
const QByteArray kBlob("\x00\x01\xFF,=\"@", 7);

ReadBack Text(DWORD type, const QString& text)
{
    ReadBack back;
    back.type = type;
    back.stringResult = ERROR_SUCCESS;
    back.text = text;
    return back;
}

ReadBack Number(DWORD number)
{
    ReadBack back;
    back.type = REG_DWORD;
    back.dwordResult = ERROR_SUCCESS;
    back.number = number;
    return back;
}

ReadBack Blob(const QByteArray& bytes)
{
    ReadBack back;
    back.type = REG_BINARY;
    back.binaryResult = ERROR_SUCCESS;
    back.bytes = bytes;
    return back;
}

// The cases aim at kinds that could be confused in a text file. "dword, 5" must stay text, empty
// text, empty expandable text and an empty blob must keep three different types, and 0xFFFFFFFE
// must come back as 4294967294 and not as -2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RegistryValueTest,
    ::testing::Values(
        ValueCase{"Text", [](RegKey& k, const QString& n) { return k.SetString(n, "a, b = \"c\""); },
                  Text(REG_SZ, "a, b = \"c\"")},
        ValueCase{"TextThatLooksLikeANumber", [](RegKey& k, const QString& n) { return k.SetString(n, "dword, 5"); },
                  Text(REG_SZ, "dword, 5")},
        ValueCase{"EmptyText", [](RegKey& k, const QString& n) { return k.SetString(n, ""); }, Text(REG_SZ, "")},
        ValueCase{"ExpandText", [](RegKey& k, const QString& n) { return k.SetExpandString(n, "%TEMP%\\x"); },
                  Text(REG_EXPAND_SZ, "%TEMP%\\x")},
        ValueCase{"EmptyExpandText", [](RegKey& k, const QString& n) { return k.SetExpandString(n, ""); },
                  Text(REG_EXPAND_SZ, "")},
        ValueCase{"Number", [](RegKey& k, const QString& n) { return k.SetDWORD(n, 0xFFFFFFFE); }, Number(0xFFFFFFFE)},
        ValueCase{"Blob", [](RegKey& k, const QString& n) { return k.SetBinary(n, kBlob); }, Blob(kBlob)},
        ValueCase{"EmptyBlob", [](RegKey& k, const QString& n) { return k.SetBinary(n, QByteArray()); },
                  Blob(QByteArray())}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the other tests: if the redirection failed, they would write into the settings of whoever
// runs them. The probe value shows that a write really lands in the temporary folder.
TEST_F(RegistryTest, TheTestsSettingsFolderIsNotTheUsers)
{
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_TRUE(registry::SettingsFolder().startsWith(folder.path()));
    EXPECT_FALSE(registry::SettingsFolder().startsWith(userFolder));

    RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKeyPath), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORD("Probe", 1), ERROR_SUCCESS);
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath("Vellacord/CurrentUser.ini")));
}

TEST_F(RegistryTest, ReplacesAValueOfAnotherKindAndSpelling)
{
    RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKeyPath), ERROR_SUCCESS);
    ASSERT_EQ(key.SetBinary("Port", "\x01"), ERROR_SUCCESS);
    // Names that differ only in case are one value. The second write replaces content and kind,
    // while the spelling of the first, "Port", stays.
    ASSERT_EQ(key.SetDWORD("PORT", 3306), ERROR_SUCCESS);
    QStringList names;
    key.EnumValues(names);
    EXPECT_EQ(names, QStringList{"Port"});
    DWORD port = 0;
    EXPECT_EQ(key.QueryDWORD("port", port), ERROR_SUCCESS);
    EXPECT_EQ(port, 3306u);
}

// A backslash separates levels in a key's path but is an ordinary character in a value's name, and
// a slash is ordinary in both. The name "a/b%2F" holds a slash and also the text of an escaped
// one, so the two must not be mixed up on the way to the file and back.
TEST_F(RegistryTest, KeepsNamesWithSeparatorsWhole)
{
    RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\a/b%2F"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("Primatte\\Spill/Colour%", "x"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(QString(), "default"), ERROR_SUCCESS);

    RegKey software;
    ASSERT_EQ(software.Open(HKEY_CURRENT_USER, "software"), ERROR_SUCCESS);
    QStringList names;
    software.EnumSubKeys(names);
    EXPECT_EQ(names, QStringList{"a/b%2F"});

    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, "SOFTWARE\\A/B%2f"), ERROR_SUCCESS);
    key.EnumValues(names);
    // The default value is listed under an empty name and comes first, though it was set second.
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(names, (QStringList{QString(), "Primatte\\Spill/Colour%"}));
    QString text;
    EXPECT_EQ(key.QueryString("primatte\\spill/colour%", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "x");
}

TEST_F(RegistryTest, OpensKeysRelativeToAnOpenKey)
{
    RegKey software;
    ASSERT_EQ(software.Create(HKEY_CURRENT_USER, "Software"), ERROR_SUCCESS);
    RegKey child;
    ASSERT_EQ(child.Create(software, "Vellacord\\Brevanto"), ERROR_SUCCESS);
    ASSERT_EQ(child.SetDWORD("x", 1), ERROR_SUCCESS);
    EXPECT_EQ(child.Open(software, "vellacord\\brevanto"), ERROR_SUCCESS);
    // The key is both the parent and the target here. The failed open closes it, so the last call
    // has a closed parent and gets ERROR_INVALID_HANDLE instead of ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(child.Open(child, "Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(child.IsOpen());
    EXPECT_EQ(child.Open(child, QString()), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, DeletesValues)
{
    RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKeyPath), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("Server", "db"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORD("Port", 1), ERROR_SUCCESS);

    EXPECT_EQ(key.DeleteValue("SERVER"), ERROR_SUCCESS);
    // Unlike DeleteProfileValue, this reports a value that is already gone as an error.
    EXPECT_EQ(key.DeleteValue("Server"), ERROR_FILE_NOT_FOUND);
    DWORD type = REG_NONE;
    EXPECT_EQ(key.QueryType("Server", type), ERROR_FILE_NOT_FOUND);
    QStringList names;
    key.EnumValues(names);
    EXPECT_EQ(names, QStringList{"Port"});
}

TEST_F(RegistryTest, DeletesKeysAndTrees)
{
    RegKey leaf;
    ASSERT_EQ(leaf.Create(HKEY_CURRENT_USER, "Software\\Tree\\Branch\\Leaf"), ERROR_SUCCESS);
    // Each key gets a value, since a key holding neither values nor sub-keys is not kept. Branch
    // therefore still opens after Leaf is deleted, thanks to its own value y.
    ASSERT_EQ(leaf.SetDWORD("x", 1), ERROR_SUCCESS);
    RegKey branch;
    ASSERT_EQ(branch.Create(HKEY_CURRENT_USER, "Software\\Tree\\Branch"), ERROR_SUCCESS);
    ASSERT_EQ(branch.SetDWORD("y", 2), ERROR_SUCCESS);
    RegKey other;
    ASSERT_EQ(other.Create(HKEY_CURRENT_USER, "Software\\Other"), ERROR_SUCCESS);
    ASSERT_EQ(other.SetDWORD("z", 3), ERROR_SUCCESS);

    RegKey software;
    ASSERT_EQ(software.Open(HKEY_CURRENT_USER, "Software"), ERROR_SUCCESS);
    // A key with sub-keys is deleted only as a tree.
    EXPECT_EQ(software.DeleteSubKey("Tree\\Branch"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(software.DeleteSubKey("Tree\\Branch\\Leaf"), ERROR_SUCCESS);
    EXPECT_EQ(leaf.Open(HKEY_CURRENT_USER, "Software\\Tree\\Branch\\Leaf"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(branch.Open(HKEY_CURRENT_USER, "Software\\Tree\\Branch"), ERROR_SUCCESS);

    // Leaf is made again so that the tree deletion has more than one level to remove.
    ASSERT_EQ(leaf.Create(HKEY_CURRENT_USER, "Software\\Tree\\Branch\\Leaf"), ERROR_SUCCESS);
    ASSERT_EQ(leaf.SetDWORD("x", 1), ERROR_SUCCESS);
    EXPECT_EQ(software.DeleteSubKeyTree("tree"), ERROR_SUCCESS);
    EXPECT_EQ(branch.Open(HKEY_CURRENT_USER, "Software\\Tree"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(software.DeleteSubKeyTree("Tree"), ERROR_FILE_NOT_FOUND);
    // Deleting through an empty path would take the key itself.
    EXPECT_EQ(software.DeleteSubKeyTree(QString()), ERROR_INVALID_PARAMETER);

    QStringList names;
    software.EnumSubKeys(names);
    // The sibling is untouched, so the deletion stopped at the named tree.
    EXPECT_EQ(names, QStringList{"Other"});
}

TEST_F(RegistryTest, KeepsThePredefinedKeysApart)
{
    RegKey user;
    ASSERT_EQ(user.Create(HKEY_CURRENT_USER, "Software\\X"), ERROR_SUCCESS);
    ASSERT_EQ(user.SetDWORD("v", 1), ERROR_SUCCESS);
    RegKey machine;
    EXPECT_EQ(machine.Open(HKEY_LOCAL_MACHINE, "Software\\X"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(machine.Open(HKEY_CLASSES_ROOT, "Software\\X"), ERROR_FILE_NOT_FOUND);
    // The failed opens left this key closed, so the write is refused and does not fall through to
    // some other root.
    EXPECT_EQ(machine.SetDWORD("v", 1), ERROR_INVALID_HANDLE);
}

} // namespace
