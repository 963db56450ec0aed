#include "images/export/exportcomposition.h"

ComPtr<qyvImage::IImage> ComposeExportBitmap(const ExportComposition&)
{
    return {};
}

bool WriteExportBitmap(const QString&, qyvImage::IImage*, std::int32_t, std::int32_t, const ExportProgress&)
{
    return false;
}
