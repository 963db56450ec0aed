// Printer plug-ins found as libraries in the plug-in folders: registered by class id,
// described where the classes of the system are described, listed as the printer category;
// libraries whose metadata is unfit are left out before any of their code runs.

#include "printerplugins/printerplugindiscovery.h"

#include "com/classregistry.h"
#include "document/images/comclassinfo.h"
#include "platform/registry/temporarysettings.h"
#include "support/categorylog.h"
#include "support/printerplugin/testprinterplugin.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kBuiltFolder = QStringLiteral(BREVANTO_TEST_PRINTER_PLUGIN_FOLDER);

class PrinterPlugInDiscovery : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_settings.isValid() && m_scratch.isValid()); }
    void TearDown() override
    {
        RevokeClassFactory(kTestPrinterPlugInClass);
        DiscoverPrinterPlugIns({});
    }

    TemporarySettingsFolder m_settings;
    QTemporaryDir m_scratch;
};

TEST_F(PrinterPlugInDiscovery, APlugInLibraryIsListedDescribedAndMadeByItsClassId)
{
    // Other files in the folder, and a folder that is not there, are no plug-ins.
    QFile stray(QDir(m_scratch.path()).filePath(QStringLiteral("notaplugin.so")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("not a library");
    stray.close();
    DiscoverPrinterPlugIns({QDir(m_scratch.path()).filePath(QStringLiteral("missing")), m_scratch.path(), kBuiltFolder, kBuiltFolder});

    const std::optional<std::vector<CLSID>> classes = EnumPrinterPlugInClasses();
    ASSERT_TRUE(classes);
    ASSERT_EQ(classes->size(), 1u);
    EXPECT_EQ(classes->front(), kTestPrinterPlugInClass);

    const ComClassInfo info(kTestPrinterPlugInClass);
    EXPECT_EQ(info.name, QStringLiteral("Test Dump Printer"));
    EXPECT_EQ(info.progId, QStringLiteral("BrevantoTest.DumpPrinter.1"));

    SetPlugInProfileName(info, QStringLiteral("dump.icc"));
    EXPECT_EQ(GetPlugInProfileName(info), QStringLiteral("dump.icc"));
}

TEST_F(PrinterPlugInDiscovery, AFolderThatCannotBeListedLeavesTheCategoryUnknown)
{
    const QString blocked = QDir(m_scratch.path()).filePath(QStringLiteral("printer"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    DiscoverPrinterPlugIns({kBuiltFolder, blocked});
    EXPECT_FALSE(EnumPrinterPlugInClasses());

    DiscoverPrinterPlugIns({});
    const std::optional<std::vector<CLSID>> none = EnumPrinterPlugInClasses();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// The built test plug-in with one text changed for another of the same length, in its metadata
// or in its code, as a library built otherwise would have it.
QString ChangedPlugIn(const QString& folder, const QByteArray& from, const QByteArray& to, bool inMetaData)
{
    QFile built(QDir(kBuiltFolder).filePath(QStringLiteral("test_printer_plugin.so")));
    EXPECT_TRUE(built.open(QIODevice::ReadOnly));
    QByteArray bytes = built.readAll();
    const int metaData = bytes.indexOf("QTMETADATA");
    const int at = inMetaData ? bytes.indexOf(from, metaData) : bytes.indexOf(from);
    EXPECT_TRUE(metaData >= 0 && at >= 0 && (at > metaData) == inMetaData && from.size() == to.size()) << from.constData();
    bytes.replace(at, from.size(), to);
    const QString path = QDir(folder).filePath(QStringLiteral("changed_plugin.so"));
    QFile changed(path);
    EXPECT_TRUE(changed.open(QIODevice::WriteOnly) && changed.write(bytes) == bytes.size());
    return path;
}

struct RefusedCase {
    const char* name;
    QByteArray from, to;
    bool inMetaData;
};

class RefusedPlugIn : public PrinterPlugInDiscovery, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPlugIn, IsLeftOutLoggedAndNotLeftLoaded)
{
    const RefusedCase& c = GetParam();
    const QString path = ChangedPlugIn(m_scratch.path(), c.from, c.to, c.inMetaData);
    const CategoryLog log("brevanto.printerplugins");
    DiscoverPrinterPlugIns({m_scratch.path()});
    const std::optional<std::vector<CLSID>> classes = EnumPrinterPlugInClasses();
    ASSERT_TRUE(classes);
    EXPECT_TRUE(classes->empty());
    EXPECT_FALSE(HasClassFactory(kTestPrinterPlugInClass));
    EXPECT_FALSE(QLibrary(path).isLoaded());
    EXPECT_EQ(log.Kept().size(), 1) << log.Kept().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    PrinterPlugInDiscovery, RefusedPlugIn,
    ::testing::Values(RefusedCase{"MadeForAnotherInterface", "PlugInLibrary/1.0", "PlugInLibrary/9.9", true},
                      RefusedCase{"WithoutTheInterfaceItsMetaDataNames", "PlugInLibrary/1.0", "PlugInLibrary/9.9", false},
                      RefusedCase{"WithoutAName", "\x64Name", "\x64Nama", true},
                      RefusedCase{"WithAControlInItsName", "Test Dump Printer", "Test\nDump Printer", true},
                      RefusedCase{"WithAKeyPathForItsProgId", "BrevantoTest.DumpPrinter.1", "BrevantoTest\\DumpPrinter.1", true},
                      RefusedCase{"WithASpaceInItsProgId", "BrevantoTest.DumpPrinter.1", "BrevantoTest DumpPrinter.1", true}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

HRESULT CreateNothing(REFIID, void** ppv)
{
    *ppv = nullptr;
    return E_NOTIMPL;
}

TEST_F(PrinterPlugInDiscovery, APlugInNamingAClassThatHasAFactoryIsLeftOut)
{
    RegisterClassFactory(kTestPrinterPlugInClass, &CreateNothing);
    const CategoryLog log("brevanto.printerplugins");
    DiscoverPrinterPlugIns({kBuiltFolder});
    const std::optional<std::vector<CLSID>> classes = EnumPrinterPlugInClasses();
    ASSERT_TRUE(classes);
    EXPECT_TRUE(classes->empty());
    EXPECT_EQ(log.Kept().size(), 1);
    // The factory there before is the one that still makes the class.
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(kTestPrinterPlugInClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)), E_NOTIMPL);
}

TEST_F(PrinterPlugInDiscovery, ARediscoveryFindsItsOwnPlugInsAgain)
{
    DiscoverPrinterPlugIns({kBuiltFolder});
    DiscoverPrinterPlugIns({kBuiltFolder});
    const std::optional<std::vector<CLSID>> classes = EnumPrinterPlugInClasses();
    ASSERT_TRUE(classes);
    EXPECT_EQ(*classes, std::vector<CLSID>{kTestPrinterPlugInClass});
}

// Here the program's folder is unknown (no application object) and the user's data folder is
// relative: neither may make a folder under the current directory.
TEST_F(PrinterPlugInDiscovery, BasesThatAreNotAbsoluteMakeNoPlugInFolder)
{
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "relative/data");
    const QStringList folders = PrinterPlugInFolders();
    qputenv("XDG_DATA_HOME", before);
    for (const QString& folder : folders)
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
}

} // namespace
