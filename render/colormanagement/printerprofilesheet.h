#pragma once

#include "document/printsettings/printsettings.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the printer profile page is shown for when a caller offers it on its own.
struct PrinterProfileRequest {
    PrintOutputKind outputKind = PrintOutputKind::Printer;
    // The printer's queue name for the printer kind, the plug-in's name for the plug-in kind;
    // empty for the file kinds.
    QString deviceName;
    // The profile shown as chosen, even when it is missing, unreadable or of another class.
    QString profile;
};

// Shows the printer profile page alone in a sheet of its own ("Color Management") over the
// parent. The chosen profile (never empty: an empty choice is refused while the sheet is
// open) on OK; none when the user cancels.
std::optional<QString> ChoosePrinterProfile(const PrinterProfileRequest& request, QWidget* parent);

// The seam for tests of callers: who answers ChoosePrinterProfile in place of the sheet.
// Returns the one replaced; an empty function restores the sheet.
using PrinterProfileChooser = std::function<std::optional<QString>(const PrinterProfileRequest&, QWidget*)>;
PrinterProfileChooser SetPrinterProfileChooser(PrinterProfileChooser chooser);
