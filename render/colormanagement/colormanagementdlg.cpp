/*
 * Loads three pages from the colour settings, the open job and the print settings, runs the sheet,
 * and writes the choices back. Each page hands its Apply to ApplyAll with its own number, and the
 * call made for the last page seen does the writing, when the earlier ones have taken their
 * values. A page not seen still counts, with the values DoModal gave it. The settings and the
 * printer profile are stored first; then WriteJobColorSpace deals with the job, falling back on
 * the settings' default space.
 */
#include "render/colormanagement/colormanagementdlg.h"

#include "render/colormanagement/colormanagementbasicsppg.h"
#include "render/colormanagement/colormanagementbitmapsppg.h"
#include "render/colormanagement/colormanagementprinterppg.h"
#include "render/renderlog.h"

#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "document/printsettings/printsettings.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <array>

namespace {

constexpr std::int32_t kProfileKind = -2;
constexpr std::int32_t kJobImageSet = -1;

QString OutputDeviceName(const CPrintSettings& print)
{
    switch (print.outputKind) {
    case PrintOutputKind::Printer: return print.printer.GetName();
    case PrintOutputKind::PrinterPlugIn: return print.plugIn.GetDisplayName();
    default: return {};
    }
}

} // namespace

CColorManagementDlg::CColorManagementDlg(QWidget* mainFrame, CTheDocument* document)
    : ColorPageSheet(true, mainFrame)
    , m_mainFrame(mainFrame)
    , m_document(document)
    , m_basics(new CColorManagementBasicsPpg(this))
    , m_bitmaps(new CColorManagementBitmapsPpg(this))
    , m_printer(new CColorManagementPrinterPpg(this))
{
    m_basics->sheetApply = [this] { return ApplyAll(kBasicsPage); };
    m_bitmaps->sheetApply = [this] { return ApplyAll(kBitmapsPage); };
    m_printer->sheetApply = [this] { return ApplyAll(kPrinterPage); };
    // The pages must be added in the order of their numbers: the sheet asks them in that order,
    // and ApplyAll relies on the last one seen being asked last.
    AddPage(m_basics);
    AddPage(m_bitmaps);
    AddPage(m_printer);
}

CColorManagementDlg::~CColorManagementDlg() = default;

int CColorManagementDlg::DoModal()
{
    const ColorManagementSettings& settings = GetColorManagementSettings();
    m_basics->enabled = settings.Enabled ? 1 : 0;
    m_basics->softProofing = settings.SoftProofing ? 1 : 0;
    m_basics->intent = settings.Intent;
    if (m_document)
        m_bitmaps->LoadFromDocument(*m_document);
    const CPrintSettings& print = GetPrintSettings();
    m_printer->SetPrinter(print.outputKind, OutputDeviceName(print), print.GetProfileName());
    return ColorPageSheet::DoModal();
}

bool CColorManagementDlg::ApplyAll(int page)
{
    const std::array<const CColorManagementPage*, 3> pages = {m_basics, m_bitmaps, m_printer};
    // With pages 0 and 1 seen and 2 not, the call for page 0 finds page 1's window and returns
    // true without writing; the call for page 1 finds nothing later and goes on.
    for (int later = page + 1; later < int(pages.size()); ++later) {
        if (pages[std::size_t(later)]->HasWindow())
            return true;
    }
    const bool enabled = m_basics->enabled != 0;
    // Tested before anything is stored, so a refusal here leaves the settings untouched. With
    // colour management off an empty profile is accepted.
    if (enabled && m_printer->GetProfile().isEmpty()) {
        ShowMessage(LoadStringResource(IDS_PRINTER_PROFILE_REQUIRED), QMessageBox::Warning, QMessageBox::Ok, this);
        return false;
    }
    ColorManagementSettings& settings = GetColorManagementSettings();
    settings.Enabled = enabled;
    settings.SoftProofing = m_basics->softProofing != 0;
    settings.Intent = m_basics->intent;
    GetPrintSettings().SetProfileName(m_printer->GetProfile());
    if (!WriteJobColorSpace(enabled))
        return false;
    if (m_mainFrame)
        m_mainFrame->window()->update();
    return true;
}

bool CColorManagementDlg::WriteJobColorSpace(bool enabled)
{
    if (!m_document || !m_document->IsOpen())
        return true;
    const CColorManagementBitmapsPpg& bitmaps = *m_bitmaps;
    std::int32_t kind = 0;
    QString file;
    bool setDefault = false;
    // A space picked on the page goes first. A job with no entry (kind 0) gets the default while
    // colour management is on. Otherwise, as with an unchanged kind 3, the job is left alone.
    if (bitmaps.changed && bitmaps.chosenKind != 0) {
        kind = bitmaps.chosenKind;
        file = bitmaps.chosenPath;
    } else if (enabled && bitmaps.chosenKind == 0) {
        const ColorManagementSettings& settings = GetColorManagementSettings();
        kind = settings.BitmapSpace;
        file = settings.BitmapSpaceFile;
        setDefault = true;
    } else {
        return true;
    }
    // Stays false when the document throws, so an exception and a plain refusal end in the same
    // message.
    bool written = false;
    try {
        written = kind == kProfileKind ? m_document->SetImageColorProfileFile(file, kJobImageSet)
                                       : m_document->SetImageColorSpace(kind, kJobImageSet);
    } catch (const std::exception& error) {
        qCWarning(lcRender) << "the job's colour space cannot be written:" << error.what();
    }
    if (!written) {
        qCWarning(lcRender) << "the job refused the colour space" << kind << file;
        ShowMessage(LoadStringResource(IDS_CANNOT_WRITE_COLOR_SPACE), QMessageBox::Critical, QMessageBox::Ok, this);
        return false;
    }
    if (setDefault)
        ShowMessage(LoadStringResource(IDS_DEFAULT_COLOR_SPACE_SET), QMessageBox::Information, QMessageBox::Ok, this);
    return true;
}
