/*
 * Points the shared print settings at a test queue for as long as a PrinterSettingsScope lives,
 * which QueueTest makes in SetUp once a server is found, and puts back the values it saved itself
 * when the scope ends.
 */
#include "printertestsupport.h"

namespace printtest {

PrinterSettingsScope::PrinterSettingsScope(const QString& queue)
{
    CPrintSettings& settings = GetPrintSettings();
    m_paperChoice = settings.paperChoice;
    m_customSizesOnly = settings.customSizesOnly;
    m_align = settings.align;
    m_cutMarksOn = settings.cutMarksOn;
    m_folderPrinter = settings.folderPrinter;
    m_printDpi = settings.printDpi;
    // The member m_scope is built before this body runs, so it has already saved the fields set
    // from here on.
    settings.outputKind = PrintOutputKind::Printer;
    settings.printer = PrinterSettings(queue);
    settings.toFile = 0;
    settings.separatePages = false;
    settings.printCutter = false;
    settings.backprintText.clear();
}

PrinterSettingsScope::~PrinterSettingsScope()
{
    CPrintSettings& settings = GetPrintSettings();
    settings.paperChoice = m_paperChoice;
    settings.customSizesOnly = m_customSizesOnly;
    settings.align = m_align;
    settings.cutMarksOn = m_cutMarksOn;
    settings.folderPrinter = m_folderPrinter;
    settings.printDpi = m_printDpi;
}

void QueueTest::SetUp()
{
    BREVANTO_REQUIRE_CUPS_SERVER(found);
    server = found;
    scope = std::make_unique<PrinterSettingsScope>(found.queue);
}

} // namespace printtest
