#include "images/export/imageexportjob.h"

#include "document/imagefilebitmaps.h"
#include "foundation/errors/myexception.h"

ImageExportOutcome RunImageExportJob(const ImageExportJob& job)
{
    ImageExportOutcome outcome;
    try {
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
