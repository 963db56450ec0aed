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

// The preview size of an image kind (-2 group images, -1 individual images); 0 when none. The
// SQL back end's draft-size dialog reads and changes them; the options keep them in the
// profile.
std::int32_t GetImagePreviewSize(std::int32_t key);
void SetImagePreviewSize(std::int32_t key, std::int32_t size);
