#pragma once

#include "document/images/comclassinfo.h"
#include "print/settings/printersettings.h"

#include <cstdint>

// One line of the print setup's destination list: a printer queue or a printer plug-in.
struct PrintSetupEntry {
    static constexpr std::int32_t kPrinter = 0;
    static constexpr std::int32_t kPlugIn = 1;

    std::int32_t kind = kPrinter;
    // The printer of a printer line; empty for a plug-in.
    PrinterSettings printer;
    // The class of a plug-in line; empty for a printer.
    ComClassInfo plugIn;
};
