/*
 * Puts the program-wide print state into a known start for each test, and afterwards restores the
 * colour management switch and drops the test plug-in again.
 */
#include "printsetupfixture.h"

#include "com/classregistry.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "document/printsettings/printsettings.h"
#include "printerplugins/printerplugindiscovery.h"
#include "support/printerplugin/testprinterplugin.h"

QString TestPrinterPlugInFolder()
{
    return QStringLiteral(BREVANTO_TEST_PRINTER_PLUGIN_FOLDER);
}

void PrintSetupFixture::SetUp()
{
    ASSERT_TRUE(m_settings.isValid());
    m_colorManagementBefore = GetColorManagementSettings().Enabled;
    GetColorManagementSettings().Enabled = false;
    DiscoverPrinterPlugIns({TestPrinterPlugInFolder()});
    // The settings object outlives a single test, so what an earlier one left is cleared before
    // Load runs.
    GetPrintSettings().plugIn = ComClassInfo();
    GetPrintSettings().printer = PrinterSettings();
    GetPrintSettings().luts.Clear();
    GetPrintSettings().Load();
}

void PrintSetupFixture::TearDown()
{
    GetColorManagementSettings().Enabled = m_colorManagementBefore;
    DiscoverPrinterPlugIns({});
    RevokeClassFactory(kTestPrinterPlugInClass);
}
