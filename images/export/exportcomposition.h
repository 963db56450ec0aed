#pragma once

#include "document/images/imagecropscale.h"
#include "foundation/graphics/sharpenvalues.h"
#include "imaging/interfaces.h"
#include "oleauto/variantvalue.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>
#include <functional>

// What one output bitmap of the export is made from. Every image must belong to the thread
// that composes (engine images are used on the thread that made them), so a run on a pool
// makes or copies them there; nothing here reads the document or the settings record.
struct ExportComposition {
    ComPtr<qyvImage::IImage> source;
    // Either may be null.
    ComPtr<qyvImage::IImage> mask;
    ComPtr<qyvImage::IImage> background;
    // Taken without a view: an export writes the image as cropped for itself, not for a layout.
    ImageCropScale crop;
    // Keep the size of the cut image, or fit it to width × height pixels.
    bool sameSize = true;
    std::int32_t width = 100;
    std::int32_t height = 100;
    // Written into the bitmap, across and down.
    std::int32_t dpi = 75;
    // Clear for the preview, which is only cut to the aspect of width × height, not resampled.
    bool final = true;
    // A 256 × 4 byte table (VT_ARRAY | VT_UI1); empty for none.
    oleauto::Variant lut;
    SharpenValues sharpen;
    // What a crop reaching past the image's edge shows (0x00BBGGRR).
    std::uint32_t fillColour = 0xFFFFFF;
    // Without a background, fill the clear parts of a masked image with transparencyColour
    // (0x00BBGGRR) instead of carrying the mask.
    bool transparencyUse = false;
    std::uint32_t transparencyColour = 0;
};

// The output bitmap: a new image, or null when the source cannot be copied. A failing engine
// call raises ComError.
ComPtr<qyvImage::IImage> ComposeExportBitmap(const ExportComposition& input);

// Percent of the file written (0 to 100); called on the writing thread.
using ExportProgress = std::function<void(int percent)>;

// Writes the bitmap to path as the export type code (ImageExportFileTypes) at 24 or 8 bits;
// progress hears 0 first and 100 last, whatever the outcome. False when the file could not be
// written or the type has no writer; a null bitmap raises ComError E_POINTER.
bool WriteExportBitmap(const QString& path, qyvImage::IImage* bitmap, std::int32_t type, std::int32_t bits,
                       const ExportProgress& progress);

// Writes the JPEG file at source to path as the export's JPEG at dpi, a band of rows at a
// time, where the output is that file's pixels unchanged; progress as WriteExportBitmap
// gives it. False, with nothing written, when this cannot be done for the file or the path:
// the caller then composes the bitmap and writes it, which reports what went wrong.
bool RecodeExportJpeg(const QString& source, const QString& path, std::int32_t dpi, const ExportProgress& progress);
