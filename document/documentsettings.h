#pragma once

#include <cstdint>

// The values of the profile section "Settings" that the document and its helpers read. The
// application's options load them at start-up and save them at exit; until then they keep
// the defaults below. User-interface thread only.
struct DocumentSettings {
    // The kind of job the program works with (DefaultKindOfJobTypes).
    std::int32_t JobTypes = 0;
    // Shrink bitmaps to a byte budget with the imaging engine's draft resize rather than its
    // full resize.
    bool ResizeDraftOnly = false;
};

DocumentSettings& GetDocumentSettings();
