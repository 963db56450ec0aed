#pragma once

#include <cstdint>

// The values of the profile section "Settings" that the document and its helpers read. The
// application's options load them at start-up and save them at exit; until then they keep
// the defaults below. User-interface thread only.
struct DocumentSettings {
    // The kind of job the program works with (DefaultKindOfJobTypes). A fresh installation
    // starts with job files (1), which need no database server; a stored value outside 0 to 3
    // still reads as 0.
    std::int32_t JobTypes = 1;
    // Shrink bitmaps to a byte budget with the imaging engine's draft resize rather than its
    // full resize.
    bool ResizeDraftOnly = false;
};

DocumentSettings& GetDocumentSettings();
