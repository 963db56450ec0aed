#include "images/export/exportfilename.h"

#include "images/export/imageexportsettings.h"

QString ExportFileName(const ExportNameRule&, const ExportNameSource&)
{
    return {};
}

ExportNameRule ExportNameRuleOf(const CImageExportSettings&)
{
    return {};
}

QString ExportImageFileName(CTheDocument&, const CObjectID&, const CImageExportSettings&)
{
    return {};
}
