/*
 * Passes a request for a printer profile to one replaceable function kept for the whole program.
 */
#include "render/colormanagement/printerprofilesheet.h"

#include <utility>

namespace {

// Returned by reference, so that SetPrinterProfileChooser can exchange the function in place.
PrinterProfileChooser& InstalledChooser()
{
    static PrinterProfileChooser chooser;
    return chooser;
}

} // namespace

std::optional<QString> ChoosePrinterProfile(const PrinterProfileRequest& request, QWidget* parent)
{
    if (const PrinterProfileChooser& chooser = InstalledChooser())
        return chooser(request, parent);
    return std::nullopt;
}

PrinterProfileChooser SetPrinterProfileChooser(PrinterProfileChooser chooser)
{
    return std::exchange(InstalledChooser(), std::move(chooser));
}
