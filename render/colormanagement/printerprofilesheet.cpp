#include "render/colormanagement/printerprofilesheet.h"

#include "render/colormanagement/colormanagementprinterppg.h"
#include "render/colormanagement/colorpagesheet.h"

#include <utility>

namespace {

PrinterProfileChooser& InstalledChooser()
{
    static PrinterProfileChooser chooser;
    return chooser;
}

std::optional<QString> RunPrinterProfileSheet(const PrinterProfileRequest& request, QWidget* parent)
{
    ColorPageSheet sheet(false, parent);
    auto* page = new CColorManagementPrinterPpg(&sheet);
    page->SetPrinter(request.outputKind, request.deviceName, request.profile);
    sheet.AddPage(page);
    if (sheet.DoModal() != QDialog::Accepted)
        return std::nullopt;
    return page->GetProfile();
}

} // namespace

std::optional<QString> ChoosePrinterProfile(const PrinterProfileRequest& request, QWidget* parent)
{
    if (const PrinterProfileChooser& chooser = InstalledChooser())
        return chooser(request, parent);
    return RunPrinterProfileSheet(request, parent);
}

PrinterProfileChooser SetPrinterProfileChooser(PrinterProfileChooser chooser)
{
    return std::exchange(InstalledChooser(), std::move(chooser));
}
