#pragma once

#include "document/images/imagerendersource.h"
#include "images/export/exportcomposition.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"
#include "win/hresult.h"

#include <QString>

#include <cstdint>
#include <exception>

// One image of the export's render run as a worker takes it: everything it needs read from
// the job and the settings on the user-interface thread beforehand, its bitmaps handed over
// (no other thread holds them), so that the worker touches neither the job nor the record.
struct ImageExportJob {
    ImageRenderSource source;
    // What the output is composed with; its source is the bitmap the worker makes.
    ExportComposition composition;
    // Where the output goes, as which type code and depth.
    QString path;
    std::int32_t type = 10;
    std::int32_t bits = 24;
    // Hears the percent of the file written, on the worker.
    ExportProgress progress;
};

// What came of a job, for the user-interface thread to take up in list order.
struct ImageExportOutcome {
    // Kept apart from other failures because a missing or unreadable file is the user's to
    // settle (find it, skip it, stop), where anything else ends the run; S_OK when none.
    HRESULT fileError = S_OK;
    // Any other failure, which ends the run.
    std::exception_ptr failure;
    // The output bitmap, kept when it could not be written, so that a retry writes it again.
    ComPtr<qyvImage::IImage> bitmap;
    bool written = false;
};

// Decodes and processes the image as its rendered bitmap is made, composes the output and
// writes it. Never throws: failures come back in the outcome. Any thread.
ImageExportOutcome RunImageExportJob(const ImageExportJob& job);
