#pragma once

#include <cstdint>

// How the image imports treat what they read, for this run of the program only (never
// stored). The import windows change them through their controls, which are locked while an
// import runs, so a worker can take a copy at its start. User-interface thread only.
struct ImageImportOptions {
    enum BarcodeModes : std::int32_t {
        // The first image of a run of images carries the barcode; those after it take it.
        kLeadImageHasBarcode = 0,
        kAllImagesHaveBarcode = 1,
        kMatchedImagesHaveBarcode = 2,
    };

    // False while importing is paused: images a worker hands over wait until it goes on.
    bool ImportGo = true;
    // Cameras that write the subject's code into the file's metadata spare the picture a
    // visible barcode; it is only a fallback, since a barcode in the picture is what was shot.
    bool UseExif = true;
    // Take a barcode text from a barcode shown in the picture.
    bool UseBarcode = false;
    std::int32_t BarcodeMode = kLeadImageHasBarcode;
    // With a lead image: import it as well, and then leave it out of its folder's group page.
    bool ImportLeadImage = true;
    bool DontMatchLead = false;
};

ImageImportOptions& GetImageImportOptions();
