#pragma once

#include "document/images/comclassinfo.h"
#include "document/printsettings/printersettings.h"

#include <cstdint>
#include <optional>

// One line of the print setup's destination list: a printer queue or a printer plug-in.
struct PrintSetupEntry {
    static constexpr std::int32_t kPrinter = 0;
    static constexpr std::int32_t kPlugIn = 1;

    std::int32_t kind = kPrinter;
    // The printer of a printer line; empty for a plug-in.
    PrinterSettings printer;
    // The class of a plug-in line; empty for a printer.
    ComClassInfo plugIn;
    // The plug-in's colour profile once asked of it; making the plug-in again for each look
    // would run its code each time.
    std::optional<QString> plugInProfile;
};
