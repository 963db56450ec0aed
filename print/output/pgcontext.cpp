// The printer's page contexts: opening the printer and the kinds' paper and orientation.

#include "print/output/pgcontext.h"

#include "foundation/errors/messagepresenter.h"
#include "print/output/printoutputlog.h"
#include "document/printsettings/printsettings.h"
#include "printing/driverchannel.h"
#include "printing/driverescapes.h"
#include "printing/printerdc.h"

#include <cerrno>

using namespace printing;

namespace {

std::int16_t Opposite(std::int16_t orientation)
{
    return orientation == DMORIENT_PORTRAIT ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

} // namespace

std::unique_ptr<CPgContext> CPgContext::Create(std::int32_t paperChoice)
{
    switch (paperChoice) {
    case 2:
        return std::make_unique<CCustomSizerPgContext>();
    case 1:
        return std::make_unique<CPaperPickerPgContext>();
    default:
        return std::make_unique<CDefaultPgContext>();
    }
}

CPgContext::CPgContext() = default;
CPgContext::~CPgContext() = default;

bool CPgContext::OpenPrinterDC()
{
    m_printer = GetPrintSettings().printer;
    std::optional<DevMode> devMode = m_printer.GetDevMode() ? ReadDevMode(*m_printer.GetDevMode()) : std::nullopt;
    if (!devMode && m_printer.LoadDefaultDevMode(nullptr))
        devMode = ReadDevMode(*m_printer.GetDevMode());
    m_devMode = devMode.value_or(DevMode());
    m_orientationOverride = 0;
    m_afterTurn = 0.0f;
    // A driver that writes image files takes the orientation chosen for it as the direction
    // its paper runs in.
    if (m_printer.IsZDriver() && m_devMode.fields & DM_ORIENTATION)
        m_orientationOverride = m_devMode.orientation;
    m_dc = PrinterDC::Create(m_printer.GetName(), m_devMode);
    if (m_dc)
        return true;
    const int error = errno;
    qCWarning(lcPrintOutput).noquote() << "Cannot open the printer" << m_printer.GetName();
    ShowMessage(QStringLiteral("Cannot open printer"), QMessageBox::NoIcon, QMessageBox::Ok);
    // The box must not change the failure the caller records.
    errno = error;
    return false;
}

bool CPgContext::SetPieceLayout(float, float, std::int32_t)
{
    return true;
}

bool CPgContext::ResetDC()
{
    return m_dc->Reset(m_devMode);
}

PrinterDC* CPgContext::PreparePage(float width, float height, std::int32_t copies, const CutInformation* cut)
{
    m_devMode.fields |= DM_COPIES;
    m_devMode.copies = std::int16_t(copies);
    const std::int32_t printDpi = GetPrintSettings().printDpi;
    if (printDpi != -1)
        m_devMode.printQuality = std::int16_t(printDpi);
    if (!PrepareKind(width, height, cut))
        return nullptr;
    // A picture-writing driver turns the paper for a page of the other orientation, and its
    // file has to be turned back to stand as the user chose; a paper of the page's own size
    // needs no turn.
    m_afterTurn = 0.0f;
    if ((m_orientationOverride == DMORIENT_PORTRAIT || m_orientationOverride == DMORIENT_LANDSCAPE)
        && m_devMode.fields & DM_ORIENTATION && !IsCustomDevMode(m_devMode)
        && m_devMode.orientation == Opposite(std::int16_t(m_orientationOverride)))
        m_afterTurn = 0.75f;
    // The context draws from the paper's corner already: the printer prints pages whole, so
    // there is no unprintable margin to move the origin past.
    return m_dc.get();
}

std::int16_t CDefaultPgContext::GetOrientationFor(bool landscape) const
{
    const bool sheetLandscape = m_dc->GetPhysicalHeight() < m_dc->GetPhysicalWidth();
    if (landscape == sheetLandscape)
        return 0;
    if (m_devMode.fields & DM_ORIENTATION)
        return Opposite(m_devMode.orientation);
    return sheetLandscape ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
}

bool CDefaultPgContext::PrepareKind(float width, float height, const CutInformation*)
{
    const bool landscape = width > height;
    std::int16_t orientation = GetOrientationFor(landscape);
    if (orientation != 0) {
        m_devMode.fields |= DM_ORIENTATION;
        m_devMode.orientation = orientation;
    }
    if (!ResetDC())
        return false;
    if (orientation == 0)
        return true;
    // Some drivers report the old sheet until they are reset a second time.
    orientation = GetOrientationFor(landscape);
    if (orientation == 0)
        return true;
    m_devMode.orientation = orientation;
    return ResetDC();
}

bool DriverAcceptsCut(PrinterDC& dc, std::int32_t kind)
{
    DriverChannel* channel = dc.GetDriverChannel();
    if (!channel || !IsOwnPrinterDriver(*channel))
        return true;
    const std::optional<CutCapabilities> capabilities = QueryCutCapabilities(*channel);
    if (!capabilities)
        return true;
    switch (kind) {
    case 1:
        return capabilities->maximumAcross != 0;
    case 2:
        return capabilities->maximumAlong != 0;
    default:
        return true;
    }
}
