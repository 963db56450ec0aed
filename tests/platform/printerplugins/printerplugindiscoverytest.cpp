// Printer plug-ins found as libraries in the plug-in folders: registered by class id,
// described where the classes of the system are described, listed as the printer category.

#include "printerplugins/printerplugindiscovery.h"

#include "com/classregistry.h"
#include "document/images/comclassinfo.h"
#include "platform/registry/temporarysettings.h"
#include "support/printerplugin/testprinterplugin.h"

#include <QDir>
#include <QFile>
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

} // namespace
