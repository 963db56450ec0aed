#include "images/export/imageexportjob.h"

#include "document/imagefilebitmaps.h"
#include "foundation/errors/myexception.h"
#include "images/export/imageexportsettings.h"
#include "imaging/interfaces.h"

namespace {

// Whether the output is the image's JPEG file with nothing changed but its resolution and
// compression: then the file is written again a band of rows at a time. The whole picture
// would be converted and moved through memory on its way in and out, work as large as half
// the decoding and encoding, which no band needs.
bool IsPlainJpegRecode(const ImageExportJob& job)
{
    const ImageRenderSource& source = job.source;
    const ExportComposition& composition = job.composition;
    const bool resized = !composition.sameSize && composition.width > 0 && composition.height > 0;
    return job.type == kImageExportTypeJpeg && job.bits != qyvImage::kBitsGrey && source.kind == ImageRenderSource::kFile
           && !source.imagePath.isEmpty() && source.maskPath.isEmpty() && !source.settings.HasSettings()
           && source.correction == CColorCorrection() && !source.chromaKey.isOn && source.rotation == 0
           && !composition.mask && !composition.background && composition.crop.IsIdentity() && !resized
           && composition.dpi >= 1 && !composition.transparencyUse && composition.lut.vt() == VT_EMPTY
           && !composition.sharpen.on;
}

} // namespace

ImageExportOutcome RunImageExportJob(const ImageExportJob& job)
{
    ImageExportOutcome outcome;
    try {
        if (IsPlainJpegRecode(job) && RecodeExportJpeg(job.source.imagePath, job.path, job.composition.dpi, job.progress)) {
            outcome.written = true;
            return outcome;
        }
        ExportComposition composition = job.composition;
        composition.source = RenderImageSource(job.source);
        outcome.bitmap = ComposeExportBitmap(composition);
        // A composition without a bitmap reaches the save, which refuses it as an invalid
        // pointer: the run ends on that error rather than skipping the image unnoticed.
        outcome.written = WriteExportBitmap(job.path, outcome.bitmap.Get(), job.type, job.bits, job.progress);
        if (outcome.written)
            outcome.bitmap.Reset();
    } catch (const CMyException& error) {
        const HRESULT hr = error.GetHResult();
        if (hr == E_CANNOT_FIND_IMAGE_FILE || hr == E_CANNOT_OPEN_IMAGE_FILE)
            outcome.fileError = hr;
        else
            outcome.failure = std::current_exception();
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}
