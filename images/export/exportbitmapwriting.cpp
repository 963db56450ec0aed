#include "images/export/exportcomposition.h"

#include "images/export/exportlog.h"
#include "images/export/imageexportsettings.h"

#include "imaging/jpegrecode.h"
#include "imaging/percentprogress.h"
#include "shell/engineimage.h"

#include <optional>

namespace {

// The engine's save arguments for an export type; nullopt for a type nothing writes.
struct SaveArguments {
    std::int32_t format;
    std::int32_t quality;
};

std::optional<SaveArguments> SaveArgumentsOf(std::int32_t type)
{
    const ImageExportFileType* known = FindImageExportFileType(type);
    if (!known)
        return std::nullopt;
    switch (type) {
    case kImageExportTypeJpeg:
        // The export saves its JPEG files at the standard quality level.
        return SaveArguments{qyvImage::kFormatJpeg, qyvImage::JpegQualityArgumentOfLevel(2)};
    case kImageExportTypePng:
        // The engine's own code 75 would hand back the bytes a picture was loaded from; the
        // export always writes what it composed.
        return SaveArguments{qyvImage::kFormatLossless, 0};
    default:
        // TIFF, TARGA, Windows bitmap, PCX and MacPict use the engine's codes.
        return SaveArguments{type, 0};
    }
}

void Report(const ExportProgress& progress, int percent)
{
    if (progress)
        progress(percent);
}

} // namespace

bool WriteExportBitmap(const QString& path, qyvImage::IImage* bitmap, std::int32_t type, std::int32_t bits,
                       const ExportProgress& progress)
{
    if (!bitmap)
        ThrowComError(E_POINTER);
    const auto report = [&progress](int percent) { Report(progress, percent); };
    report(0);
    const std::optional<SaveArguments> save = SaveArgumentsOf(type);
    if (!save) {
        qCWarning(lcExport) << "no writer for export type" << type << "so" << path << "is not written";
        report(100);
        return false;
    }
    HRESULT hr = S_OK;
    {
        const qyvImage::PercentProgress followed(bitmap, 100, report);
        hr = bitmap->SaveToFile(EnginePath(path), save->format, bits == qyvImage::kBitsGrey ? bits : qyvImage::kBitsColour,
                                save->quality);
    }
    report(100);
    if (FAILED(hr)) {
        qCWarning(lcExport) << "the export could not write" << path << Qt::hex << hr;
        return false;
    }
    return true;
}

bool RecodeExportJpeg(const QString& source, const QString& path, std::int32_t dpi, const ExportProgress& progress)
{
    Report(progress, 0);
    const bool written = qyvImage::RecodeJpegFile(source, path, SaveArgumentsOf(kImageExportTypeJpeg)->quality, dpi);
    // A failed try is not the end of the image: the whole-bitmap write reports from 0 again.
    if (written)
        Report(progress, 100);
    return written;
}
